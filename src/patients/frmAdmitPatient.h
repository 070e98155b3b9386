#pragma once

#include "common/RecordWindow.h"

#include <QPointer>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class frmAssignedDocSelectionWizard;
class frmDepartmentsSearchWizardAdmit;
class frmInpatientSearchWizardAdmit;
class frmReferringDoctorWizard;
class frmRoomsSearchWizard;
class frmWardsSearchWizardAdmit;

// Step 3 of the inpatient road: the admission to a department, ward and room. New admissions come
// only from the hand-over; admissions are never deleted. Saving an admission books its room.
class frmAdmitPatient : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmAdmitPatient(QWidget *parent = nullptr);

    QLineEdit *txtAdmissionID, *txtPatientID, *txtGuardianID, *txtAdmissionDate, *txtAdmissionTime,
        *txtReferredDoctorID, *txtReferredDoctorName, *txtAssignedDoctorID, *txtAssignedDoctorName,
        *txtDepartmentID, *txtDepartmentName, *txtWardID, *txtWardNo, *txtRoomID;
    QComboBox *cboPatientStatus;
    QPlainTextEdit *txtReasonForStatus, *txtAdditionalNotes;
    QPushButton *cmdStep1, *cmdStep2, *cmdStep3, *cmdLaunchInpatientSearch;
    QPushButton *cmdReferredDoctorIDWizardButton, *cmdAssignedDoctorWizardButton,
        *cmdDepartmentIDWizardButton, *cmdWardIDWizardButton, *cmdRoomIDWizardButton;

    // A new admission of the patient and guardian, waiting for Save (the hand-over). False at
    // the identifier limit.
    bool startNewAdmission(const QString &patientID, const QString &guardianID);

protected:
    void storeRecord(Recordset &rs, Operation op, const StageReads &reads) override;
    void recordStored(Operation op) override;

private:
    void declareChecks();
    // The identifier of the stored admission shown; empty while a new one waits for Save.
    QString storedAdmissionID() const;
    // The patient's open admission, chosen in the inpatient list (none: the boxes stay).
    void showPatientsAdmission(const QString &patientID);
    // A room chosen in the rooms list: refused, and said so, while another admission holds it.
    bool roomFreeToChoose(const QString &roomID);
    // The room the admission holds as stored (none for a new one), and whether it still holds
    // it (not discharged).
    struct StoredPlace
    {
        QString room;
        bool open = true;
    };
    // Reads the stored place for the write, refusing the room chosen while another admission
    // holds it.
    Reading<StoredPlace> roomReading(const Database &db, Operation op) const;

    ReadKey<StoredPlace> m_storedPlace;
    QPointer<frmInpatientSearchWizardAdmit> m_search;
    QPointer<frmReferringDoctorWizard> m_referringDoctors;
    QPointer<frmAssignedDocSelectionWizard> m_assignedDoctors;
    QPointer<frmDepartmentsSearchWizardAdmit> m_departments;
    QPointer<frmWardsSearchWizardAdmit> m_wards;
    QPointer<frmRoomsSearchWizard> m_rooms;
};
