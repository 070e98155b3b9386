/*
 * Builds the registration form that both patient windows share, then declares its rules and
 * checks. The constructor adds the message panels and the company button first, because the boxes
 * name them. The boxes, the account-type rule and the search launcher follow. Checks are added in
 * the order they run, and the records check runs on Delete alone. clearAllFields and
 * newRecordStarted each reset the date of birth, and companyChosen maps the company list's columns
 * onto the two company boxes.
 */
#include "PatientForm.h"

#include "PatientRules.h"
#include "common/Messages.h"
#include "common/RuleChecks.h"
#include "data/Clock.h"
#include "data/Connection.h"
#include "data/Values.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Written into the company boxes while the account-type rule holds them off.
const QString dash = QStringLiteral("-");

} // namespace

PatientForm::PatientForm(QWidget *parent, RecordWindowSetup setup, PatientFormSetup patient)
    : RecordWindow(parent, std::move(setup)), m_patient(std::move(patient))
{
    // The panels are created before the boxes that name them. The keypress panel serves both
    // phones, the typing panel the NIC number, the data panel the two names, and the key panel the
    // occupation.
    picInvalidKeypressMsg =
        form()->addPanel(QStringLiteral("picInvalidKeypressMsg"), onlyDigitsMessage);
    picInvalidTypingMsg =
        form()->addPanel(QStringLiteral("picInvalidTypingMsg"), onlyDigitsMessage);
    picInvalidDataMsg = form()->addPanel(QStringLiteral("picInvalidDataMsg"), onlyLettersMessage);
    picInvalidKeyMsg = form()->addPanel(QStringLiteral("picInvalidKeyMsg"), onlyLettersMessage);
    cmdCompanySearchWizard = form()->addWizardButton(
        QStringLiteral("cmdCompanySearchWizard"), QStringLiteral("Click Here to select a Company"));

    const auto line = [this](const char *name, const QString &label, BoxOptions options = {}) {
        return form()->addLineBox(QLatin1String(name), label, options);
    };
    // Every list box is compulsory and shows listPrompt while nothing is chosen.
    const auto list = [this](const char *name, const char *label, const QStringList &items) {
        QComboBox *c = form()->addListBox(QLatin1String(name), QLatin1String(label), items,
                                          {.flags = Box::Compulsory});
        c->setPlaceholderText(listPrompt);
        return c;
    };
    txtPatientID = line("txtPatientID", QStringLiteral("Patient ID"), {.flags = Box::Identifier});
    const BoxOptions name{
        .flags = Box::Compulsory, .filter = KeyFilter::Letters, .panel = picInvalidDataMsg};
    txtFirstName = line("txtFirstName", QStringLiteral("First Name"), name);
    txtSurname = line("txtSurname", QStringLiteral("Surname"), name);
    cboGender = list("cboGender", "Gender", patientGenders);
    dtpDateOfBirth =
        form()->addDateBox(QStringLiteral("dtpDateOfBirth"), QStringLiteral("Date Of Birth"));
    // The NIC and phone labels come from the setup, which is the part that differs between the two
    // windows.
    txtNICNumber = line(
        "txtNICNumber", m_patient.nicLabel,
        {.filter = KeyFilter::IdentityCard, .panel = picInvalidTypingMsg, .given = optionalDash});
    txtAddress = form()->addNotesBox(QStringLiteral("txtAddress"), QStringLiteral("Address"),
                                     {.flags = Box::Compulsory});
    // The phone boxes name their columns, PhoneNoHome and PhoneNoMob, which differ from the box
    // names.
    txtPhoneHome = line("txtPhoneHome", m_patient.phoneHomeLabel,
                        {.filter = KeyFilter::Digits,
                         .panel = picInvalidKeypressMsg,
                         .column = QStringLiteral("PhoneNoHome"),
                         .given = optionalDash});
    txtPhoneMob = line("txtPhoneMob", m_patient.phoneMobLabel,
                       {.filter = KeyFilter::Digits,
                        .panel = picInvalidKeypressMsg,
                        .column = QStringLiteral("PhoneNoMob"),
                        .given = optionalDash});
    txtPatientOccupation =
        line("txtPatientOccupation", QStringLiteral("Patient Occupation"),
             {.flags = Box::Compulsory, .filter = KeyFilter::Letters, .panel = picInvalidKeyMsg});
    cboCivilStatus = list("cboCivilStatus", "Civil Status", civilStatuses);
    cboAccountType = list("cboAccountType", "Account Type", accountTypes);
    // A corporate account needs its company; the name is coloured with the identifier.
    txtCompanyID = line("txtCompanyID", m_patient.companyIdLabel,
                        {.flags = Box::Locked | Box::Compulsory,
                         .extra = cmdCompanySearchWizard,
                         .given = {.uses = GivenText::WrittenWhenEmpty}});
    txtCompanyName = line("txtCompanyName", QStringLiteral("Company Name"),
                          {.flags = Box::Locked, .given = {.uses = GivenText::WrittenWhenEmpty}});
    form()->colourWith(txtCompanyID, txtCompanyName);
    form()->addPick(txtCompanyID, PickKind::Company);
    // The occupation's limit of 30 matches its field rule, so typing stops where the rule would
    // refuse.
    txtNICNumber->setMaxLength(10);
    txtPhoneHome->setMaxLength(15);
    txtPhoneMob->setMaxLength(15);
    txtPatientOccupation->setMaxLength(30);
    // The labels are fetched only after their boxes exist.
    lblCompanyID = form()->labelOf(txtCompanyID);
    lblCompanyName = form()->labelOf(txtCompanyName);
    // The account type decides the company controls in every mode; an individual account
    // stores no company, while its boxes keep what they held. A move enables every field after
    // the rule, so the record shown keeps its boxes (and after Previous or Next its button) open
    // until the user chooses a type.
    form()->addRule(
        {.when = [this] { return companyControlsEnabled(cboAccountType->currentText()); },
         .controls = {txtCompanyID, txtCompanyName, cmdCompanySearchWizard},
         .follows = cboAccountType,
         .offWrites = dash,
         .compulsoryOnlyWhenOn = true,
         .showingOpens = ShowingOpens::BoxesAndSteppedButtons});

    // The launcher's name and caption come from the setup, and each window opens its own list
    // through openPatientSearch.
    cmdLaunchSearch = addSearchLauncher(m_patient.searchButtonName, m_patient.searchButtonCaption,
                                        [this] { openPatientSearch(); });

    // At least one phone, the date of birth, the compulsory boxes, then the field rules.
    form()->checks().addCheck(phonesCheck(txtPhoneHome, txtPhoneMob));
    // This comes after the phones check, so a missing phone is reported before a bad date of
    // birth.
    form()->checks().addCheck(birthDateCheck(dtpDateOfBirth));
    // The compulsory stage comes before the field rules, so an empty box is reported before a
    // length error.
    form()->checks().addCompulsoryStage();
    // Each field rule reads its value from the box paired with it here. The four pairs cover every
    // member of PatientFieldValues.
    addRuleChecks(*form(), patientFieldRules(),
                  {{&PatientFieldValues::nicNumber, txtNICNumber},
                   {&PatientFieldValues::phoneHome, txtPhoneHome},
                   {&PatientFieldValues::phoneMob, txtPhoneMob},
                   {&PatientFieldValues::occupation, txtPatientOccupation}});

    setDeleteQuestion(QStringLiteral("Patient ID"));
    // Runs on Delete alone, reading the database for the shown patient's records.
    form()->checks().addCheck({.decides = [this](const Database &db) { return recordsRefusal(db); },
                               .onSave = false,
                               .onUpdate = false,
                               .onDelete = true});
}

void PatientForm::clearAllFields()
{
    // The base clear runs first, so the date settings below are not undone.
    RecordWindow::clearAllFields();
    // Today moves on while the window stays open; a date of birth never lies after it.
    dtpDateOfBirth->setMaximumDate(currentDate());
    dtpDateOfBirth->setDate(placeholderBirthDate());
}

PickList::Chosen PatientForm::companyChosen() const
{
    return {.fills = {{QStringLiteral("CompanyID"), txtCompanyID},
                      {QStringLiteral("CompanyFullName"), txtCompanyName}}};
}

void PatientForm::newRecordStarted(const NextId &)
{
    // A new record starts its date of birth at the placeholder, as an empty form does.
    dtpDateOfBirth->setDate(placeholderBirthDate());
}

std::optional<WriteRefused> PatientForm::recordsRefusal(const Database &db) const
{
    // The message names the record kinds by patient kind. An inpatient's adds guardian and
    // admission records, while an outpatient's names only treatment, bill and payment records.
    return refusedWhen(patientHasRecords(db, m_patient.kind, txtPatientID->text()),
                       QStringLiteral("Sorry! Patient ID ") + txtPatientID->text() +
                           (m_patient.kind == PatientKind::Inpatient
                                ? QStringLiteral(" Has Guardian, Admission, Treatment, Bill Or "
                                                 "Payment Records! This Patient Cannot Be "
                                                 "Deleted!")
                                : QStringLiteral(" Has Treatment, Bill Or Payment Records! This "
                                                 "Patient Cannot Be Deleted!")),
                       QStringLiteral("Patient Has Records!"), QMessageBox::Warning);
}

RuleCheck phonesCheck(QLineEdit *home, QLineEdit *mob)
{
    // Passes unless both boxes read exactly the dash. A refusal marks both boxes.
    return {.decides = [home, mob] { return !bothPhonesMissing(home->text(), mob->text()); },
            .message = QLatin1String(phonesText.message),
            .title = QLatin1String(phonesText.title),
            .mark = {home, mob}};
}
