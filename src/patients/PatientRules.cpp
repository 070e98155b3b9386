/*
 * Holds the lists, texts and field rules that the two registration windows share, together with
 * the functions that test them.
 */
#include "PatientRules.h"

#include <array>

namespace {
// bothPhonesMissing compares the phones against this exact text.
const QString dash = QStringLiteral("-");
// Shared by accountTypes and companyControlsEnabled, so the list item and the test always agree.
const QString corporate = QStringLiteral("Corporate");

using Values = PatientFieldValues;

// Defined once, so the full list and the NIC-only list hold the same rule.
constexpr PatientFieldRule nicNumberRule{
    .box = &Values::nicNumber, .passes = nicNumberFits, .tests = boxGiven, .text = nicLengthText};

// Run in this order: NIC number, home phone, mobile phone, occupation.
constexpr std::array fieldRules{
    nicNumberRule,
    PatientFieldRule{.box = &Values::phoneHome,
                     .passes = phoneNumberFits,
                     .tests = boxGiven,
                     .text = homePhoneLengthText},
    PatientFieldRule{.box = &Values::phoneMob,
                     .passes = phoneNumberFits,
                     .tests = boxGiven,
                     .text = mobPhoneLengthText},
    PatientFieldRule{
        .box = &Values::occupation,
        .passes = [](const QString &text) { return text.size() <= 30; },
        .text =
            {"Error! The Patient Occupation Textfield Cannot Consist Of More Than 30 Characters",
             "Error In Patient Occupation!"}},
};
constexpr std::array nicNumberOnly{nicNumberRule};
} // namespace

const QStringList patientGenders{QStringLiteral("Male"), QStringLiteral("Female")};
const QStringList civilStatuses{QStringLiteral("Married"), QStringLiteral("Unmarried")};
const QStringList accountTypes{corporate, QStringLiteral("Individual")};
const QStringList patientStatuses{QStringLiteral("Death"), QStringLiteral("Accident"),
                                  QStringLiteral("Crime"), QStringLiteral("Emergency"),
                                  QStringLiteral("Ailment")};
const QString listPrompt = QStringLiteral("----------SELECT-----------");

const PatientCheckText phonesText{
    "Error! Both Phone Number Textfields Cannot Be Empty! At Least One Has To Be Provided!",
    "Error In Phone Numbers!"};

bool companyControlsEnabled(const QString &accountType)
{
    // An exact, case-sensitive match: any other text, empty included, closes the company controls.
    return accountType == corporate;
}

bool bothPhonesMissing(const QString &phoneHome, const QString &phoneMob)
{
    // Both must be exactly the dash; an empty box does not count as missing here.
    return phoneHome == dash && phoneMob == dash;
}

std::span<const PatientFieldRule> patientFieldRules()
{
    return fieldRules;
}

std::span<const PatientFieldRule> nicNumberRules()
{
    return nicNumberOnly;
}
