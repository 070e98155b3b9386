#pragma once

#include "PatientForm.h"

#include <QPointer>

class frmCompanySearchWizard;
class frmInpatientSearchWizard;

// Step 1 of the inpatient road: the patient's registration. A confirmed save hands the new
// patient on to the guardian window.
class frmInpatientsMaintenance : public PatientForm
{
    Q_OBJECT
public:
    explicit frmInpatientsMaintenance(QWidget *parent = nullptr);

    QPushButton *cmdStep1, *cmdStep2, *cmdStep3;

protected:
    void recordStored(Operation op) override;
    void openPatientSearch() override;

private:
    QPointer<frmInpatientSearchWizard> m_search;
    QPointer<frmCompanySearchWizard> m_companies;
};
