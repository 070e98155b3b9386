#include "EnabledStates.h"

#include <QWidget>

void applyEnabledStates(const ActionStates &states)
{
    for (const auto &[control, on] : states)
        control->setEnabled(on);
}

QStringList statesNotHeld(const ActionStates &states)
{
    QStringList wrong;
    for (const auto &[control, on] : states)
        // As the window set it, whatever a disabled frame around it does.
        if (control->isEnabledTo(control->window()) != on)
            wrong << QStringLiteral("%1 %2").arg(control->objectName(),
                                                 on ? QStringLiteral("off") : QStringLiteral("on"));
    return wrong;
}
