/*
 * Builds the outpatient overall bill on the shared overall-bill window. Beside the patient boxes
 * it has only an assigned doctor and two charges, with no dates and no list state. A patient
 * applied in the outpatient list drives computeFor. showBill, billRow and handOver then read
 * m_bill without checking that it holds a bill.
 */
#include "frmOPDOverallBilling.h"

#include "BillPrinting.h"
#include "PaymentHandOver.h"
#include "common/Messages.h"
#include "data/Clock.h"
#include "data/Connection.h"
#include "data/Values.h"
#include "frmOPDCreateBill.h"
#include "frmOutpatientSearchBilling.h"

#include <QLineEdit>
#include <QPushButton>

frmOPDOverallBilling::frmOPDOverallBilling(QWidget *parent)
    : OverallBillWindow(parent,
                        {.name = QStringLiteral("frmOPDOverallBilling"),
                         .caption = QStringLiteral("Overall Patient Billing Details Module"),
                         .personalHeading = QStringLiteral("Personal Details"),
                         .table = "Outpatient_Payment_Details",
                         .idBoxName = QStringLiteral("txtOverallOutBillID"),
                         .wizardName = QStringLiteral("cmdOutpatientSearchWizard"),
                         .wizardTip = QStringLiteral("Click Here to select an Outpatient")})
{
    constexpr auto P = Panel::Personal;
    constexpr auto B = Panel::Billing;
    addPatientBoxes(Qt::AlignHCenter);
    txtAssignedDoctorID =
        addBox(P, QStringLiteral("txtAssignedDoctorID"), QStringLiteral("Assigned Doctor ID"));
    txtDoctorsCharges = addBox(B, QStringLiteral("txtDoctorsCharges"),
                               QStringLiteral("Doctor's Charges"), Qt::AlignRight);
    txtHospitalCharges = addBox(B, QStringLiteral("txtHospitalCharges"),
                                QStringLiteral("Hospital Charges"), Qt::AlignRight);
    addTotalBoxes(QStringLiteral("VAT"), QStringLiteral("NETT TOTAL"));
    form()->addPick(txtPatientID, PickKind::Outpatient);
    finishSetup();
    // The list gets the shared patient-chosen handling as it stands; unlike the inpatient bill,
    // nothing is added for when it goes.
    connect(wizardButton(), &QPushButton::clicked, this,
            [this] { showPickList(m_list, this, patientChosen()); });
}

std::optional<bill::Refusal> frmOPDOverallBilling::computeFor(const Database &db,
                                                              const bill::PatientPick &patient)
{
    // Cleared first, so a refusal leaves no bill behind.
    m_bill.reset();
    auto result = bill::computeOutpatientBillFor(db, patient);
    if (const auto *refusal = std::get_if<bill::Refusal>(&result))
        return *refusal;
    m_bill = std::get<bill::ComputedOutpatientBill>(std::move(result));
    return std::nullopt;
}

void frmOPDOverallBilling::showBill()
{
    const bill::OutpatientBill &f = m_bill->figures;
    txtAssignedDoctorID->setText(patient().assignedDoctorID);
    // The doctor's charges box takes the bill's text as given, while the hospital charges go
    // through showFigure.
    txtDoctorsCharges->setText(m_bill->doctorsCharges);
    showFigure(txtHospitalCharges, f.hospital);
    showTotals(f);
}

BillRow frmOPDOverallBilling::billRow() const
{
    const bill::OutpatientBill &f = m_bill->figures;
    // There are no admission or date columns: the patient columns, the doctor and two charges,
    // then the totals.
    return patientColumns() +
           BillRow{
               {"AssignedDoctorID", patient().assignedDoctorID},
               {"DoctorsCharges", f.doctors.toStorage()},
               {"HospitalCharges", f.hospital.toStorage()},
           } +
           totalColumns(f);
}

bool frmOPDOverallBilling::printBill(const SavedRow &row)
{
    return printOutpatientInvoice(row);
}

void frmOPDOverallBilling::handOver()
{
    // Nothing is paid yet, so the balance owing starts equal to the payable. For example, a
    // payable of 500 hands over a balance owing of 500.
    const Money payable = bill::totalPayable(m_bill->figures.net);
    PaymentHandOver h = handOverOf(m_bill->figures.total, m_bill->figures.discountPercent);
    h.totalPayable = payable;
    h.balanceOwing = payable;
    handOverAsStored<frmOPDCreateBill>(h);
}
