#pragma once

#include "TreatmentEditWindow.h"

class frmInpatientsWizardService;
class frmServicesSearchWizard;

// The services given to inpatients, corrected row by row.
class frmServiceTreatmentsMaintenance : public TreatmentEditWindow
{
    Q_OBJECT
public:
    explicit frmServiceTreatmentsMaintenance(QWidget *parent = nullptr);

private:
    QPointer<frmInpatientsWizardService> m_patientList;
    QPointer<frmServicesSearchWizard> m_subjectList;
};
