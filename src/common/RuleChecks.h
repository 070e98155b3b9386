#pragma once

#include "BoxForm.h"
#include "Texts.h"

#include <span>

// A table of pure rules (an enum of checks with plain functions over the values of the boxes)
// bound to a window's boxes, so that the rules run as stages of the window's checks.
template <typename Rule, typename Values> struct RuleTable
{
    std::function<Values()> values = {}; // read from the boxes when a rule runs
    bool (*passes)(Rule, const Values &) = nullptr;
    bool (*tests)(Rule, const Values &) = nullptr; // whether the rule looks at its box at all
    CheckText (*text)(Rule) = nullptr;
    std::function<QWidget *(Rule)> box = {}; // the box a rule is about
};

struct RuleStage
{
    bool colours = true; // a box the rule tested takes the colour of the result
    bool focus = true;   // a refusal puts the focus in the rule's box
    bool onSave = true;
    bool onUpdate = true;
};

// Adds one check per rule, in the order given.
template <typename Rule, typename Values>
void addRuleChecks(BoxForm &form, const RuleTable<Rule, Values> &table, std::span<const Rule> rules,
                   RuleStage stage = {})
{
    for (const Rule rule : rules) {
        QWidget *box = table.box(rule);
        const CheckText text = table.text(rule);
        form.addCheck({.passes = [table, rule] { return table.passes(rule, table.values()); },
                       .message = QString::fromLatin1(text.message),
                       .title = QString::fromLatin1(text.title),
                       .mark = stage.colours ? QList<QWidget *>{box} : QList<QWidget *>{},
                       .marksWhen = [table, rule] { return table.tests(rule, table.values()); },
                       .focus = stage.focus ? box : nullptr,
                       .onSave = stage.onSave,
                       .onUpdate = stage.onUpdate});
    }
}
