#pragma once

#include "common/PickList.h"

// The inpatient whose medicine treatment is being corrected.
class frmInpatientsWizardMedicals : public PickList
{
    Q_OBJECT
public:
    explicit frmInpatientsWizardMedicals(QWidget *caller);
};
