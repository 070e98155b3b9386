#pragma once

#include "common/PickList.h"

// The inpatient whose service treatment is being corrected.
class frmInpatientsWizardService : public PickList
{
    Q_OBJECT
public:
    explicit frmInpatientsWizardService(QWidget *caller);
};
