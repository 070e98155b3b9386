/*
 * Builds the department pick-list setup that the rooms and wards lists share, and the wards list
 * from it. The two lists differ only in the object name passed in.
 */
#include "frmDepartmentSearchWizardWards.h"

#include "data/SharedRecordsets.h"

PickList::Setup departmentListSetup(const QString &name)
{
    // Each criterion pairs the text shown to the user with the column it searches.
    return {.name = name,
            .caption = QStringLiteral("Department Search Wizard"),
            .open = sharedRows(openDepartments, rsDepartments),
            .gridName = QStringLiteral("dgrdDepartmentsInfoTable"),
            .gridCaption = QStringLiteral("Departments Information Table"),
            .criteria = {{QStringLiteral("Department ID"), QStringLiteral("DepartmentID")},
                         {QStringLiteral("Department Name"), QStringLiteral("DepartmentName")}}};
}

frmDepartmentSearchWizardWards::frmDepartmentSearchWizardWards(QWidget *caller)
    : PickList(caller, departmentListSetup(QStringLiteral("frmDepartmentSearchWizardWards")))
{
}
