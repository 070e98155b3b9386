#pragma once

#include "common/PickList.h"

// Finds a doctor by one of eight criteria and loads it into the doctors window.
class frmDoctorSearchWizard : public PickList
{
    Q_OBJECT
public:
    explicit frmDoctorSearchWizard(QWidget *caller);
};
