#pragma once

#include "common/PickList.h"

// The service of an inpatient's treatment being corrected, with its charge.
class frmServicesSearchWizard : public PickList
{
    Q_OBJECT
public:
    explicit frmServicesSearchWizard(QWidget *caller);
};
