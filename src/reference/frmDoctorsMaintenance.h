/*
 * Declares the doctors window: public control pointers that the constructor fills, and overrides
 * that clear the boxes, watch the calendar popup and remove a record. Guarded pointers to the
 * three windows it opens let each one be tracked, and each becomes null once its window is
 * destroyed.
 */
#pragma once

#include "common/RecordWindow.h"
#include "reference/DoctorRules.h"

#include <QPointer>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class frmDoctorSearchWizard;
class frmDoctorSpecializationWizard;
class frmDoctorVisitingDaysWizard;

// The hospital's doctors. No grid: a doctor is reached by the moves or through the doctor
// pick-list. The category decides which charges are enabled, blanked and demanded.
class frmDoctorsMaintenance : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmDoctorsMaintenance(QWidget *parent = nullptr);
    ~frmDoctorsMaintenance() override;

    QLineEdit *txtDoctorID, *txtFirstName, *txtSurname, *txtNICNumber, *txtHomePhone, *txtMobPhone,
        *txtLicenseNo, *txtDoctorSpecialization, *txtServiceCharges, *txtChannelingCharges,
        *txtReferringCharges;
    QComboBox *cboGender, *cboDoctorCategory, *cboAppointmentDuration;
    QDateEdit *dtpDateOfBirth;
    QPlainTextEdit *txtAddress;
    QPushButton *cmdSpecializationWizard, *cmdLaunchDocSearch, *cmdSetUpDocSchedule;
    QLabel *picInvalidDataMsg, *picInvalidKeypressMsg, *picInvalidKeyMsg;

    void clearAllFields() override;

protected:
    // Watches the date box's calendar popup window, installed by the constructor.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Replaces the base's removal so the visiting times go with the doctor.
    void removeRecord(Recordset &rs) override;

private:
    void declareChecks();
    void openSpecializations();
    void openVisitingDays();

    // Each pointer turns null when its window is destroyed; the specialization wizard deletes
    // itself on close.
    QPointer<frmDoctorSearchWizard> m_search;
    QPointer<frmDoctorSpecializationWizard> m_specializations;
    QPointer<frmDoctorVisitingDaysWizard> m_visitingDays;
};
