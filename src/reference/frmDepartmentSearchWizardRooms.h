#pragma once

#include "common/PickList.h"

// Chooses the department of a room for the rooms window, with its room rate as the room's cost.
class frmDepartmentSearchWizardRooms : public PickList
{
    Q_OBJECT
public:
    explicit frmDepartmentSearchWizardRooms(QWidget *caller);
};
