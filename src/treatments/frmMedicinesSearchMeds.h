#pragma once

#include "common/PickList.h"

// The medicine of an inpatient's treatment being corrected, with its unit price.
class frmMedicinesSearchMeds : public PickList
{
    Q_OBJECT
public:
    explicit frmMedicinesSearchMeds(QWidget *caller);
};
