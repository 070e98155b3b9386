/*
 * The outpatient overall-bill window, built on OverallBillWindow, whose hooks it overrides.
 * computeFor reports a refusal, or nothing, for a chosen patient, and requiredBox names the
 * patient ID box as the one that must be filled.
 */
#pragma once

#include "BillComputation.h"
#include "OverallBillWindow.h"

#include <QPointer>

class frmOutpatientSearchBilling;

// An outpatient's one overall bill: the doctor's charge, the hospital charge, tax and discount.
class frmOPDOverallBilling : public OverallBillWindow
{
    Q_OBJECT
public:
    explicit frmOPDOverallBilling(QWidget *parent = nullptr);

    QLineEdit *txtAssignedDoctorID;
    QLineEdit *txtDoctorsCharges, *txtHospitalCharges;

protected:
    std::optional<bill::Refusal> computeFor(const Database &db,
                                            const bill::PatientPick &patient) override;
    void showBill() override;
    QLineEdit *requiredBox() const override { return txtPatientID; }
    BillRow billRow() const override;
    bool printBill(const SavedRow &row) override;
    void handOver() override;

private:
    // QPointer turns null once the pick list is deleted, so a closed list is not reached through
    // this member.
    QPointer<frmOutpatientSearchBilling> m_list;
    std::optional<bill::ComputedOutpatientBill> m_bill;
};
