#include "common/WindowRegistry.h"
#include "reference/frmCompaniesMaintenance.h"
#include "reference/frmDepartmentsMaintenance.h"
#include "reference/frmDoctorsMaintenance.h"
#include "reference/frmMedicinesMaintenance.h"
#include "reference/frmServicesMaintenance.h"

// Every window that exists, by the system's name for it.
void registerAllWindows()
{
    registerWindow(QStringLiteral("frmDepartmentsMaintenance"),
                   [] { return new frmDepartmentsMaintenance; });
    registerWindow(QStringLiteral("frmMedicinesMaintenance"), [] { return new frmMedicinesMaintenance; });
    registerWindow(QStringLiteral("frmServicesMaintenance"), [] { return new frmServicesMaintenance; });
    registerWindow(QStringLiteral("frmCompaniesMaintenance"), [] { return new frmCompaniesMaintenance; });
    registerWindow(QStringLiteral("frmDoctorsMaintenance"), [] { return new frmDoctorsMaintenance; });
}
