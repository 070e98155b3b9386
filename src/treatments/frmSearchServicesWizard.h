#pragma once

#include "common/PickList.h"

// The service of an outpatient's treatment being corrected, with its charge.
class frmSearchServicesWizard : public PickList
{
    Q_OBJECT
public:
    explicit frmSearchServicesWizard(QWidget *caller);
};
