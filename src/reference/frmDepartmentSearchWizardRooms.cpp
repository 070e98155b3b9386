#include "frmDepartmentSearchWizardRooms.h"

#include "data/SharedRecordsets.h"

frmDepartmentSearchWizardRooms::frmDepartmentSearchWizardRooms(QWidget *caller)
    : PickList(caller,
               {.name = QStringLiteral("frmDepartmentSearchWizardRooms"),
                .caption = QStringLiteral("Department Search Wizard"),
                .open = sharedRows(openDepartments, rsDepartments),
                .gridName = QStringLiteral("dgrdDepartmentsInfoTable"),
                .gridCaption = QStringLiteral("Departments Information Table"),
                .criteria = {{QStringLiteral("Department ID"), QStringLiteral("DepartmentID")},
                             {QStringLiteral("Department Name"), QStringLiteral("DepartmentName")}},
                .copies = {{QStringLiteral("DepartmentID"), QStringLiteral("txtDepartmentID")},
                           {QStringLiteral("DepartmentName"), QStringLiteral("txtDepartmentName")},
                           {QStringLiteral("RoomRate"), QStringLiteral("txtRoomCost")}}})
{
}
