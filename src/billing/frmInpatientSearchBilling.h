#pragma once

#include "common/PatientCriteria.h"
#include "common/PickList.h"

// Picks the inpatient whose overall bill is computed.
class frmInpatientSearchBilling : public PickList
{
    Q_OBJECT
public:
    explicit frmInpatientSearchBilling(QWidget *caller);
};
