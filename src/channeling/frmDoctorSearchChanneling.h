#pragma once

#include "common/PickList.h"

// The doctor of a booking: every doctor who takes channeling appointments (none "Referring").
class frmDoctorSearchChanneling : public PickList
{
    Q_OBJECT
public:
    explicit frmDoctorSearchChanneling(QWidget *caller);
};
