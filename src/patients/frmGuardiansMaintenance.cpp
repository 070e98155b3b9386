#include "frmGuardiansMaintenance.h"

#include "AdmissionSteps.h"
#include "PatientForm.h"
#include "PatientRules.h"
#include "common/CloseInterface.h"
#include "common/Texts.h"
#include "data/SharedRecordsets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

frmGuardiansMaintenance::frmGuardiansMaintenance(QWidget *parent)
    : RecordWindow(parent,
                   {.table = "Guardians_Maintenance",
                    .open = sharedRows(openGuardians, rsGuardians),
                    .caption = QStringLiteral("Guardians Maintenance Module"),
                    .boxAreaTitle = QStringLiteral("Guardian Information"),
                    .gridName = QStringLiteral("dgrdGuardiansInfo"),
                    .gridCaption = QStringLiteral("Guardians Information Table"),
                    .criteria = {{QStringLiteral("Guardian ID"), QStringLiteral("GuardianID")},
                                 {QStringLiteral("First Name"), QStringLiteral("FirstName")},
                                 {QStringLiteral("Surname"), QStringLiteral("Surname")}},
                    .criteriaLabel = QStringLiteral("Criteria :"),
                    .searchLabel = searchForLabel,
                    .texts = {.saveDone = QStringLiteral("The Record Was Saved Successfully! You "
                                                         "Will Now Be Taken To Step 3!"),
                              .saveDoneTitle = successfulSaveTitle},
                    .keepRecordWhenUpdateDeclined = true})
{
    picInvalidDataMsg = addPanel(QStringLiteral("picInvalidDataMsg"), onlyLettersMessage);
    picInvalidTypingMsg = addPanel(QStringLiteral("picInvalidTypingMsg"), onlyDigitsMessage);
    const auto line = [this](const char *name, const char *label, BoxOptions options = {}) {
        return addLineBox(QLatin1String(name), QLatin1String(label), options);
    };
    const BoxOptions name{
        .flags = Box::Compulsory, .filter = KeyFilter::Letters, .panel = picInvalidDataMsg};
    const RecordBox::Flags optional = Box::DashPlaceholder | Box::DashWhenEmpty;
    txtGuardianID = line("txtGuardianID", "Guardian ID", {.flags = Box::Identifier});
    txtPatientID = line("txtPatientID", "Patient ID", {.flags = Box::Locked});
    txtFirstName = line("txtFirstName", "First Name", name);
    txtSurname = line("txtSurname", "Surname", name);
    cboGender = addListBox(QStringLiteral("cboGender"), QStringLiteral("Gender"), patientGenders,
                           {.flags = Box::Compulsory});
    cboGender->setPlaceholderText(listPrompt);
    txtNICNumber =
        line("txtNICNumber", "NIC Number",
             {.flags = optional, .filter = KeyFilter::IdentityCard, .panel = picInvalidTypingMsg});
    txtAddress = addNotesBox(QStringLiteral("txtAddress"), QStringLiteral("Address"),
                             {.flags = Box::Compulsory});
    txtPhoneHome = line("txtPhoneHome", "Phone No. (Home)",
                        {.flags = optional,
                         .filter = KeyFilter::Digits,
                         .panel = picInvalidTypingMsg,
                         .column = QStringLiteral("PhoneNoHome")});
    txtPhoneMob = line("txtPhoneMob", "Phone No. (Mob)",
                       {.flags = optional,
                        .filter = KeyFilter::Digits,
                        .panel = picInvalidTypingMsg,
                        .column = QStringLiteral("PhoneNoMob")});
    txtOccupation = line("txtOccupation", "Occupation", name);
    txtRelationToPatient =
        line("txtRelationToPatient", "Relation To Patient", {.flags = Box::Compulsory});
    txtNICNumber->setMaxLength(10);
    txtPhoneHome->setMaxLength(15);
    txtPhoneMob->setMaxLength(15);
    txtOccupation->setMaxLength(30);
    txtRelationToPatient->setMaxLength(15);

    // At least one phone, the compulsory boxes, the NIC number, then (Save) the patient stored.
    addCheck(phonesCheck(txtPhoneHome, txtPhoneMob));
    form()->addCompulsoryStage();
    static constexpr PatientFieldCheck nic[] = {PatientFieldCheck::NicLength};
    addPatientFieldChecks(*form(), {.nicNumber = txtNICNumber}, nic);
    addCheck(
        {.passes = [this] { return handOverIdsStored(txtPatientID->text()); }, .onUpdate = false});

    // Guardians are only started by the hand-over and never deleted.
    cmdAddNew->hide();
    cmdDelete->hide();

    const StepButtons steps = makeStepButtons(this);
    cmdStep1 = steps.cmdStep1;
    cmdStep2 = steps.cmdStep2;
    cmdStep3 = steps.cmdStep3;
    connect(cmdStep1, &QPushButton::clicked, this, [this] {
        if (stepToPatient(txtPatientID->text()))
            ::closeInterface(this);
    });
    connect(cmdStep3, &QPushButton::clicked, this, [this] {
        if (stepToAdmission(txtPatientID->text(), txtGuardianID->text()))
            ::closeInterface(this);
    });

    finishSetup();
    auto *row = new QHBoxLayout;
    for (QPushButton *b : {cmdStep1, cmdStep2, cmdStep3})
        row->addWidget(b);
    row->addStretch();
    if (auto *main = qobject_cast<QVBoxLayout *>(layout()))
        main->insertLayout(0, row);
    cmdFirst->setFocus();
}

void frmGuardiansMaintenance::disableAllButtons()
{
    RecordWindow::disableAllButtons();
    for (QPushButton *b : {cmdStep1, cmdStep2, cmdStep3})
        b->setEnabled(false);
}

void frmGuardiansMaintenance::modeChanged(Mode mode)
{
    // An emptied search leaves them as they were: with no guardian shown they say so themselves.
    if (mode == Mode::Idle)
        return;
    cmdStep1->setEnabled(mode == Mode::Showing);
    cmdStep3->setEnabled(mode == Mode::Showing);
}

void frmGuardiansMaintenance::storeRecord(Recordset &rs, Operation op)
{
    // Checked again inside Save's transaction: the patient may have gone in the meantime.
    if (op == Operation::Save)
        requireHandOverIdsStored(*rs.database(), txtPatientID->text());
    RecordWindow::storeRecord(rs, op);
}

bool frmGuardiansMaintenance::startNewGuardian(const QString &patientID)
{
    if (!startNewRecord({{QStringLiteral("PatientID"), patientID}}))
        return false;
    // Until Save is answered, the new guardian is the window's only way on.
    cmdClose->setEnabled(false);
    grid->setEnabled(false);
    return true;
}

void frmGuardiansMaintenance::showReopenedRows(const RecordsetPtr &rows)
{
    if (mode() != Mode::Adding)
        bindRows(rows);
}

void frmGuardiansMaintenance::showStoredGuardian(qint64 rowId)
{
    if (mode() == Mode::Adding)
        opening(); // the new guardian was let go
    showRecord(rowId);
    cmdFirst->setEnabled(false);
    cmdPrevious->setEnabled(false);
    for (QPushButton *b : {cmdLast, cmdNext, cmdUpdate, cmdStep1, cmdStep3})
        b->setEnabled(true);
    enableAllFields();
}

void frmGuardiansMaintenance::recordStored(Operation op)
{
    if (op != Operation::Save)
        return;
    // Handed on only now that the guardian's row is stored, with the patient it names.
    if (prepareNewAdmission(txtPatientID->text(), txtGuardianID->text()))
        ::closeInterface(this);
}
