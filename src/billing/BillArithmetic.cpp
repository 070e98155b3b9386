/*
 * Computes the inpatient and outpatient bills from exact Money values. Each derived figure is
 * built inside namedFigure under the caption it carries, so a figure that does not fit is reported
 * by that caption. Both bills end by passing their total and tax through netTotal. lengthOfStay
 * and discountInRange are the checks a caller applies to dates and discounts before any bill is
 * computed.
 */
#include "BillArithmetic.h"

namespace bill {

namespace {
// Captions shared by both bills, so the same figure is named alike whichever bill overflows.
const QString doctorsFigure = QStringLiteral("Doctor's Charges Total");
const QString totalFigure = QStringLiteral("Total");
const QString taxFigure = QStringLiteral("Tax");
} // namespace

std::optional<qint64> lengthOfStay(const QDate &admitted, const QDate &billed)
{
    if (!admitted.isValid() || !billed.isValid() || billed < admitted)
        return std::nullopt;
    // daysTo leaves out the first day, so adding one counts both ends: admitted and billed on the
    // same date gives 1, admitted on the 1st and billed on the 3rd gives 3.
    return admitted.daysTo(billed) + 1;
}

bool discountInRange(Money percent)
{
    // Both bounds are inclusive, so 0 and 100 both pass.
    return percent >= Money() && percent <= Money::fromInt(100);
}

Money netTotal(Money total, Money tax, std::optional<Money> discountPercent)
{
    return namedFigure(QStringLiteral("Nett Total"), [&] {
        const Money gross = total + tax;
        // The discount comes off total plus tax, not off the total alone: total 2000, tax 300 and
        // a 10 percent discount give 2300 less 230, which is 2070.
        return discountPercent ? gross - gross.percentOf(*discountPercent) : gross;
    });
}

Money totalPayable(Money net)
{
    // Floor rather than rounding: a net of 2070.85 is payable as 2070.
    return net.floor();
}

std::optional<Money> sumFigures(const QStringList &figures, const QString &what)
{
    Money sum;
    for (const QString &f : figures) {
        const auto m = Money::fromText(f);
        if (!m)
            return std::nullopt;
        // Each partial sum is named, so an overflow partway through is reported as `what`; the
        // first unreadable figure ends the loop with nothing.
        sum = namedFigure(what, [&] { return sum + *m; });
    }
    return sum;
}

InpatientBill computeInpatientBill(const InpatientCharges &c)
{
    InpatientBill b;
    b.days = c.days;
    // Per-day charges scale by the whole stay, both end days counted.
    b.doctors = namedFigure(doctorsFigure, [&] { return c.doctorPerDay * c.days; });
    b.medical = c.medicalTreatments;
    b.service = c.serviceTreatments;
    b.room =
        namedFigure(QStringLiteral("Room Charges Total"), [&] { return c.roomPerDay * c.days; });
    b.hospital = namedFigure(QStringLiteral("Hospital Charges Total"),
                             [&] { return hospitalChargePerDay * c.days; });
    // The medical and service totals are added as given, not multiplied by the days.
    b.total = namedFigure(totalFigure,
                          [&] { return b.doctors + b.medical + b.service + b.room + b.hospital; });
    // Tax is taken on the total only, before any discount.
    b.tax = namedFigure(taxFigure, [&] { return b.total.times(taxRate); });
    b.discountPercent = c.discountPercent;
    b.net = netTotal(b.total, b.tax, c.discountPercent);
    return b;
}

OutpatientBill computeOutpatientBill(Money doctorCharge, std::optional<Money> discountPercent)
{
    OutpatientBill b;
    b.doctors = doctorCharge;
    b.hospital = outpatientHospitalCharge;
    b.total = namedFigure(totalFigure, [&] { return b.doctors + b.hospital; });
    b.tax = namedFigure(taxFigure, [&] { return b.total.times(taxRate); });
    b.discountPercent = discountPercent;
    b.net = netTotal(b.total, b.tax, discountPercent);
    return b;
}

} // namespace bill
