/*
 * Builds the inpatient overall bill on the shared overall-bill window. The constructor lays out
 * the admission and charge boxes. A patient applied in the search list then drives computeFor,
 * which prices the admission up to the today's-date box. showBill fills the boxes from that bill,
 * billRow turns it into stored columns, and handOver passes the totals to an inpatient payment
 * window. Two properties, whether the list is up and whether a bill is computed, decide which date
 * boxes are open. showBill, billRow and handOver read m_bill without checking it.
 */
#include "frmIPDOverallBilling.h"

#include "BillPrinting.h"
#include "PaymentHandOver.h"
#include "common/BoxForm.h"
#include "common/Messages.h"
#include "common/WriteRefused.h"
#include "data/Billing.h"
#include "data/Clock.h"
#include "data/Connection.h"
#include "data/Values.h"
#include "frmIPDCreateBill.h"
#include "frmInpatientSearchBilling.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

frmIPDOverallBilling::frmIPDOverallBilling(QWidget *parent)
    : OverallBillWindow(parent, {.name = QStringLiteral("frmIPDOverallBilling"),
                                 .caption = QStringLiteral("Overall Billing Details"),
                                 .personalHeading = QStringLiteral("Admission Details"),
                                 .table = "Inpatient_Payment_Details",
                                 .idBoxName = QStringLiteral("txtOverallInBillID"),
                                 .wizardName = QStringLiteral("cmdInpatientSearchWizard"),
                                 .wizardTip = QStringLiteral("Click Here to select an Inpatient")})
{
    // P and B choose the panel that each following box joins.
    constexpr auto P = Panel::Personal;
    constexpr auto B = Panel::Billing;
    addPatientBoxes(Qt::AlignLeft);
    txtAdmissionID = addBox(P, QStringLiteral("txtAdmissionID"), QStringLiteral("Admission ID"),
                            Qt::AlignHCenter);
    txtDepartmentID = addBox(P, QStringLiteral("txtDepartmentID"), QStringLiteral("Department ID"));
    txtDepartmentName =
        addBox(P, QStringLiteral("txtDepartmentName"), QStringLiteral("Department Name"));
    txtWardNo = addBox(P, QStringLiteral("txtWardNo"), QStringLiteral("Ward No."));
    txtRoomID = addBox(P, QStringLiteral("txtRoomID"), QStringLiteral("Room ID"));
    dtpAdmissionDate =
        addDateBox(P, QStringLiteral("dtpAdmissionDate"), QStringLiteral("Admission Date"));
    dtpTodaysDate = addDateBox(P, QStringLiteral("dtpTodaysDate"), QStringLiteral("Today's Date"));
    txtAssignedDoctorID =
        addBox(P, QStringLiteral("txtAssignedDoctorID"), QStringLiteral("Assigned Doctor ID"));
    txtNoOfDays = addBox(P, QStringLiteral("txtNoOfDays"), QStringLiteral("Length Of Stay (Days)"));

    txtDoctorsCharges = addBox(B, QStringLiteral("txtDoctorsCharges"),
                               QStringLiteral("Doctor's Charges"), Qt::AlignRight);
    txtMedicalTreatmentCharges =
        addBox(B, QStringLiteral("txtMedicalTreatmentCharges"),
               QStringLiteral("Medical Treatment Charges"), Qt::AlignRight);
    txtServiceTreatmentCharges =
        addBox(B, QStringLiteral("txtServiceTreatmentCharges"),
               QStringLiteral("Service Treatment Charges"), Qt::AlignRight);
    txtRoomCharges =
        addBox(B, QStringLiteral("txtRoomCharges"), QStringLiteral("Room Charges"), Qt::AlignRight);
    txtHospitalCharges = addBox(B, QStringLiteral("txtHospitalCharges"),
                                QStringLiteral("Hospital Charges "), Qt::AlignRight);
    addTotalBoxes(QStringLiteral("Tax"), QStringLiteral("NET TOTAL"));
    form()->addPick(txtPatientID, PickKind::Inpatient);
    form()->addPick(txtAdmissionID, PickKind::Admission);
    // Paid in full since the bill was computed: a settled admission is billed no more.
    form()->checks().addCheck({.decides = [this](const Database &db) {
        // Refuses only when a bill is held and its admission is already paid; with no bill the
        // check passes.
        const bill::Refusal settled = bill::settledRefusal();
        return refusedWhen(
            m_bill && admissionPaid(db, patient().patientID, m_bill->admission.admissionID),
            settled.text, settled.title);
    }});
    finishSetup();

    // The charges and the total read 0 until a bill is shown.
    for (QLineEdit *box :
         {txtDoctorsCharges, txtMedicalTreatmentCharges, txtServiceTreatmentCharges, txtRoomCharges,
          txtHospitalCharges, txtTotal})
        box->setText(QStringLiteral("0"));
    dtpTodaysDate->setDate(currentDate());
    // No admission date until a patient's bill shows one: the box stays empty and shut.
    dtpAdmissionDate->setSpecialValueText(QStringLiteral(" "));
    // At its minimum date the box shows its special value text, a blank, in place of a date.
    dtpAdmissionDate->setDate(dtpAdmissionDate->minimumDate());
    // The next computation reads the dates as they stand then; until it runs, a bill shown
    // keeps the dates it was computed from.
    declareBoxStates([this] {
        // Today's date is open while the list is up or before any bill is computed. The admission
        // date opens only while the list is up over a computed bill. With the list closed and a
        // bill shown, both are shut.
        return ActionStates{{dtpTodaysDate, m_listUp || !m_billComputed},
                            {dtpAdmissionDate, m_listUp && m_billComputed}};
    });
    connect(wizardButton(), &QPushButton::clicked, this, &frmIPDOverallBilling::showList);
}

void frmIPDOverallBilling::showList()
{
    PickList::Chosen chosen = patientChosen();
    // When the list goes, the date boxes return to the shown bill's dates, so edits made while the
    // list was up do not outlast it. With no bill, they stay as typed.
    chosen.gone = [this] {
        m_listUp = false;
        if (!m_bill)
            return;
        dtpAdmissionDate->setDate(m_bill->admissionDate);
        dtpTodaysDate->setDate(m_bill->billingDate);
    };
    showPickList(m_list, this, std::move(chosen));
    // Set after the list is shown, which opens the date boxes according to the declared states.
    m_listUp = true;
}

std::optional<bill::Refusal> frmIPDOverallBilling::computeFor(const Database &db,
                                                              const bill::PatientPick &patient)
{
    // Cleared first, so a refusal leaves no bill and m_billComputed false, which reopens today's
    // date.
    m_bill.reset();
    m_billComputed = false;
    // Prices the admission up to the date in the today's-date box as it stands now.
    auto result = bill::computeInpatientBillFor(db, patient, dtpTodaysDate->date());
    if (const auto *refusal = std::get_if<bill::Refusal>(&result))
        return *refusal;
    m_bill = std::get<bill::ComputedInpatientBill>(std::move(result));
    m_billComputed = true;
    return std::nullopt;
}

void frmIPDOverallBilling::showBill()
{
    const OpenAdmission &a = m_bill->admission;
    const bill::InpatientBill &f = m_bill->figures;
    txtAdmissionID->setText(a.admissionID);
    txtDepartmentID->setText(a.departmentID);
    txtDepartmentName->setText(a.departmentName);
    txtWardNo->setText(a.wardNo);
    txtRoomID->setText(a.roomID);
    txtAssignedDoctorID->setText(a.assignedDoctorID);
    dtpAdmissionDate->setDate(m_bill->admissionDate);
    txtNoOfDays->setText(QString::number(f.days));
    showFigure(txtDoctorsCharges, f.doctors);
    showFigure(txtMedicalTreatmentCharges, f.medical);
    showFigure(txtServiceTreatmentCharges, f.service);
    showFigure(txtRoomCharges, f.room);
    showFigure(txtHospitalCharges, f.hospital);
    showTotals(f);
}

// The admission ID comes first, then the patient columns, the admission details, the dates, the
// length of stay, the five charges in storage form and the totals. Both dates come from the bill,
// not the boxes.
BillRow frmIPDOverallBilling::billRow() const
{
    const bill::InpatientBill &f = m_bill->figures;
    const OpenAdmission &a = m_bill->admission;
    return BillRow{{"AdmissionID", a.admissionID}} + patientColumns() +
           BillRow{
               {"AssignedDoctorID", a.assignedDoctorID},
               {"DepartmentID", a.departmentID},
               {"DepartmentName", a.departmentName},
               {"WardNo", a.wardNo},
               {"RoomID", a.roomID},
               {"AdmissionDate", m_bill->admissionDate},
               {"TodaysDate", m_bill->billingDate},
               {"LengthOfStay", QString::number(f.days)},
               {"DoctorsCharges", f.doctors.toStorage()},
               {"MedicalTreatementCharges", f.medical.toStorage()},
               {"ServiceTreatementCharges", f.service.toStorage()},
               {"RoomCharges", f.room.toStorage()},
               {"HospitalCharges", f.hospital.toStorage()},
           } +
           totalColumns(f);
}

bool frmIPDOverallBilling::printBill(const SavedRow &row)
{
    return printInpatientInvoice(row);
}

// Hands over the total and discount, the admission ID, and the payable derived from the net
// figure. No balance owing is set here.
void frmIPDOverallBilling::handOver()
{
    const bill::InpatientBill &f = m_bill->figures;
    PaymentHandOver h = handOverOf(f.total, f.discountPercent);
    h.admissionID = m_bill->admission.admissionID;
    h.totalPayable = bill::totalPayable(f.net);
    handOverAsStored<frmIPDCreateBill>(h);
}
