#pragma once

#include "Texts.h"

#include <QString>

// One row of a window's table of pure rules over the values read from its boxes: adding a rule is
// adding a row. Kept free of widgets so that the rules are tested without a window.
template <typename Values> struct RuleRow
{
    // The value the rule is about, and so the box the window reads it from and colours.
    QString Values::*box = nullptr;
    bool (*passes)(const QString &) = nullptr; // asked only where the rule tests its box
    bool (*tests)(const QString &) = nullptr;  // whether it looks at its box at all; null: always
    CheckText text = {"", ""};

    bool testsBox(const Values &values) const { return !tests || tests(values.*box); }
    bool holds(const Values &values) const { return !testsBox(values) || passes(values.*box); }
};

// The usual `tests`: a box left "-" is not tested and keeps its colour.
inline bool boxGiven(const QString &text)
{
    return text != QLatin1String("-");
}

// The tests of the field rules people and doctors share (their texts are in Texts.h).
inline bool nicNumberFits(const QString &text)
{
    return text.size() == 10;
}
inline bool phoneNumberFits(const QString &text)
{
    return text.size() <= 15;
}
