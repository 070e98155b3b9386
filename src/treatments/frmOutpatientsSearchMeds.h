#pragma once

#include "common/PickList.h"

// The outpatient whose medicine treatment is being corrected.
class frmOutpatientsSearchMeds : public PickList
{
    Q_OBJECT
public:
    explicit frmOutpatientsSearchMeds(QWidget *caller);
};
