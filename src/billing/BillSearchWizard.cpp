#include "BillSearchWizard.h"

#include "OverallBillWindow.h"

BillSearchWizard::BillSearchWizard(QWidget *caller, Setup setup)
    : PickList(caller, std::move(setup))
{
}

bool BillSearchWizard::applyAllowed(const Recordset &rs)
{
    auto *bill = qobject_cast<OverallBillWindow *>(caller());
    if (!bill)
        return true; // the bill window has closed: nothing to fill
    // Only outpatients have an assigned doctor of their own.
    const bool ownDoctor = tableDef(rs.tableName()).columnIndex("AssignedDoctorID") >= 0;
    const bill::PatientPick patient{
        rs.text("PatientID"), rs.text("FirstName"),
        rs.text("Surname"),   rs.text("AccountType"),
        rs.text("CompanyID"), ownDoctor ? rs.text("AssignedDoctorID") : QString()};
    return bill->applyPatient(patient) != OverallBillWindow::Outcome::Refused;
}

void BillSearchWizard::applyRow(const Recordset &, QWidget *)
{
    // The bill window filled its boxes itself.
}
