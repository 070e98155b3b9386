#pragma once

#include "common/PickList.h"

// Chooses the inpatient whose services are added.
class frmInpatientsSearchAndFind : public PickList
{
    Q_OBJECT
public:
    explicit frmInpatientsSearchAndFind(QWidget *caller);
};
