/*
 * Keeps the guardian record that is Step 2 of admitting an inpatient. New guardians start only
 * from a hand-over that carries the patient's ID, through startNewGuardian. Save runs its checks
 * in order: a phone number, the compulsory boxes, the NIC number rules, then the handed-over IDs.
 * After a successful Save, recordStored passes the patient and guardian on to the admission step
 * and closes this window.
 */
#include "frmGuardiansMaintenance.h"

#include "AdmissionSteps.h"
#include "PatientForm.h"
#include "PatientRules.h"
#include "common/CloseInterface.h"
#include "common/RuleChecks.h"
#include "common/Texts.h"
#include "data/SharedRecordsets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// startsByHandOverOnly keeps the toolbar from starting a record, so every guardian gets a patient
// ID from Step 1.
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
                    .movesWithinSearch = true,
                    .startsByHandOverOnly = true,
                    .asteriskNote = false,
                    .texts = {.saveDone = QStringLiteral("The Record Was Saved Successfully! You "
                                                         "Will Now Be Taken To Step 3!"),
                              .saveDoneTitle = successfulSaveTitle},
                    .onUpdateDeclined = UpdateDeclined::KeepsRecord})
{
    picInvalidDataMsg = form()->addPanel(QStringLiteral("picInvalidDataMsg"), onlyLettersMessage);
    picInvalidTypingMsg =
        form()->addPanel(QStringLiteral("picInvalidTypingMsg"), onlyDigitsMessage);
    const auto line = [this](const char *name, const char *label, BoxOptions options = {}) {
        return form()->addLineBox(QLatin1String(name), QLatin1String(label), options);
    };
    // Shared by the name and occupation boxes: compulsory, letters only, with the letters-only
    // panel shown on a refused key.
    const BoxOptions name{
        .flags = Box::Compulsory, .filter = KeyFilter::Letters, .panel = picInvalidDataMsg};
    txtGuardianID = line("txtGuardianID", "Guardian ID", {.flags = Box::Identifier});
    txtPatientID = line("txtPatientID", "Patient ID", {.flags = Box::Locked});
    txtFirstName = line("txtFirstName", "First Name", name);
    txtSurname = line("txtSurname", "Surname", name);
    cboGender = form()->addListBox(QStringLiteral("cboGender"), QStringLiteral("Gender"),
                                   patientGenders, {.flags = Box::Compulsory});
    cboGender->setPlaceholderText(listPrompt);
    txtNICNumber = line(
        "txtNICNumber", "NIC Number",
        {.filter = KeyFilter::IdentityCard, .panel = picInvalidTypingMsg, .given = optionalDash});
    txtAddress = form()->addNotesBox(QStringLiteral("txtAddress"), QStringLiteral("Address"),
                                     {.flags = Box::Compulsory});
    txtPhoneHome = line("txtPhoneHome", "Phone No. (Home)",
                        {.filter = KeyFilter::Digits,
                         .panel = picInvalidTypingMsg,
                         .column = QStringLiteral("PhoneNoHome"),
                         .given = optionalDash});
    txtPhoneMob = line("txtPhoneMob", "Phone No. (Mob)",
                       {.filter = KeyFilter::Digits,
                        .panel = picInvalidTypingMsg,
                        .column = QStringLiteral("PhoneNoMob"),
                        .given = optionalDash});
    txtOccupation = line("txtOccupation", "Occupation", name);
    txtRelationToPatient =
        line("txtRelationToPatient", "Relation To Patient", {.flags = Box::Compulsory});
    // The length caps apply to typing only; the checks below do not test them.
    txtNICNumber->setMaxLength(10);
    txtPhoneHome->setMaxLength(15);
    txtPhoneMob->setMaxLength(15);
    txtOccupation->setMaxLength(30);
    txtRelationToPatient->setMaxLength(15);

    // At least one phone, the compulsory boxes, the NIC number, then (Save) the patient stored.
    form()->checks().addCheck(phonesCheck(txtPhoneHome, txtPhoneMob));
    form()->checks().addCompulsoryStage();
    addRuleChecks(*form(), nicNumberRules(), {{&PatientFieldValues::nicNumber, txtNICNumber}});
    form()->checks().addCheck(handOverIdsCheck(txtPatientID));

    // Index 2 marks this window as the current step. The lambda reads the IDs when a step button
    // is used, not at setup.
    const StepButtons steps = addStepBar(this, 2, [this] {
        return StepIds{txtPatientID->text(), txtGuardianID->text()};
    });
    cmdStep1 = steps.cmdStep1;
    cmdStep2 = steps.cmdStep2;
    cmdStep3 = steps.cmdStep3;
    addTopRow({cmdStep1, cmdStep2, cmdStep3});

    finishSetup();
}

bool frmGuardiansMaintenance::startNewGuardian(const QString &patientID)
{
    // Presets PatientID in the locked box. The return value reports whether a new record could be
    // started.
    return startNewRecord({{QStringLiteral("PatientID"), patientID}});
}

void frmGuardiansMaintenance::showReopenedRows(const RecordsetPtr &rows)
{
    // While a new guardian is being added, reopened rows are not bound, so the form's boxes are
    // not replaced.
    if (mode() != Mode::Adding)
        bindRows(rows);
}

void frmGuardiansMaintenance::recordStored(Operation op)
{
    // Updates and deletes never hand on. If prepareNewAdmission fails, the window stays open on
    // the stored guardian.
    if (op != Operation::Save)
        return;
    // Handed on only now that the guardian's row is stored, with the patient it names.
    if (prepareNewAdmission(txtPatientID->text(), txtGuardianID->text()))
        ::closeInterface(this);
}
