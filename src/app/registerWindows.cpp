#include "common/WindowRegistry.h"

#include "shell/frmAbout.h"
#include "shell/frmCalendar.h"
#include "shell/frmQuickLaunch.h"
#include "shell/frmTurnOff.h"

// Every window that exists, by the system's name for it.
void registerAllWindows()
{
    registerWindow(QStringLiteral("frmQuickLaunch"), [] { return new frmQuickLaunch; });
    registerWindow(QStringLiteral("frmTurnOff"), [] { return new frmTurnOff; });
    registerWindow(QStringLiteral("frmCalendar"), [] { return new frmCalendar; });
    registerWindow(QStringLiteral("frmAbout"), [] { return new frmAbout; });
}
