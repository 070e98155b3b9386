/*
 * Holds the doctor category rules and the doctors window's field checks as constant data. A
 * category's position in doctorCategories is its enum value, so categoryNamed turns text into a
 * position and categoryAt turns that into a category. enabledFor and compulsoryFor map a category
 * to the charge controls it turns on and the charges it demands. The Save and Update rules are
 * fixed arrays handed out as spans.
 */
#include "DoctorRules.h"

#include <array>

namespace {

using Values = DoctorCheckValues;

// Because the limit is a template argument, each instance is a plain function a constexpr rule can
// hold, e.g. "2500" passes chargeWithin<3000> and "3500" fails it.
template <qint64 limit> bool chargeWithin(const QString &text)
{
    return chargeValue(text) <= limit;
}

constexpr DoctorRule nicNumberRule{
    .box = &Values::nicNumber, .passes = nicNumberFits, .tests = boxGiven, .text = nicLengthText};
// Unlike every other rule here, homePhoneRule sets no .tests.
constexpr DoctorRule homePhoneRule{
    .box = &Values::homePhone, .passes = phoneNumberFits, .text = homePhoneLengthText};
constexpr DoctorRule mobPhoneRule{.box = &Values::mobPhone,
                                  .passes = phoneNumberFits,
                                  .tests = boxGiven,
                                  .text = mobPhoneLengthText};
constexpr DoctorRule channelingRule{
    .box = &Values::channelingCharges,
    .passes = chargeWithin<3000>,
    .tests = boxGiven,
    .text = {"Error! Channeling Charges Cannot Be Greater Than 3000!",
             "Error In Channeling Charges!"}};
constexpr DoctorRule referringRule{.box = &Values::referringCharges,
                                   .passes = chargeWithin<1000>,
                                   .tests = boxGiven,
                                   .text = {"Error! Referring Charges Cannot Be Greater Than 1000!",
                                            "Error In Referring Charges!"}};

// Save runs only the NIC rule and the two charge rules, while Update also runs both phone rules
// between the NIC and the charges.
constexpr std::array saveOrder{nicNumberRule, channelingRule, referringRule};
constexpr std::array updateOrder{nicNumberRule, homePhoneRule, mobPhoneRule, channelingRule,
                                 referringRule};

} // namespace

const QStringList doctorCategories{"Permanent", "Visiting", "Referring"};
const QStringList doctorGenders{"Male", "Female"};
const QStringList appointmentDurations{"10", "15", "20", "30", "45", "60"};

DoctorCategory categoryAt(int position)
{
    // Any position out of range, including the -1 a failed indexOf gives, yields None; e.g. 1
    // yields Visiting and 3 yields None.
    return position >= 0 && position < doctorCategories.size() ? DoctorCategory(position)
                                                               : DoctorCategory::None;
}

DoctorCategory categoryNamed(const QString &text)
{
    return categoryAt(int(doctorCategories.indexOf(text)));
}

CategoryControls enabledFor(DoctorCategory category)
{
    // Referring turns off service, channeling and duration but keeps referring charges. Permanent
    // keeps all but referring charges and the visiting-days button. Visiting enables all five, and
    // only Visiting enables the button.
    const bool referring = category == DoctorCategory::Referring;
    return {.serviceCharges = !referring,
            .channelingCharges = !referring,
            .appointmentDuration = !referring,
            .referringCharges = category != DoctorCategory::Permanent,
            .visitingDaysButton = category == DoctorCategory::Visiting};
}

DemandedCharges compulsoryFor(DoctorCategory category)
{
    switch (category) {
    case DoctorCategory::Permanent:
        // The flags follow the struct's order of service, channeling, duration and referring, so a
        // permanent doctor must give the first three.
        return {true, true, true, false};
    case DoctorCategory::Visiting:
        return {true, false, false, false};
    case DoctorCategory::Referring:
        return {false, false, false, true};
    case DoctorCategory::None:
        break;
    }
    // None, and any value outside the enum, demands nothing.
    return {false, false, false, false};
}

qint64 chargeValue(const QString &text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(' '))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // The cap keeps value * 10 from overflowing qint64. E.g. "1 500x" reads 1500, "x12" reads
        // 0 and "" reads 0.
        if (value > 1'000'000'000'000LL)
            break; // far past every limit already
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

std::span<const DoctorRule> saveRules()
{
    return saveOrder;
}

std::span<const DoctorRule> updateRules()
{
    return updateOrder;
}
