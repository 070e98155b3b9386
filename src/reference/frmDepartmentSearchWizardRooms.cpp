/*
 * Opens the shared department pick-list under the object name used for rooms.
 */
#include "frmDepartmentSearchWizardRooms.h"

#include "frmDepartmentSearchWizardWards.h"

frmDepartmentSearchWizardRooms::frmDepartmentSearchWizardRooms(QWidget *caller)
    : PickList(caller, departmentListSetup(QStringLiteral("frmDepartmentSearchWizardRooms")))
{
}
