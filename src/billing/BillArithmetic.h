#pragma once

#include "data/Money.h"

#include <QDate>
#include <QStringList>
#include <optional>

// The overall bills as values in, values out: every figure is exact (no binary floating point),
// and the payable amount is the floor of the exact net total.
namespace bill {

inline constexpr Money hospitalChargePerDay = Money::fromInt(1000);
inline constexpr Money outpatientHospitalCharge = Money::fromInt(1000);
inline constexpr Money taxRate = Money::fromUnits(150'000); // 0.15

// Calendar days from admission to billing, both counted; nothing when billing comes first.
std::optional<qint64> lengthOfStay(const QDate &admitted, const QDate &billed);

// A company's discount is a percentage; anything outside 0 to 100 is refused.
bool discountInRange(Money percent);

// The net total: total plus tax, less the discount percentage of that when there is one.
Money netTotal(Money total, Money tax, std::optional<Money> discountPercent);

// What the payment window asks for: the net total without its fraction.
Money totalPayable(Money net);

// Adds stored figures ("-" counts as 0); nothing when one of them does not read as a number.
// Throws FigureTooLarge naming the sum as what when it does not fit.
std::optional<Money> sumFigures(const QStringList &figures, const QString &what);

struct InpatientCharges
{
    qint64 days = 0;
    Money doctorPerDay;
    Money roomPerDay;
    Money medicalTreatments;
    Money serviceTreatments;
    std::optional<Money> discountPercent;
};

// What every bill ends with.
struct Totals
{
    Money total, tax, net;
    std::optional<Money> discountPercent;
};

struct InpatientBill : Totals
{
    qint64 days = 0;
    Money doctors, medical, service, room, hospital;
};

// Throws FigureTooLarge naming the figure that does not fit.
InpatientBill computeInpatientBill(const InpatientCharges &charges);

struct OutpatientBill : Totals
{
    Money doctors, hospital;
};

// The doctor's charge once, not per day, and the fixed hospital charge. Throws FigureTooLarge.
OutpatientBill computeOutpatientBill(Money doctorCharge, std::optional<Money> discountPercent);

} // namespace bill
