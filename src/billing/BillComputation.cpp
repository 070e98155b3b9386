/*
 * Reads each figure a bill needs from the database, checks it, and turns each failure into a
 * Refusal carrying message text and a title. computeInpatientBillFor and computeOutpatientBillFor
 * each hold one ReadTransaction for all their reads. They pass the checked figures to the
 * arithmetic of BillArithmetic and catch FigureTooLarge as a refusal. They then refuse any figure
 * whose storage text would not give it back exactly. billAsStored re-reads a bill handed over to
 * payment, so payment sees its settlement and paid-so-far as they stand stored now.
 */
#include "BillComputation.h"

#include "common/Messages.h"
#include "data/Values.h"

#include <stdexcept>

namespace bill {

namespace {

const QString invalidFigureTitle = QStringLiteral("Invalid Figure!");

// Builds the text from the caption, so "The Room Cost Of This Patient's Room" gives "Error! The
// Room Cost Of This Patient's Room Is Not A Number!", always under the same title.
Refusal notANumber(const QString &what)
{
    return {QStringLiteral("Error! ") + what + QStringLiteral(" Is Not A Number!"),
            invalidFigureTitle};
}

// The company discount of a "Corporate" patient (exact text), none for any other account type.
std::variant<std::optional<Money>, Refusal> discountOf(const Database &db, const PatientPick &p)
{
    // A patient that is not corporate gets an empty optional, which the arithmetic treats as no
    // discount; no company is read for it.
    if (p.accountType != QLatin1String("Corporate"))
        return std::optional<Money>();
    const auto stored = companyDiscount(db, p.companyID);
    if (!stored)
        return Refusal{
            QStringLiteral("Error! The Company Of This Corporate Patient Cannot Be Found!"),
            QStringLiteral("Company Not Found!")};
    // A stored discount must both read as Money and lie within 0 to 100 before it is returned.
    const auto percent = Money::fromText(*stored);
    if (!percent)
        return notANumber(QStringLiteral("The Company's Discount Allowed"));
    if (!discountInRange(*percent))
        return Refusal{QStringLiteral("Error! The Discount Allowed Must Be Between 0 And 100!"),
                       QStringLiteral("Invalid Discount!")};
    return std::optional<Money>(*percent);
}

std::variant<Money, Refusal> doctorCharge(const Database &db, const QString &doctorID,
                                          QString *shown = nullptr)
{
    const auto stored = doctorServiceCharges(db, doctorID);
    if (!stored)
        return Refusal{
            QStringLiteral("Error! The Assigned Doctor Of This Patient Cannot Be Found!"),
            QStringLiteral("Doctor Not Found!")};
    const auto charge = Money::fromText(*stored);
    if (!charge)
        return notANumber(QStringLiteral("The Assigned Doctor's Service Charge"));
    // shown is filled only when the charge reads; a stored "-" stays "-" on screen, and any other
    // text is shown in Money's display form.
    if (shown)
        *shown =
            stored->trimmed() == QLatin1String("-") ? QStringLiteral("-") : charge->toDisplay();
    return *charge;
}

Refusal tooLarge(const QString &figure)
{
    return {tooLargeText(figure), invalidFigureTitle};
}

// A bill is saved only with figures the database gives back as they were computed.
std::optional<Refusal> inexactFigure(std::initializer_list<std::pair<QString, Money>> figures)
{
    // The first figure that does not survive the round trip through its storage text refuses the
    // whole bill, naming that figure.
    for (const auto &[name, value] : figures)
        if (!storesExactly(value.toStorage()))
            return Refusal{notStoredExactlyText(name), invalidFigureTitle};
    return std::nullopt;
}

} // namespace

Refusal settledRefusal()
{
    return {QStringLiteral("This Patient Has Already Settled All Payments!"),
            QStringLiteral("Bill Settled In Full!")};
}

Refusal outpatientSettledRefusal()
{
    return {QStringLiteral("This Patient Has Already Settled The Bill!"),
            QStringLiteral("Bill Already Settled!")};
}

StoredBill billAsStored(const Database &db, PaymentHandOver h)
{
    // An empty admissionID marks an outpatient hand-over: only the paid flag is refreshed, and a
    // paid one comes back with a refusal.
    if (h.admissionID.isEmpty()) {
        h.paid = outpatientPaid(db, h.patientID);
        return {h, h.paid ? std::optional(outpatientSettledRefusal()) : std::nullopt};
    }
    const AdmissionPayments stored = admissionPayments(db, h.patientID, h.admissionID);
    if (stored.paid) {
        // Settled: the whole payable paid, nothing owing, whatever was handed over.
        h = withPaidSoFar(h, h.totalPayable);
        h.paid = true;
        return {h, settledRefusal()};
    }
    // The amounts paid so far are summed from their stored texts; if any one does not read, the
    // refusal keeps the figures as handed over.
    const auto paidSoFar = sumFigures(stored.amountsPaid, QStringLiteral("Total Paid So Far"));
    if (!paidSoFar)
        return {h, notANumber(QStringLiteral("An Amount Paid For This Admission"))};
    return {withPaidSoFar(h, *paidSoFar), std::nullopt};
}

std::variant<ComputedInpatientBill, Refusal>
computeInpatientBillFor(const Database &db, const PatientPick &patient, const QDate &billingDate)
{
    // Every figure of the bill from one state of the file, under one read lock.
    const ReadTransaction reads(db);
    // Refusals come in a fixed order (no open admission, already paid, discount, admission date,
    // billing date, doctor, treatments, room), and the first that fails is the one shown.
    const auto admission = findOpenAdmission(db, patient.patientID);
    if (!admission)
        return Refusal{QStringLiteral("Error! This Patient Has No Open Admission To Bill!"),
                       QStringLiteral("No Admission Found!")};
    if (admissionPaid(db, patient.patientID, admission->admissionID))
        return settledRefusal();

    const auto discount = discountOf(db, patient);
    if (const auto *r = std::get_if<Refusal>(&discount))
        return *r;

    // Only the first ten characters are parsed, so a stored date followed by a time part still
    // reads as an ISO date.
    const QDate admitted = QDate::fromString(admission->admissionDate.left(10), Qt::ISODate);
    if (!admitted.isValid())
        return Refusal{QStringLiteral("Error! The Admission Date Of This Patient Is Not A Date!"),
                       QStringLiteral("Invalid Admission Date!")};
    const auto days = lengthOfStay(admitted, billingDate);
    if (!days)
        return Refusal{
            QStringLiteral("Error! The Billing Date Cannot Be Before The Admission Date!"),
            QStringLiteral("Invalid Billing Date!")};

    const auto doctor = doctorCharge(db, admission->assignedDoctorID);
    if (const auto *r = std::get_if<Refusal>(&doctor))
        return *r;

    const QStringList medicines = medicalTreatmentTotals(db, patient.patientID, admitted);
    const QStringList services = serviceTreatmentCharges(db, patient.patientID, admitted);
    // Either list being empty refuses with closeBill set, so the bill window closes as well.
    if (medicines.isEmpty() || services.isEmpty())
        return Refusal{
            QStringLiteral("You Cannot Continue Because You Have Not Added Either Medical "
                           "Treatments Or Medical Services For This Patient!"),
            QStringLiteral("Patient Records Missing!"), true};
    const auto cost = roomCost(db, admission->roomID);
    if (!cost)
        return Refusal{
            QStringLiteral("Error! The Room Of This Patient's Admission Cannot Be Found!"),
            QStringLiteral("Room Not Found!")};

    // Parsing and arithmetic sit inside the try, so any figure that does not fit, whether a
    // partial sum or a bill figure, becomes a refusal naming it.
    try {
        const auto medical =
            sumFigures(medicines, QStringLiteral("Medical Treatment Charges Total"));
        if (!medical)
            return notANumber(QStringLiteral("A Medical Treatment Total Of This Admission"));
        const auto service =
            sumFigures(services, QStringLiteral("Service Treatment Charges Total"));
        if (!service)
            return notANumber(QStringLiteral("A Service Treatment Charge Of This Admission"));
        const auto room = Money::fromText(*cost);
        if (!room)
            return notANumber(QStringLiteral("The Room Cost Of This Patient's Room"));
        // days is at least 1 here, because lengthOfStay has already refused a billing date before
        // the admission.
        const InpatientBill figures =
            computeInpatientBill({.days = *days,
                                  .doctorPerDay = std::get<Money>(doctor),
                                  .roomPerDay = *room,
                                  .medicalTreatments = *medical,
                                  .serviceTreatments = *service,
                                  .discountPercent = std::get<std::optional<Money>>(discount)});
        // Each money figure saved with the bill is checked under its caption, and the first
        // inexact one refuses.
        if (auto r =
                inexactFigure({{QStringLiteral("Doctor's Charges Total"), figures.doctors},
                               {QStringLiteral("Medical Treatment Charges Total"), figures.medical},
                               {QStringLiteral("Service Treatment Charges Total"), figures.service},
                               {QStringLiteral("Room Charges Total"), figures.room},
                               {QStringLiteral("Total"), figures.total},
                               {QStringLiteral("Tax"), figures.tax},
                               {QStringLiteral("Nett Total"), figures.net}}))
            return *r;
        // The admission, both dates and the figures go back together, so the window can show and
        // save the bill without reading again.
        return ComputedInpatientBill{*admission, admitted, billingDate, figures};
    } catch (const FigureTooLarge &e) {
        return tooLarge(e.figure());
    }
}

std::variant<ComputedOutpatientBill, Refusal> computeOutpatientBillFor(const Database &db,
                                                                       const PatientPick &patient)
{
    // The outpatient bill takes the doctor from the picked patient rather than from an admission,
    // and charges that doctor once.
    const ReadTransaction reads(db);
    const auto discount = discountOf(db, patient);
    if (const auto *r = std::get_if<Refusal>(&discount))
        return *r;
    QString shown;
    // shown keeps the doctor's charge as the box is to display it.
    const auto doctor = doctorCharge(db, patient.assignedDoctorID, &shown);
    if (const auto *r = std::get_if<Refusal>(&doctor))
        return *r;
    try {
        const OutpatientBill figures = computeOutpatientBill(
            std::get<Money>(doctor), std::get<std::optional<Money>>(discount));
        // Only the total, the tax and the net are checked for exact storage.
        if (auto r = inexactFigure({{QStringLiteral("Total"), figures.total},
                                    {QStringLiteral("Tax"), figures.tax},
                                    {QStringLiteral("Nett Total"), figures.net}}))
            return *r;
        return ComputedOutpatientBill{shown, figures};
    } catch (const FigureTooLarge &e) {
        return tooLarge(e.figure());
    }
}

} // namespace bill
