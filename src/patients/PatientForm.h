#pragma once

#include "PatientRules.h"
#include "common/PickList.h"
#include "common/RecordWindow.h"
#include "data/PatientRecords.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What sets one registration window apart from the other.
struct PatientFormSetup
{
    PatientKind kind = PatientKind::Inpatient;
    QString searchButtonName = {}; // the button that launches the patient search
    QString searchButtonCaption = {};
    QString nicLabel = {};
    QString phoneHomeLabel = {};
    QString phoneMobLabel = {};
    QString companyIdLabel = {};
};

// The registration windows of inpatients and outpatients: the patient's personal details, the
// account type with its company, and their checks, key filters and placeholders. The window
// declares its table and what it adds (the outpatient's assigned doctor, the inpatient's step
// buttons).
class PatientForm : public RecordWindow
{
    Q_OBJECT
public:
    PatientForm(QWidget *parent, RecordWindowSetup setup, PatientFormSetup patient);

    QLineEdit *txtPatientID, *txtFirstName, *txtSurname, *txtNICNumber, *txtPhoneHome, *txtPhoneMob,
        *txtPatientOccupation, *txtCompanyID, *txtCompanyName;
    QComboBox *cboGender, *cboCivilStatus, *cboAccountType;
    QDateEdit *dtpDateOfBirth;
    QPlainTextEdit *txtAddress;
    QLabel *lblCompanyID, *lblCompanyName;
    QPushButton *cmdCompanySearchWizard, *cmdLaunchSearch;
    QLabel *picInvalidKeypressMsg, *picInvalidTypingMsg, *picInvalidDataMsg, *picInvalidKeyMsg;

    void clearAllFields() override;

protected:
    void newRecordStarted(const NextId &id) override;
    // Opens the window's patient pick-list.
    virtual void openPatientSearch() = 0;

    // The company list's hand-over: its identifier and full name into the company boxes.
    PickList::Chosen companyChosen() const;

private:
    // A Delete is refused while the patient has records of their own.
    std::optional<WriteRefused> recordsRefusal(const Database &db) const;

    PatientFormSetup m_patient;
};

// The first check of a person's window: at least one phone (both phones take the colour).
RuleCheck phonesCheck(QLineEdit *home, QLineEdit *mob);
