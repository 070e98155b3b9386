#pragma once

#include "common/PickList.h"

// Chooses the service given to an inpatient.
class frmServicesSearchAndFind : public PickList
{
    Q_OBJECT
public:
    explicit frmServicesSearchAndFind(QWidget *caller);
};
