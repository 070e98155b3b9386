#pragma once

#include "common/PickList.h"

// Chooses the department of a ward for the wards window.
class frmDepartmentSearchWizardWards : public PickList
{
    Q_OBJECT
public:
    explicit frmDepartmentSearchWizardWards(QWidget *caller);
};

// Every department, searched by identifier or name; the department lists differ only in name.
PickList::Setup departmentListSetup(const QString &name);
