#pragma once

#include "BillComputation.h"
#include "OverallBillWindow.h"

#include <QPointer>

class frmInpatientSearchBilling;

// The overall bill of an inpatient's admission, computed when a patient is applied in its list.
class frmIPDOverallBilling : public OverallBillWindow
{
    Q_OBJECT
public:
    explicit frmIPDOverallBilling(QWidget *parent = nullptr);

    QLineEdit *txtAdmissionID, *txtDepartmentID, *txtDepartmentName, *txtWardNo, *txtRoomID,
        *txtAssignedDoctorID, *txtNoOfDays;
    QDateEdit *dtpAdmissionDate, *dtpTodaysDate;
    QLineEdit *txtDoctorsCharges, *txtMedicalTreatmentCharges, *txtServiceTreatmentCharges,
        *txtRoomCharges, *txtHospitalCharges;

protected:
    std::optional<bill::Refusal> computeFor(const Database &db,
                                            const bill::PatientPick &patient) override;
    void showBill() override;
    QLineEdit *requiredBox() const override { return txtAdmissionID; }
    BillRow billRow() const override;
    bool printBill(const SavedRow &row) override;
    void handOver() override;

private:
    void showList();

    QPointer<frmInpatientSearchBilling> m_list;
    std::optional<bill::ComputedInpatientBill> m_bill;
    // The window's state, which its bar follows: the dates are free for the next computation
    // while the list is up, and otherwise held to the bill shown.
    QProperty<bool> m_listUp{false};
    QProperty<bool> m_billComputed{false}; // m_bill holds a bill
};
