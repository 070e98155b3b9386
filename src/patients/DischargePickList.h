#pragma once

#include "common/PickList.h"

// The inpatient list of the discharge window, which lets through only a patient it may discharge.
class frmInpatientSearchDischarge : public PickList
{
    Q_OBJECT
public:
    explicit frmInpatientSearchDischarge(QWidget *caller);
};
