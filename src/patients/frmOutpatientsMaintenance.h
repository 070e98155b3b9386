#pragma once

#include "PatientForm.h"

#include <QPointer>

class frmAssignedDocWizard;
class frmCompaniesSearchWizard;
class frmOutpatientsSearchWizard;

// The outpatient's registration: the patient form with an assigned doctor. A save leads to no
// further window.
class frmOutpatientsMaintenance : public PatientForm
{
    Q_OBJECT
public:
    explicit frmOutpatientsMaintenance(QWidget *parent = nullptr);

    QLineEdit *txtAssignedDoctorID;
    QPushButton *cmdDoctorSearchWizard;

protected:
    void openPatientSearch() override;

private:
    QPointer<frmOutpatientsSearchWizard> m_search;
    QPointer<frmCompaniesSearchWizard> m_companies;
    QPointer<frmAssignedDocWizard> m_doctors;
};
