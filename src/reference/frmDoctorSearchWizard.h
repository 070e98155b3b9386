#pragma once

#include "common/PickList.h"

class frmDoctorsMaintenance;

// Finds a doctor by one of eight criteria and loads it into the doctors window.
class frmDoctorSearchWizard : public PickList
{
    Q_OBJECT
public:
    explicit frmDoctorSearchWizard(QWidget *caller);

protected:
    void applyRow(const Recordset &rs, QWidget *caller) override;
    void closeButton() override;
};
