#pragma once

#include "BillArithmetic.h"
#include "PaymentHandOver.h"
#include "data/Billing.h"

#include <QDate>
#include <QString>
#include <variant>

// Gathers what a bill needs from the database and computes it, or says why it cannot.
namespace bill {

// The patient picked in a bill's pick-list.
struct PatientPick
{
    QString patientID = {};
    QString firstName = {};
    QString surname = {};
    QString accountType = {};
    QString companyID = {};
    QString assignedDoctorID = {}; // outpatients only
};

struct Refusal
{
    QString text;
    QString title;
    bool closeBill = false; // the bill window closes too (no treatments)
};

struct ComputedInpatientBill
{
    OpenAdmission admission;
    QDate admissionDate;
    QDate billingDate;
    InpatientBill figures;
};

struct ComputedOutpatientBill
{
    QString doctorsCharges; // as the box shows it: "-" stays "-"
    OutpatientBill figures;
};

std::variant<ComputedInpatientBill, Refusal>
computeInpatientBillFor(const Database &db, const PatientPick &patient, const QDate &billingDate);

std::variant<ComputedOutpatientBill, Refusal> computeOutpatientBillFor(const Database &db,
                                                                       const PatientPick &patient);

// The refusal shown when a patient's bill is already paid.
Refusal settledRefusal();
// The same for an outpatient's one bill (its bill window and its payment window).
Refusal outpatientSettledRefusal();

// A bill handed over to payment, as it stands stored now (an admission's when it names one):
// `paid` once settled, and for an admission what is paid so far and the balance owing. Refused
// when settled, or when an amount paid for the admission is not a number (the figures then are
// those handed over).
struct StoredBill
{
    PaymentHandOver bill;
    std::optional<Refusal> refusal;
};
StoredBill billAsStored(const Database &db, PaymentHandOver handedOver);

} // namespace bill
