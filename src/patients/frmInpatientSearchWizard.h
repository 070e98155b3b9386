#pragma once

#include "PatientSearchWizard.h"

// Finds a registered inpatient and loads the whole record into the Step 1 window.
class frmInpatientSearchWizard : public PatientSearchWizard
{
    Q_OBJECT
public:
    explicit frmInpatientSearchWizard(QWidget *caller);
};
