#pragma once

#include "common/PickList.h"

// Chooses the outpatient whose services are added.
class frmOutpatientsSearchAndFind : public PickList
{
    Q_OBJECT
public:
    explicit frmOutpatientsSearchAndFind(QWidget *caller);
};
