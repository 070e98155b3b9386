#include "common/WindowRegistry.h"
#include "reference/frmDepartmentsMaintenance.h"
#include "reference/frmRoomsMaintenance.h"
#include "reference/frmWardsMaintenance.h"

#include "shell/frmBackupDatabase.h"
#include "shell/frmChangePassword.h"
#include "shell/frmManageUserAccounts.h"
#include "shell/frmSearchEngine.h"

// Every window that exists, by the system's name for it.
void registerAllWindows()
{
    registerWindow(QStringLiteral("frmBackupDatabase"), [] { return new frmBackupDatabase; });
    registerWindow(QStringLiteral("frmChangePassword"), [] { return new frmChangePassword; });
    registerWindow(QStringLiteral("frmManageUserAccounts"),
                   [] { return new frmManageUserAccounts; });
    registerWindow(QStringLiteral("frmSearchEngine"), [] { return new frmSearchEngine; });
    registerWindow(QStringLiteral("frmDepartmentsMaintenance"),
                   [] { return new frmDepartmentsMaintenance; });
    registerWindow(QStringLiteral("frmWardsMaintenance"), [] { return new frmWardsMaintenance; });
    registerWindow(QStringLiteral("frmRoomsMaintenance"), [] { return new frmRoomsMaintenance; });
}
