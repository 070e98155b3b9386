#pragma once

#include "TreatmentEditWindow.h"

class frmOutpatientsSearchMeds;
class frmMedsSearchMeds;

// The outpatients' medicine treatments, corrected row by row.
class frmMedicalTreatmentsOut : public TreatmentEditWindow
{
    Q_OBJECT
public:
    explicit frmMedicalTreatmentsOut(QWidget *parent = nullptr);

private:
    QPointer<frmOutpatientsSearchMeds> m_patientList;
    QPointer<frmMedsSearchMeds> m_subjectList;
};
