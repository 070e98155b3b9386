#pragma once

#include "common/PickList.h"

// The medicine of an outpatient's treatment being corrected, with its unit price.
class frmMedsSearchMeds : public PickList
{
    Q_OBJECT
public:
    explicit frmMedsSearchMeds(QWidget *caller);
};
