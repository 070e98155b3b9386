#include "frmDepartmentSearchWizardRooms.h"

#include "frmDepartmentSearchWizardWards.h"

frmDepartmentSearchWizardRooms::frmDepartmentSearchWizardRooms(QWidget *caller)
    : PickList(caller, departmentListSetup(
                           QStringLiteral("frmDepartmentSearchWizardRooms"),
                           {{QStringLiteral("DepartmentID"), QStringLiteral("txtDepartmentID")},
                            {QStringLiteral("DepartmentName"), QStringLiteral("txtDepartmentName")},
                            {QStringLiteral("RoomRate"), QStringLiteral("txtRoomCost")}}))
{
}
