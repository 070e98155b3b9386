#pragma once

#include "TreatmentEditWindow.h"

class frmOPTSearchTreatments;
class frmSearchServicesWizard;

// The services given to outpatients, corrected row by row.
class frmServiceTreatmentsOut : public TreatmentEditWindow
{
    Q_OBJECT
public:
    explicit frmServiceTreatmentsOut(QWidget *parent = nullptr);

private:
    QPointer<frmOPTSearchTreatments> m_patientList;
    QPointer<frmSearchServicesWizard> m_subjectList;
};
