#pragma once

#include "common/PickList.h"

// Chooses the outpatient whose medicines are added.
class frmOutpatientSearchMeds : public PickList
{
    Q_OBJECT
public:
    explicit frmOutpatientSearchMeds(QWidget *caller);
};
