#pragma once

#include "common/PickList.h"

#include <functional>

// Chooses a ward of a department, read from `department` each time the wards are opened.
class frmWardSearchWizard : public PickList
{
    Q_OBJECT
public:
    explicit frmWardSearchWizard(QWidget *caller, std::function<QString()> department = {});
};
