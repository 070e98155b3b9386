#pragma once

#include "common/BirthDate.h"
#include "common/RuleRow.h"
#include "common/Texts.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

// What the doctor's category decides, and the doctors window's checks, as data.

enum class DoctorCategory { None = -1, Permanent = 0, Visiting = 1, Referring = 2 };

extern const QStringList doctorCategories; // in list order, so the position is the category
extern const QStringList doctorGenders;
extern const QStringList appointmentDurations; // minutes

DoctorCategory categoryAt(int position);
DoctorCategory categoryNamed(const QString &text);

// The controls a category enables (each with its label). Picking a category and showing a row
// enable the same ones; a channeling or referring charge it turns off holds "-" (the window's
// rules).
struct CategoryControls
{
    bool serviceCharges;
    bool channelingCharges;
    bool appointmentDuration;
    bool referringCharges;
    bool visitingDaysButton;
    bool operator==(const CategoryControls &) const = default;
};
CategoryControls enabledFor(DoctorCategory category);

// The charges the compulsory check demands: a charge box is missing while it holds "-", the
// duration while nothing is chosen.
struct DemandedCharges
{
    bool serviceCharges;
    bool channelingCharges;
    bool appointmentDuration;
    bool referringCharges;
    bool operator==(const DemandedCharges &) const = default;
};
DemandedCharges compulsoryFor(DoctorCategory category);

// A charge as its limit reads it: the leading digits with blanks skipped; no digits reads 0.
qint64 chargeValue(const QString &text);

// The values the field rules read, each from its box.
struct DoctorCheckValues
{
    QString nicNumber = {};
    QString homePhone = {};
    QString mobPhone = {};
    QString channelingCharges = {};
    QString referringCharges = {};
};

using DoctorRule = RuleRow<DoctorCheckValues>;

// The field rules of Save and Update, in the order each runs them.
std::span<const DoctorRule> saveRules();   // these also colour the box they test
std::span<const DoctorRule> updateRules(); // these colour nothing
