#pragma once

#include "common/PickList.h"

// The doctor of the schedule window: every doctor is listed, a "Referring" one is refused.
class frmDoctorSearchWizardSchedule : public PickList
{
    Q_OBJECT
public:
    explicit frmDoctorSearchWizardSchedule(QWidget *caller);

protected:
    bool applyAllowed(const Recordset &rs) override;
};
