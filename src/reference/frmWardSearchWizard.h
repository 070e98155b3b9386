#pragma once

#include "common/PickList.h"

// Chooses a ward of the department shown in the rooms window.
class frmWardSearchWizard : public PickList
{
    Q_OBJECT
public:
    explicit frmWardSearchWizard(QWidget *caller);
};
