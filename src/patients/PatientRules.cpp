#include "PatientRules.h"

#include <array>

namespace {
const QString dash = QStringLiteral("-");
const QString corporate = QStringLiteral("Corporate");

constexpr std::array fieldChecks{PatientFieldCheck::NicLength, PatientFieldCheck::HomePhoneLength,
                                 PatientFieldCheck::MobPhoneLength,
                                 PatientFieldCheck::OccupationLength};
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
    return accountType == corporate;
}

CompanyColumns companyColumns(const QString &accountType, const QString &id, const QString &name)
{
    if (!companyControlsEnabled(accountType))
        return {dash, dash};
    return {id.isEmpty() ? dash : id, name.isEmpty() ? dash : name};
}

bool bothPhonesMissing(const QString &phoneHome, const QString &phoneMob)
{
    return phoneHome == dash && phoneMob == dash;
}

std::span<const PatientFieldCheck> patientFieldChecks()
{
    return fieldChecks;
}

bool fieldCheckTests(PatientFieldCheck check, const PatientFieldValues &values)
{
    switch (check) {
    case PatientFieldCheck::NicLength:
        return values.nicNumber != dash;
    case PatientFieldCheck::HomePhoneLength:
        return values.phoneHome != dash;
    case PatientFieldCheck::MobPhoneLength:
        return values.phoneMob != dash;
    case PatientFieldCheck::OccupationLength:
        return true;
    }
    return true;
}

bool fieldCheckPasses(PatientFieldCheck check, const PatientFieldValues &values)
{
    if (!fieldCheckTests(check, values))
        return true;
    switch (check) {
    case PatientFieldCheck::NicLength:
        return values.nicNumber.size() == 10;
    case PatientFieldCheck::HomePhoneLength:
        return values.phoneHome.size() <= 15;
    case PatientFieldCheck::MobPhoneLength:
        return values.phoneMob.size() <= 15;
    case PatientFieldCheck::OccupationLength:
        return values.occupation.size() <= 30;
    }
    return true;
}

PatientCheckText fieldCheckText(PatientFieldCheck check)
{
    switch (check) {
    case PatientFieldCheck::NicLength:
        return nicLengthText;
    case PatientFieldCheck::HomePhoneLength:
        return homePhoneLengthText;
    case PatientFieldCheck::MobPhoneLength:
        return mobPhoneLengthText;
    case PatientFieldCheck::OccupationLength:
        return {"Error! The Patient Occupation Textfield Cannot Consist Of More Than 30 Characters",
                "Error In Patient Occupation!"};
    }
    return {"", ""};
}
