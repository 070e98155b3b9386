#include "channeling/frmChannelingAppointments.h"
#include "channeling/frmDoctorScheduleMaintenance.h"
#include "common/WindowRegistry.h"
#include "reference/frmCompaniesMaintenance.h"
#include "reference/frmDepartmentsMaintenance.h"
#include "reference/frmDoctorsMaintenance.h"
#include "reference/frmMedicinesMaintenance.h"
#include "reference/frmRoomsMaintenance.h"
#include "reference/frmServicesMaintenance.h"
#include "reference/frmWardsMaintenance.h"
#include "reports/Reports.h"

#include "shell/frmBackupDatabase.h"
#include "shell/frmChangePassword.h"
#include "shell/frmManageUserAccounts.h"
#include "shell/frmSearchEngine.h"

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
    registerWindow(QStringLiteral("frmBackupDatabase"), [] { return new frmBackupDatabase; });
    registerWindow(QStringLiteral("frmChangePassword"), [] { return new frmChangePassword; });
    registerWindow(QStringLiteral("frmManageUserAccounts"),
                   [] { return new frmManageUserAccounts; });
    registerWindow(QStringLiteral("frmSearchEngine"), [] { return new frmSearchEngine; });
    registerWindow(QStringLiteral("frmDepartmentsMaintenance"),
                   [] { return new frmDepartmentsMaintenance; });
    registerWindow(QStringLiteral("frmWardsMaintenance"), [] { return new frmWardsMaintenance; });
    registerWindow(QStringLiteral("frmRoomsMaintenance"), [] { return new frmRoomsMaintenance; });
    registerWindow(QStringLiteral("frmMedicinesMaintenance"),
                   [] { return new frmMedicinesMaintenance; });
    registerWindow(QStringLiteral("frmServicesMaintenance"),
                   [] { return new frmServicesMaintenance; });
    registerWindow(QStringLiteral("frmCompaniesMaintenance"),
                   [] { return new frmCompaniesMaintenance; });
    registerWindow(QStringLiteral("frmDoctorsMaintenance"),
                   [] { return new frmDoctorsMaintenance; });
    registerWindow(QStringLiteral("frmChannelingAppointments"),
                   [] { return new frmChannelingAppointments; });
    registerWindow(QStringLiteral("frmDoctorScheduleMaintenance"),
                   [] { return new frmDoctorScheduleMaintenance; });
    // The layouts the report menus show directly: "opening" one runs it into its preview.
    for (const Layout &layout : masterLayouts()) {
        const QString name = layout.name;
        registerWindow(name, [name] { return showMenuLayout(name); });
    }
}
