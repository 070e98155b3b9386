#pragma once

#include "common/PickList.h"

// Chooses the medicine given to an inpatient.
class frmSearchMedsWizard : public PickList
{
    Q_OBJECT
public:
    explicit frmSearchMedsWizard(QWidget *caller);
};
