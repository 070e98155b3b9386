#pragma once

#include "BillSearchWizard.h"

// Picks the inpatient whose overall bill is computed.
class frmInpatientSearchBilling : public BillSearchWizard
{
    Q_OBJECT
public:
    explicit frmInpatientSearchBilling(QWidget *caller);
};
