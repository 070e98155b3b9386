/*
 * Declares the inpatients' medicine maintenance window, with guarded pointers to its patient and
 * medicine pick lists.
 */
#pragma once

#include "TreatmentEditWindow.h"

class frmInpatientsWizardMedicals;
class frmMedicinesSearchMeds;

// The inpatients' medicine treatments, corrected row by row.
class frmMedicalTreatmentsMaintenance : public TreatmentEditWindow
{
    Q_OBJECT
public:
    explicit frmMedicalTreatmentsMaintenance(QWidget *parent = nullptr);

private:
    // A QPointer turns null when the list it watches is deleted.
    QPointer<frmInpatientsWizardMedicals> m_patientList;
    QPointer<frmMedicinesSearchMeds> m_subjectList;
};
