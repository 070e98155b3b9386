/*
 * Runs the Step 3 window, which records an inpatient's admission and books its room. The
 * constructor builds the boxes and wires the pick-lists, step bar and inpatient search, then
 * declares the checks. declareChecks ends with roomReading, whose stored room storeRecord reads
 * again inside the write to book the new room and free the old one. recordStored closes the window
 * after a Save. A record starts through startNewAdmission, which fills the patient, guardian, date
 * and time.
 */
#include "frmAdmitPatient.h"

#include "AdmissionPickLists.h"
#include "AdmissionSteps.h"
#include "PatientRules.h"
#include "common/CloseInterface.h"
#include "common/Messages.h"
#include "common/Texts.h"
#include "common/WriteRefused.h"
#include "data/Clock.h"
#include "data/Connection.h"
#include "data/PatientRecords.h"
#include "data/SharedRecordsets.h"
#include "data/Values.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Shared by roomReading and roomFreeToChoose, so both refusals read alike.
const QString bookedMessage =
    QStringLiteral("Sorry! This Room Has Already Been Booked! Please Choose Another Room!");
const QString bookedTitle = QStringLiteral("Room Already Booked!");
} // namespace

// Update asks the save question and reports with the save title, so both writes read the same to
// the user.
frmAdmitPatient::frmAdmitPatient(QWidget *parent)
    : RecordWindow(parent, {.table = "Inpatients_Admission",
                            .open = sharedRows(openAdmissions, rsAdmissions),
                            .caption = QStringLiteral("Admit Patient"),
                            .boxAreaTitle = QStringLiteral("Patient Information"),
                            .firstLastReadAfresh = true,
                            .startsByHandOverOnly = true,
                            .asteriskNote = false,
                            .texts = {.saveDone = QStringLiteral(
                                          "The Record Was Saved Successfully! The Inpatient "
                                          "Admission Process Is Over!"),
                                      .saveDoneTitle = successfulSaveTitle,
                                      .updateQuestion = saveQuestion,
                                      .updateQuestionTitle = saveQuestionTitle,
                                      .updateDoneTitle = successfulSaveTitle},
                            .buttonKeys = {"cmdClose", "cmdUpdate", "cmdSave", "cmdPrevious",
                                           "cmdFirst", "cmdNext", "cmdLast"}})
{
    // Each wizard button carries the same tip text.
    const auto wizard = [this](const char *name) {
        return form()->addWizardButton(QLatin1String(name), QStringLiteral("Click Here To Select"));
    };
    cmdReferredDoctorIDWizardButton = wizard("cmdReferredDoctorIDWizardButton");
    cmdAssignedDoctorWizardButton = wizard("cmdAssignedDoctorWizardButton");
    cmdDepartmentIDWizardButton = wizard("cmdDepartmentIDWizardButton");
    cmdWardIDWizardButton = wizard("cmdWardIDWizardButton");
    cmdRoomIDWizardButton = wizard("cmdRoomIDWizardButton");
    // A locked box, optionally with a button beside it and extra flags.
    const auto locked = [this](const char *name, const char *label, QWidget *button = nullptr,
                               Box::Flags more = {}) {
        return form()->addLineBox(QLatin1String(name), QLatin1String(label),
                                  {.flags = Box::Locked | more, .extra = button});
    };
    // The place and the doctors are chosen in pairs: a name takes the colour of its identifier.
    const auto chosen = [&](const char *name, const char *label, QWidget *button) {
        return locked(name, label, button, Box::Compulsory);
    };
    txtAdmissionID = form()->addLineBox(QStringLiteral("txtAdmissionID"),
                                        QStringLiteral("Admission ID"), {.flags = Box::Identifier});
    // Locked, so the user does not type them; startNewAdmission fills them from the hand-over.
    txtPatientID = locked("txtPatientID", "Patient ID");
    txtGuardianID = locked("txtGuardianID", "Guardian ID");
    // Filled from the clock by startNewAdmission.
    txtAdmissionDate = locked("txtAdmissionDate", "Admission Date");
    txtAdmissionTime = locked("txtAdmissionTime", "Admission Time");
    cboPatientStatus =
        form()->addListBox(QStringLiteral("cboPatientStatus"), QStringLiteral("Patient Status"),
                           patientStatuses, {.flags = Box::Compulsory});
    cboPatientStatus->setPlaceholderText(listPrompt);
    // Compulsory, with its given text used as the placeholder.
    txtReasonForStatus = form()->addNotesBox(
        QStringLiteral("txtReasonForStatus"), QStringLiteral("Reason For Status"),
        {.flags = Box::Compulsory, .given = {.uses = GivenText::Placeholder}});
    form()->nextColumn(); // the doctors and the place beside the patient, within a small screen
    // Optional: "-" while no doctor referred the patient, which its pick reads as none.
    const GivenText noDoctor{.uses = GivenText::WrittenWhenEmpty | GivenText::AtNewRecord};
    // Unlike the assigned doctor, the referred doctor is not compulsory.
    txtReferredDoctorID = form()->addLineBox(
        QStringLiteral("txtReferredDoctorID"), QStringLiteral("Referred Doctor ID"),
        {.flags = Box::Locked, .extra = cmdReferredDoctorIDWizardButton, .given = noDoctor});
    txtReferredDoctorName = form()->addLineBox(QStringLiteral("txtReferredDoctorName"),
                                               QStringLiteral("Referred Doctor Name"),
                                               {.flags = Box::Locked, .given = noDoctor});
    txtAssignedDoctorID =
        chosen("txtAssignedDoctorID", "Assigned Doctor ID", cmdAssignedDoctorWizardButton);
    // The name boxes carry no button, because a pick fills them together with their identifier.
    txtAssignedDoctorName = locked("txtAssignedDoctorName", "Assigned Doctor Name");
    txtDepartmentID = chosen("txtDepartmentID", "Department ID", cmdDepartmentIDWizardButton);
    txtDepartmentName = locked("txtDepartmentName", "Department Name");
    txtWardID = chosen("txtWardID", "Ward ID", cmdWardIDWizardButton);
    txtWardNo = locked("txtWardNo", "Ward No.");
    // The room has no name box, and its list writes RoomID alone.
    txtRoomID = chosen("txtRoomID", "Room ID", cmdRoomIDWizardButton);
    form()->colourWith(txtReferredDoctorID, txtReferredDoctorName);
    form()->colourWith(txtAssignedDoctorID, txtAssignedDoctorName);
    form()->colourWith(txtDepartmentID, txtDepartmentName);
    form()->colourWith(txtWardID, txtWardNo);
    txtAdditionalNotes = form()->addNotesBox(
        QStringLiteral("txtAdditionalNotes"), QStringLiteral("Additional Notes"),
        {.given = {.uses = GivenText::WrittenWhenEmpty | GivenText::Placeholder |
                           GivenText::AtNewRecord}});

    // A ward belongs to one department and a room to one ward: a new choice empties what hung
    // on the old one.
    connect(txtDepartmentID, &QLineEdit::textChanged, this, [this] {
        // Clearing the ward fires the ward's own textChanged, so a new department also empties the
        // room. textChanged fires on programmatic changes too, so whatever fills these boxes must
        // write the department before the ward, and the ward before the room.
        txtWardID->clear();
        txtWardNo->clear();
    });
    connect(txtWardID, &QLineEdit::textChanged, this, [this] { txtRoomID->clear(); });

    // Steps 1 and 2 need only the patient, so the guardian stays empty. Step 3 never leads from
    // its own window.
    const StepButtons steps = addStepBar(this, 3, [this] { return StepIds{txtPatientID->text()}; });
    cmdStep1 = steps.cmdStep1;
    cmdStep2 = steps.cmdStep2;
    cmdStep3 = steps.cmdStep3;
    cmdLaunchInpatientSearch =
        addSearchLauncher(QStringLiteral("cmdLaunchInpatientSearch"),
                          QStringLiteral("Launch Inpatient Search Wizard"), [this] {
                              // The chosen inpatient's row is not loaded as it is. Instead, take
                              // uses its PatientID to show that patient's open admission.
                              PickList::Chosen admission = loadsChosenRow();
                              admission.take = [this](const RecordsetPtr &rows) {
                                  showPatientsAdmission(rows->text(u"PatientID"));
                              };
                              showPickList(m_search, this, admission);
                          });
    addTopRow({cmdStep1, cmdStep2, cmdStep3, cmdLaunchInpatientSearch});
    connect(cmdReferredDoctorIDWizardButton, &QPushButton::clicked, this, [this] {
        showPickList(m_referringDoctors, this,
                     doctorInto(txtReferredDoctorID, txtReferredDoctorName));
    });
    connect(cmdAssignedDoctorWizardButton, &QPushButton::clicked, this, [this] {
        showPickList(m_assignedDoctors, this,
                     doctorInto(txtAssignedDoctorID, txtAssignedDoctorName));
    });
    connect(cmdDepartmentIDWizardButton, &QPushButton::clicked, this, [this] {
        // Filling the department clears the ward and the room through the textChanged handlers
        // above.
        showPickList(m_departments, this,
                     {.fills = {{QStringLiteral("DepartmentID"), txtDepartmentID},
                                {QStringLiteral("DepartmentName"), txtDepartmentName}}});
    });
    connect(cmdWardIDWizardButton, &QPushButton::clicked, this, [this] {
        // The ward list reads the department at each load, so it follows a department changed
        // since the list was last shown.
        showPickList(m_wards, this,
                     {.fills = {{QStringLiteral("WardID"), txtWardID},
                                {QStringLiteral("WardNo"), txtWardNo}}},
                     [this] { return txtDepartmentID->text(); });
    });
    connect(cmdRoomIDWizardButton, &QPushButton::clicked, this, [this] {
        // The accepts test refuses a taken room before the room box is filled.
        showPickList(
            m_rooms, this,
            {.accepts =
                 [this](const Recordset &row) { return roomFreeToChoose(row.text(u"RoomID")); },
             .fills = {{QStringLiteral("RoomID"), txtRoomID}}},
            [this] { return txtWardID->text(); });
    });

    declareChecks();

    // The window opens empty, with every box, rule and check above already declared.
    finishSetup();
    clearAllFields();
}

// After the compulsory boxes: the doctors and the place chosen still stored, (Save) the patient
// and guardian stored, then the place refused where it does not hang together or the room is
// taken. The write reads them again: the rooms and wards may have changed while the question
// was up.
void frmAdmitPatient::declareChecks()
{
    form()->addPick(txtReferredDoctorID, PickKind::Doctor);
    form()->addPick(txtAssignedDoctorID, PickKind::Doctor);
    form()->addPick(txtDepartmentID, PickKind::Department);
    form()->addPick(txtWardID, PickKind::Ward);
    form()->addPick(txtRoomID, PickKind::Room);
    // With the guardian box given, a new admission needs both a stored patient and a stored
    // guardian. Update skips this stage.
    form()->checks().addCheck(handOverIdsCheck(txtPatientID, txtGuardianID));
    form()->checks().addCheck(
        {.decides =
             [this](const Database &db) {
                 // Marks both ward boxes and focuses the ward button, so the user picks the ward
                 // again.
                 return refusedWhen(
                     !wardInDepartment(db, txtWardID->text(), txtDepartmentID->text()),
                     QStringLiteral("Error! The Ward Does Not Belong To The "
                                    "Department! Please Select The Ward Again!"),
                     QStringLiteral("Error In Ward ID!"));
             },
         .mark = {txtWardID, txtWardNo},
         .focus = cmdWardIDWizardButton});
    form()->checks().addCheck({.decides =
                                   [this](const Database &db) {
                                       // Marks the room and focuses its button, so the user picks
                                       // the room again.
                                       return refusedWhen(
                                           !roomInWard(db, txtRoomID->text(), txtWardID->text()),
                                           QStringLiteral("Error! The Room Does Not Belong To The "
                                                          "Ward! Please Select The Room Again!"),
                                           QStringLiteral("Error In Room ID!"));
                                   },
                               .mark = {txtRoomID},
                               .focus = cmdRoomIDWizardButton});
    // Registered last, so it runs after the place checks. storeRecord reads its value through
    // m_storedPlace.
    m_storedPlace = form()->checks().addReading<StoredPlace>(
        {.name = "the room as stored",
         .read = [this](const Database &db, Operation op) { return roomReading(db, op); },
         .mark = {txtRoomID},
         .focus = cmdRoomIDWizardButton});
}

Reading<frmAdmitPatient::StoredPlace> frmAdmitPatient::roomReading(const Database &db,
                                                                   Operation op) const
{
    // A new admission holds no room yet.
    StoredPlace stored;
    // Only an Update has a stored admission whose room can be read. A Save keeps the empty, closed
    // default.
    if (op == Operation::Update) {
        // Empty unless the window is showing a stored record.
        const QString admission = storedAdmissionID();
        // With no holding found, the room stays empty and closed, and nothing is refused.
        if (const std::optional<AdmissionHolding> held = admissionHolding(db, admission)) {
            stored.room = held->roomID;
            // For example, an open admission A held in R1 and moved to R2 is refused when
            // roomTakenFor finds R2 taken for an admission other than A. If A is kept in R1, the
            // room is never tested.
            stored.open = !admissionDischarged(db, admission);
        }
    }
    // A discharged admission holds no room; an unchanged room is its own.
    return {.value = stored,
            .refusal = refusedWhen(stored.open && txtRoomID->text() != stored.room &&
                                       roomTakenFor(db, txtRoomID->text(), storedAdmissionID()),
                                   bookedMessage, bookedTitle, QMessageBox::Warning)};
}

// For example, take an open admission with R1 stored and R2 chosen: R2 is booked, then R1 is freed
// only when roomHolder, asked with this admission's id, returns empty. An unchanged room or a
// discharged admission changes no flag.
void frmAdmitPatient::storeRecord(Recordset &rs, Operation, const StageReads &reads)
{
    // The admission and the rooms it books or frees are one change: this runs inside Save's or
    // Update's transaction.
    const Database &db = *rs.database();
    // The value the reading stage found, not a fresh read.
    const StoredPlace &stored = reads.of(m_storedPlace);
    const QString room = txtRoomID->text();
    // The admission row is written before any room flag changes.
    rs.update();
    if (stored.open && room != stored.room) {
        setRoomBooked(db, room, true);
        if (!stored.room.isEmpty() && roomHolder(db, stored.room, storedAdmissionID()).isEmpty())
            setRoomBooked(db, stored.room, false);
    }
}

void frmAdmitPatient::recordStored(Operation op)
{
    // Only a Save closes the window, ending the road; after an Update the window stays open.
    if (op == Operation::Save)
        ::closeInterface(this);
}

QString frmAdmitPatient::storedAdmissionID() const
{
    // A new admission holds no room yet, whatever identifier it shows.
    return mode() == Mode::Showing ? txtAdmissionID->text() : QString();
}

bool frmAdmitPatient::startNewAdmission(const QString &patientID, const QString &guardianID)
{
    // The date and time come from the clock when the record starts, not when it is saved. The
    // result is startNewRecord's.
    return startNewRecord({{QStringLiteral("PatientID"), patientID},
                           {QStringLiteral("GuardianID"), guardianID},
                           {QStringLiteral("AdmissionDate"), dateText(currentDate())},
                           {QStringLiteral("AdmissionTime"), timeText(currentTime())}});
}

void frmAdmitPatient::showPatientsAdmission(const QString &patientID)
{
    qint64 rowId = -1;
    // A failed read leaves the window unchanged.
    if (!runGuarded([&] { rowId = openAdmissionRowOf(*currentConnection(), patientID); }))
        return;
    // The window stays as its search button left it.
    if (rowId >= 0 && showRecord(rowId))
        openForSearch();
}

bool frmAdmitPatient::roomFreeToChoose(const QString &roomID)
{
    // The flag is read afresh: the list may have been open while the room was taken.
    bool booked = true;
    // booked starts true, so a failed read also refuses the room.
    if (!runGuarded(
            [&] { booked = roomTakenFor(*currentConnection(), roomID, storedAdmissionID()); }))
        return false;
    // The refusal is shown here, because the list only learns true or false.
    if (booked)
        showMessage(bookedMessage, bookedTitle, QMessageBox::Warning);
    return !booked;
}
