#include "common/WindowRegistry.h"
#include "reference/frmDepartmentsMaintenance.h"
#include "reference/frmRoomsMaintenance.h"
#include "reference/frmWardsMaintenance.h"

// Every window that exists, by the system's name for it.
void registerAllWindows()
{
    registerWindow(QStringLiteral("frmDepartmentsMaintenance"),
                   [] { return new frmDepartmentsMaintenance; });
    registerWindow(QStringLiteral("frmWardsMaintenance"), [] { return new frmWardsMaintenance; });
    registerWindow(QStringLiteral("frmRoomsMaintenance"), [] { return new frmRoomsMaintenance; });
}
