#pragma once

#include "common/PickList.h"

// Chooses the medicine given to an outpatient.
class frmMedicinesWizardOut : public PickList
{
    Q_OBJECT
public:
    explicit frmMedicinesWizardOut(QWidget *caller);
};
