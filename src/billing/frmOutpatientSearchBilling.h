#pragma once

#include "common/PatientCriteria.h"
#include "common/PickList.h"

// Picks the outpatient whose overall bill is computed.
class frmOutpatientSearchBilling : public PickList
{
    Q_OBJECT
public:
    explicit frmOutpatientSearchBilling(QWidget *caller);
};
