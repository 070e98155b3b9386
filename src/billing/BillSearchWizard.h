#pragma once

#include "common/PatientCriteria.h"
#include "common/PickList.h"

// A bill's pick-list: "&Apply" hands the picked patient to the bill window, which computes the
// bill; the list stays open when the bill window refuses the patient.
class BillSearchWizard : public PickList
{
    Q_OBJECT
protected:
    BillSearchWizard(QWidget *caller, Setup setup);
    bool applyAllowed(const Recordset &rs) override;
    void applyRow(const Recordset &rs, QWidget *caller) override;
};
