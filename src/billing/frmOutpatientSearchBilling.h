#pragma once

#include "BillSearchWizard.h"

// Picks the outpatient whose overall bill is computed.
class frmOutpatientSearchBilling : public BillSearchWizard
{
    Q_OBJECT
public:
    explicit frmOutpatientSearchBilling(QWidget *caller);
};
