#pragma once

#include "common/RecordWindow.h"
#include "data/Billing.h"

#include <QPointer>
#include <optional>

class Database;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class frmInpatientSearchDischarge;

// The inpatient leaves: one discharge row per admission, which frees the admission's room. A
// patient comes in only through the pick-list, and only with the admission's bill paid.
class frmDischargeDetailsMaintenance : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmDischargeDetailsMaintenance(QWidget *parent = nullptr);

    QLineEdit *txtDischargeID, *txtAdmissionID, *txtPatientID, *txtFirstName, *txtSurname,
        *txtAdmissionDate, *txtAdmissionTime, *txtDischargeDate, *txtDischargeTime;
    QPlainTextEdit *txtAdditionalNotes;
    QPushButton *cmdInpatientSearchWizard;

protected:
    void newRecordStarted(const NextId &id) override;
    void writeRecord(Recordset &rs, Operation op) override;
    void storeRecord(Recordset &rs, Operation op, const StageReads &reads) override;
    void removeRecord(Recordset &rs) override;
    void modeChanged(Mode mode) override;

private:
    // The gate of the pick-list: only a patient whose admission has been paid for (said why
    // not). The admission is the patient's latest without a discharge.
    bool admissionToDischarge(const QString &patientID);
    // The pick-list's hand-over: the patient's names and the admission the gate found.
    void showChosenPatient(const Recordset &row);

    QPointer<frmInpatientSearchDischarge> m_search;
    std::optional<OpenAdmission>
        m_admission; // the one the last accepted patient is discharged from
};

// Why a patient cannot be discharged from the admission, checked by the pick-list and again by
// Save: it must be the patient's, have no discharge row and have a "PAID" payment row.
std::optional<WriteRefused> dischargeRefusal(const Database &db, const QString &patientID,
                                             const QString &admissionID);
