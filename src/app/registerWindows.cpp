#include "common/WindowRegistry.h"
#include "reference/frmDepartmentsMaintenance.h"

// Every window that exists, by the system's name for it.
void registerAllWindows()
{
    registerWindow(QStringLiteral("frmDepartmentsMaintenance"),
                   [] { return new frmDepartmentsMaintenance; });
}
