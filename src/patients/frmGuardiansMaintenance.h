#pragma once

#include "common/RecordWindow.h"
#include "common/WindowRegistry.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Step 2 of the inpatient road: the patient's guardian. New guardians come only from the
// hand-over after a patient's registration; guardians are never deleted.
class frmGuardiansMaintenance : public RecordWindow, public ReopenedRowsWindow
{
    Q_OBJECT
public:
    explicit frmGuardiansMaintenance(QWidget *parent = nullptr);

    QLineEdit *txtGuardianID, *txtPatientID, *txtFirstName, *txtSurname, *txtNICNumber,
        *txtPhoneHome, *txtPhoneMob, *txtOccupation, *txtRelationToPatient;
    QComboBox *cboGender;
    QPlainTextEdit *txtAddress;
    QPushButton *cmdStep1, *cmdStep2, *cmdStep3;
    QLabel *picInvalidDataMsg, *picInvalidTypingMsg;

    // A new guardian of the patient, waiting for Save (the hand-over). False at the identifier
    // limit.
    bool startNewGuardian(const QString &patientID);
    // The menu's Step 2 reopens the guardians; a guardian being added keeps its rows.
    void showReopenedRows(const RecordsetPtr &rows) override;

protected:
    void recordStored(Operation op) override;
};
