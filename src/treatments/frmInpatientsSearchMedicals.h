#pragma once

#include "common/PickList.h"

// Chooses the inpatient whose medicines are added.
class frmInpatientsSearchMedicals : public PickList
{
    Q_OBJECT
public:
    explicit frmInpatientsSearchMedicals(QWidget *caller);
};
