/*
 * Records an inpatient's discharge from an open admission and keeps the room's booked flag in step
 * with it. The wizard button runs admissionToDischarge as the gate for each chosen patient; that
 * gate stores the open admission in m_admission, and showChosenPatient then copies it into the
 * locked boxes. Save checks dischargeRefusal again, writes the row with Discharged set, and frees
 * the room inside the same store. An update changes only the notes. A delete is first checked by
 * reopeningRefusal, then removeRecord books the room again.
 */
#include "frmDischargeDetailsMaintenance.h"

#include "DischargePickList.h"
#include "common/Messages.h"
#include "common/PickList.h"
#include "common/Texts.h"
#include "common/WriteRefused.h"
#include "data/Billing.h"
#include "data/Clock.h"
#include "data/Connection.h"
#include "data/PatientRecords.h"
#include "data/SharedRecordsets.h"
#include "data/Values.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QString cannotDischarge = QStringLiteral("You Cannot Discharge This Patient! ");
const QString cannotDischargeTitle = QStringLiteral("Error! Patient Cannot Be Discharged!");

// Deleting the discharge re-opens the admission, which takes its room back: refused when the
// patient has been admitted again or the room booked for another since.
std::optional<WriteRefused> reopeningRefusal(const Database &db, const QString &admission)
{
    // With no admission row found there is nothing to re-open, so the delete goes ahead.
    const auto held = admissionHolding(db, admission);
    if (!held)
        return std::nullopt;
    const auto refusal = [](const char *reason, const char *title) {
        return WriteRefused(QStringLiteral("Sorry! This Discharge Cannot Be Deleted! ") +
                                QLatin1String(reason),
                            QLatin1String(title), QMessageBox::Warning);
    };
    // A non-empty result means the patient holds an open admission now, so re-opening this one
    // would leave the patient with two.
    if (!openAdmissionOf(db, held->patientID).isEmpty())
        return refusal("The Patient Has Been Admitted Again Since!", "Patient Admitted Again!");
    // An admission without a room skips this test; otherwise any holder roomHolder reports for the
    // room blocks the delete.
    if (!held->roomID.isEmpty() && !roomHolder(db, held->roomID, admission).isEmpty())
        return refusal("Its Room Has Been Booked For Another Patient Since!",
                       "Room Already Booked!");
    return std::nullopt;
}
} // namespace

std::optional<WriteRefused> dischargeRefusal(const Database &db, const QString &patientID,
                                             const QString &admissionID)
{
    // The checks run in a fixed order and the first failure wins. For example, admission A1 shown
    // for patient P2 while A1 belongs to P1 is refused as "not his / hers" before its discharge or
    // payment is looked at.
    const auto held = admissionHolding(db, admissionID);
    if (!held || held->patientID != patientID)
        return WriteRefused(cannotDischarge + QStringLiteral("The Admission Shown Is Not His / "
                                                             "Hers! Please Select The Patient "
                                                             "Again!"),
                            cannotDischargeTitle);
    // Tested before payment, so an admission that is already discharged reports that rather than
    // an unpaid bill.
    if (admissionDischarged(db, admissionID))
        return WriteRefused(cannotDischarge +
                                QStringLiteral("This Admission Has Already Been Discharged!"),
                            QStringLiteral("Patient Already Discharged!"), QMessageBox::Warning);
    // Only payments of this admission count, so a paid earlier stay does not let an unpaid one
    // through.
    if (!admissionPaid(db, patientID, admissionID))
        return WriteRefused(cannotDischarge +
                                QStringLiteral("He / She Has Not Settled All Payments!"),
                            cannotDischargeTitle);
    return std::nullopt;
}

// "Discharged" is unbound: no box shows it, and writeRecord sets it on Save.
frmDischargeDetailsMaintenance::frmDischargeDetailsMaintenance(QWidget *parent)
    : RecordWindow(
          parent,
          {.table = "Discharge_Maintenance",
           .open = sharedRows(openDischarges, rsDischarges),
           .caption = QStringLiteral("Discharge Details Maintenance"),
           .boxAreaTitle = QStringLiteral("Patient Discharge Information"),
           .gridName = QStringLiteral("dgrdDischargeInfo"),
           .gridCaption = QStringLiteral("Patient Discharge Information Table"),
           .criteria = {{"Discharge ID", "DischargeID"},
                        {"Admission ID", "AdmissionID"},
                        {"Patient ID", "PatientID"},
                        {"First Name", "FirstName"},
                        {"Surname", "Surname"}},
           .unbound = {QStringLiteral("Discharged")},
           .criteriaLabel = QStringLiteral("Criteria :"),
           .searchLabel = searchForLabel,
           .asteriskNote = false, // nothing here is compulsory
           .texts = {.saveQuestion =
                         QStringLiteral("Are You Sure You Wish To Discharge This Patient?"),
                     .saveQuestionTitle = QStringLiteral("Discharge Patient?"),
                     .saveDone = QStringLiteral("The Patient Has Been Discharged Successfully!"),
                     .saveDoneTitle = QStringLiteral("Succesful Discharge Procedure!")},
           .onUpdateDeclined = UpdateDeclined::KeepsTexts})
{
    // Created first so the Admission ID box can carry it as its extra widget.
    cmdInpatientSearchWizard =
        form()->addWizardButton(QStringLiteral("cmdInpatientSearchWizard"),
                                QStringLiteral("Click Here to select Customer"));
    // Every box made here is locked: the pick-list or the clock fills it, never typing.
    const auto locked = [this](const char *name, const char *label, QWidget *button = nullptr) {
        return form()->addLineBox(QLatin1String(name), QLatin1String(label),
                                  {.flags = Box::Locked, .extra = button});
    };
    txtDischargeID = form()->addLineBox(QStringLiteral("txtDischargeID"),
                                        QStringLiteral("Discharge ID"), {.flags = Box::Identifier});
    txtAdmissionID = locked("txtAdmissionID", "Admission ID", cmdInpatientSearchWizard);
    txtPatientID = locked("txtPatientID", "Patient ID");
    txtFirstName = locked("txtFirstName", "First Name");
    txtSurname = locked("txtSurname", "Surname");
    txtAdmissionDate = locked("txtAdmissionDate", "Admission Date");
    txtAdmissionTime = locked("txtAdmissionTime", "Admission Time");
    txtDischargeDate = locked("txtDischargeDate", "Discharge Date");
    txtDischargeTime = locked("txtDischargeTime", "Discharge Time");
    txtAdditionalNotes = form()->addNotesBox(
        QStringLiteral("txtAdditionalNotes"), QStringLiteral("Additional Notes"),
        {.given = {.uses = GivenText::WrittenWhenEmpty | GivenText::Selected |
                           GivenText::AtNewRecord | GivenText::AtOpening}});
    // With no admission picked, Save stops here and the focus goes to the wizard button, the only
    // way to fill the boxes.
    form()->checks().addCheck({.decides = [this] { return !txtAdmissionID->text().isEmpty(); },
                               .message = QStringLiteral("Error! You Have Not Selected A Patient!"),
                               .title = QStringLiteral("Error! No Selection!"),
                               .focus = cmdInpatientSearchWizard,
                               .icon = QMessageBox::Information});
    form()->addPick(txtAdmissionID, PickKind::Admission, false);
    // The pick-list's gate again: time has passed since it let the patient through.
    form()->checks().addCheck({.decides =
                                   [this](const Database &db) {
                                       // Kept off for updates: once saved, the admission has its
                                       // own discharge row, so this check would refuse every
                                       // change to the notes.
                                       return dischargeRefusal(db, txtPatientID->text(),
                                                               txtAdmissionID->text());
                                   },
                               .onUpdate = false});
    // Runs on delete only, since only deleting a discharge re-opens an admission.
    form()->checks().addCheck(
        {.decides =
             [this](const Database &db) { return reopeningRefusal(db, txtAdmissionID->text()); },
         .onSave = false,
         .onUpdate = false,
         .onDelete = true});
    setDeleteQuestion(QStringLiteral("Discharge ID"));
    // accepts runs the gate for the row chosen; a false return keeps the list open on the refusal.
    // take runs after a row has been accepted.
    connect(cmdInpatientSearchWizard, &QPushButton::clicked, this, [this] {
        showPickList(m_search, this,
                     {.accepts =
                          [this](const Recordset &row) {
                              return admissionToDischarge(row.text(u"PatientID"));
                          },
                      .take = [this](const RecordsetPtr &rows) { showChosenPatient(*rows); }});
    });
    // A stored discharge keeps its patient: only its notes may change.
    form()->addRule({.when = [this] { return mode() != Mode::Showing; },
                     .controls = {cmdInpatientSearchWizard}});
    finishSetup();
}

// Leaving Adding closes any open list, so a late pick cannot overwrite the boxes of a stored
// discharge.
void frmDischargeDetailsMaintenance::modeChanged(Mode mode)
{
    // The pick-list serves a new discharge only.
    if (mode != Mode::Adding && m_search)
        m_search->close();
}

// Stamped when the new record starts, so the time shown is the one written even if Save comes
// later.
void frmDischargeDetailsMaintenance::newRecordStarted(const NextId &)
{
    // Taken now, not refreshed by Save.
    txtDischargeDate->setText(dateText(currentDate()));
    txtDischargeTime->setText(timeText(currentTime()));
}

// When the database work fails, runGuarded returns false and the row is refused without a message
// from this method.
bool frmDischargeDetailsMaintenance::admissionToDischarge(const QString &patientID)
{
    // Only the admission's own payments count.
    std::optional<WriteRefused> refusal;
    if (!runGuarded([&] {
            const Database &db = *currentConnection();
            m_admission = findOpenAdmission(db, patientID);
            refusal =
                m_admission
                    ? dischargeRefusal(db, patientID, m_admission->admissionID)
                    : WriteRefused(cannotDischarge +
                                       QStringLiteral("He / She Has No Admission That Has "
                                                      "Not Been Discharged!"),
                                   QStringLiteral("Patient Not Admitted!"), QMessageBox::Warning);
        }))
        return false;
    // The refusal comes from either dischargeRefusal or the no-open-admission case and is shown
    // before the list gets false.
    if (refusal)
        showMessage(refusal->text, refusal->title, refusal->icon);
    return !refusal;
}

// m_admission must already hold the admission the gate found for this row; it is dereferenced
// without a check.
void frmDischargeDetailsMaintenance::showChosenPatient(const Recordset &row)
{
    txtFirstName->setText(row.text(u"FirstName"));
    txtSurname->setText(row.text(u"Surname"));
    txtAdmissionID->setText(m_admission->admissionID);
    txtPatientID->setText(row.text(u"PatientID"));
    txtAdmissionDate->setText(toDisplay(ColumnKind::Date, m_admission->admissionDate));
    txtAdmissionTime->setText(toDisplay(ColumnKind::Time, m_admission->admissionTime));
}

// An update writes only AdditionalNotes and leaves the patient and the timestamps as stored. A
// save writes every bound box and then marks the admission discharged.
void frmDischargeDetailsMaintenance::writeRecord(Recordset &rs, Operation op)
{
    if (op == Operation::Update) {
        rs.setValue(u"AdditionalNotes", form()->writtenValue(txtAdditionalNotes));
        return;
    }
    RecordWindow::writeRecord(rs, op);
    rs.setValue(u"Discharged", true);
}

void frmDischargeDetailsMaintenance::storeRecord(Recordset &rs, Operation op, const StageReads &)
{
    // The row is written first, so the room check below already sees this discharge.
    rs.update();
    if (op != Operation::Save)
        return;
    // The discharge and the room it frees are one change, inside Save's transaction.
    const Database &db = *rs.database();
    const QString admission = txtAdmissionID->text();
    const auto held = admissionHolding(db, admission);
    // The room is freed only when no other admission holds it, so a room booked again in the
    // meantime stays booked.
    if (held && !held->roomID.isEmpty() && roomHolder(db, held->roomID, admission).isEmpty())
        setRoomBooked(db, held->roomID, false);
}

void frmDischargeDetailsMaintenance::removeRecord(Recordset &rs)
{
    const Database &db = *rs.database();
    const QString admission = rs.text(u"AdmissionID");
    // The delete comes before the test, so admissionDischarged sees the admission without this
    // row. If it still reads discharged, the room is left free.
    rs.deleteCurrent();
    const auto held = admissionHolding(db, admission);
    if (held && !held->roomID.isEmpty() && !admissionDischarged(db, admission))
        setRoomBooked(db, held->roomID, true);
}
