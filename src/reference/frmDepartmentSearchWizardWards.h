#pragma once

#include "common/PickList.h"

// Chooses the department of a ward for the wards window.
class frmDepartmentSearchWizardWards : public PickList
{
    Q_OBJECT
public:
    explicit frmDepartmentSearchWizardWards(QWidget *caller);
};
