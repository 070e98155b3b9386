#pragma once

#include "common/PickList.h"

// Chooses the service given to an outpatient.
class frmServicesSearchNFind : public PickList
{
    Q_OBJECT
public:
    explicit frmServicesSearchNFind(QWidget *caller);
};
