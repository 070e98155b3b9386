#pragma once

#include "common/BirthDate.h"
#include "common/RuleRow.h"
#include "common/Texts.h"

#include <QString>
#include <QStringList>
#include <span>

// The rules the inpatient and outpatient registration windows share, as data and plain
// functions, so that both windows and the tests read them from one place.

extern const QStringList patientGenders;  // "Male", "Female"
extern const QStringList civilStatuses;   // "Married", "Unmarried"
extern const QStringList accountTypes;    // "Corporate", "Individual"
extern const QStringList patientStatuses; // of an admission
extern const QString listPrompt;          // what a list with no item chosen shows

// The account-type rule: the company controls are open only to a corporate account.
bool companyControlsEnabled(const QString &accountType);

// The values the field rules read, each from its box.
struct PatientFieldValues
{
    QString nicNumber = {};
    QString phoneHome = {};
    QString phoneMob = {};
    QString occupation = {};
};

using PatientCheckText = CheckText;
using PatientFieldRule = RuleRow<PatientFieldValues>;

// The first check of all: at least one phone is given.
bool bothPhonesMissing(const QString &phoneHome, const QString &phoneMob);
extern const PatientCheckText phonesText;

// The rules of Save and Update that follow the compulsory check, in the order they run.
std::span<const PatientFieldRule> patientFieldRules();
// The NIC number's rule alone (a guardian's window checks no other field).
std::span<const PatientFieldRule> nicNumberRules();
