#pragma once

#include "common/PickList.h"
#include "data/Billing.h"

#include <optional>

// Brings a patient into the discharge window: only a patient whose admission has been paid for.
class frmInpatientSearchDischarge : public PickList
{
    Q_OBJECT
public:
    explicit frmInpatientSearchDischarge(QWidget *caller);

protected:
    bool applyAllowed(const Recordset &rs) override;
    void applyRow(const Recordset &rs, QWidget *caller) override;

private:
    std::optional<OpenAdmission>
        m_admission; // the one the last accepted patient is discharged from
};
