#pragma once

#include "BoxForm.h"
#include "RuleRow.h"

#include <span>
#include <type_traits>

// Which box a window reads each value of its rules from (a value no box is bound to reads empty).
template <typename Values> struct RuleBox
{
    QString Values::*value;
    QWidget *box;
};

struct RuleStage
{
    bool colours = true; // a box the rule tested takes the colour of the result
    bool onSave = true;
    bool onUpdate = true;
};

// Adds one check per row, in the order given, so that a table of pure rules runs as stages of the
// window's checks over the values its boxes hold when the check runs.
template <typename Values>
void addRuleChecks(BoxForm &form, std::span<const RuleRow<Values>> rows,
                   const QList<RuleBox<std::type_identity_t<Values>>> &boxes, RuleStage stage = {})
{
    // What each box holds as the write takes it: an off box what its rule gives it.
    const auto values = [boxes, held = &form] {
        Values read{};
        for (const RuleBox<Values> &bound : boxes)
            read.*bound.value = held->heldText(bound.box);
        return read;
    };
    for (const RuleRow<Values> &row : rows) {
        QWidget *box = nullptr;
        for (const RuleBox<Values> &bound : boxes)
            if (bound.value == row.box)
                box = bound.box;
        form.checks().addCheck(
            {.decides = [values, row] { return row.holds(values()); },
             .message = QString::fromLatin1(row.text.message),
             .title = QString::fromLatin1(row.text.title),
             .mark = stage.colours && box ? QList<QWidget *>{box} : QList<QWidget *>{},
             .marksWhen = [values, row] { return row.testsBox(values()); },
             .focus = box, // a refusal names its box
             .onSave = stage.onSave,
             .onUpdate = stage.onUpdate});
    }
}
