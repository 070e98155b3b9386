#include "DoctorRules.h"

#include <array>

namespace {

const QString dash = QStringLiteral("-");

constexpr std::array<DoctorCheck, 3> saveOrder{DoctorCheck::NicLength, DoctorCheck::ChannelingLimit,
                                               DoctorCheck::ReferringLimit};
constexpr std::array<DoctorCheck, 5> updateOrder{
    DoctorCheck::NicLength, DoctorCheck::HomePhoneLength, DoctorCheck::MobPhoneLength,
    DoctorCheck::ChannelingLimit, DoctorCheck::ReferringLimit};

} // namespace

const QStringList doctorCategories{"Permanent", "Visiting", "Referring"};
const QStringList doctorGenders{"Male", "Female"};
const QStringList appointmentDurations{"10", "15", "20", "30", "45", "60"};

DoctorCategory categoryAt(int position)
{
    return position >= 0 && position < doctorCategories.size() ? DoctorCategory(position)
                                                               : DoctorCategory::None;
}

DoctorCategory categoryNamed(const QString &text)
{
    return categoryAt(int(doctorCategories.indexOf(text)));
}

CategoryControls enabledFor(DoctorCategory category)
{
    const bool referring = category == DoctorCategory::Referring;
    return {.serviceCharges = !referring,
            .channelingCharges = !referring,
            .appointmentDuration = !referring,
            .referringCharges = category != DoctorCategory::Permanent,
            .visitingDaysButton = category == DoctorCategory::Visiting};
}

BlankedCharges blankedWhenPicked(DoctorCategory category)
{
    return {.channelingCharges = category == DoctorCategory::Referring,
            .referringCharges = category == DoctorCategory::Permanent};
}

BlankedCharges blankedAtUpdate(DoctorCategory category)
{
    return blankedWhenPicked(category);
}

DemandedCharges compulsoryFor(DoctorCategory category)
{
    switch (category) {
    case DoctorCategory::Permanent:
        return {true, true, true, false};
    case DoctorCategory::Visiting:
        return {true, false, false, false};
    case DoctorCategory::Referring:
        return {false, false, false, true};
    case DoctorCategory::None:
        break;
    }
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
        if (value > 1'000'000'000'000LL)
            break; // far past every limit already
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

std::span<const DoctorCheck> saveChecks()
{
    return saveOrder;
}

std::span<const DoctorCheck> updateChecks()
{
    return updateOrder;
}

bool checkPasses(DoctorCheck check, const DoctorCheckValues &v)
{
    switch (check) {
    case DoctorCheck::NicLength:
        return v.nicNumber == dash || v.nicNumber.size() == 10;
    case DoctorCheck::HomePhoneLength:
        return v.homePhone.size() <= 15;
    case DoctorCheck::MobPhoneLength:
        return v.mobPhone == dash || v.mobPhone.size() <= 15;
    case DoctorCheck::ChannelingLimit:
        return v.channelingCharges == dash || chargeValue(v.channelingCharges) <= 3000;
    case DoctorCheck::ReferringLimit:
        return v.referringCharges == dash || chargeValue(v.referringCharges) <= 1000;
    }
    return true;
}

bool checkTests(DoctorCheck check, const DoctorCheckValues &v)
{
    switch (check) {
    case DoctorCheck::NicLength:
        return v.nicNumber != dash;
    case DoctorCheck::HomePhoneLength:
        return true;
    case DoctorCheck::MobPhoneLength:
        return v.mobPhone != dash;
    case DoctorCheck::ChannelingLimit:
        return v.channelingCharges != dash;
    case DoctorCheck::ReferringLimit:
        return v.referringCharges != dash;
    }
    return true;
}

DoctorCheckText checkText(DoctorCheck check)
{
    switch (check) {
    case DoctorCheck::NicLength:
        return nicLengthText;
    case DoctorCheck::HomePhoneLength:
        return homePhoneLengthText;
    case DoctorCheck::MobPhoneLength:
        return mobPhoneLengthText;
    case DoctorCheck::ChannelingLimit:
        return {"Error! Channeling Charges Cannot Be Greater Than 3000!",
                "Error In Channeling Charges!"};
    case DoctorCheck::ReferringLimit:
        return {"Error! Referring Charges Cannot Be Greater Than 1000!",
                "Error In Referring Charges!"};
    }
    return {"", ""};
}
