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
    void storeRecord(Recordset &rs, Operation op) override;
    void recordStored(Operation op) override;

private:
    void declareChecks();
    // The identifier of the stored admission shown; empty while a new one waits for Save.
    QString storedAdmissionID() const;
    // The patient's open admission, chosen in the inpatient list (none: the boxes stay).
    void showPatientsAdmission(const QString &patientID);
    // A room chosen in the rooms list: refused, and said so, while another admission holds it.
    bool roomFreeToChoose(const QString &roomID);
    // Reads the room the admission being updated holds as stored (none for a new one); false
    // when the database failed (told).
    // Reads the room the admission holds as stored, for the room's stage and the write; refuses
    // nothing.
    std::optional<WriteRefused> readStoredPlace(const Database &db, Operation op);
    // Why the chosen room cannot be taken, if it cannot.
    std::optional<WriteRefused> roomRefusal(const Database &db) const;

    QString m_storedRoom; // the room of the admission being updated, as stored
    bool m_storedOpen = false;
    QPointer<frmInpatientSearchWizardAdmit> m_search;
    QPointer<frmReferringDoctorWizard> m_referringDoctors;
    QPointer<frmAssignedDocSelectionWizard> m_assignedDoctors;
    QPointer<frmDepartmentsSearchWizardAdmit> m_departments;
    QPointer<frmWardsSearchWizardAdmit> m_wards;
    QPointer<frmRoomsSearchWizard> m_rooms;
};
