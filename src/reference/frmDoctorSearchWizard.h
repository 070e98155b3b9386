#pragma once

#include "common/PickList.h"

class frmDoctorsMaintenance;

// What every doctor pick-list shares: its grid and the eight criteria, in list order.
PickList::Setup doctorListSetup(const QString &name, std::function<RecordsetPtr()> open);
// The doctor lists word their search labels "Criteria :" and "Search For :".
void wordDoctorSearchLabels(PickList *list);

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
