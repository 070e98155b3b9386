#pragma once

#include "common/PickList.h"

// The outpatient whose service treatment is being corrected.
class frmOPTSearchTreatments : public PickList
{
    Q_OBJECT
public:
    explicit frmOPTSearchTreatments(QWidget *caller);
};
