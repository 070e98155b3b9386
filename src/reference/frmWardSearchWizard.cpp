/*
 * A pick list of the wards of one department. The department comes from a function passed by the
 * caller and is moved into the row opener, so it is read when the rows are opened, not when the
 * list is built.
 */
#include "frmWardSearchWizard.h"

#include "data/SharedRecordsets.h"

frmWardSearchWizard::frmWardSearchWizard(QWidget *caller, std::function<QString()> department)
    : PickList(caller, {.name = QStringLiteral("frmWardSearchWizard"),
                        .caption = QStringLiteral("Ward Search Wizard"),
                        .open = sharedRowsWithin(std::move(department), openWardsOfDepartment,
                                                 rsWardsOfDepartment),
                        .gridName = QStringLiteral("dgrdWardsInfoTable"),
                        .gridCaption = QStringLiteral("Wards Information Table"),
                        .criteria = {{QStringLiteral("Ward ID"), QStringLiteral("WardID")},
                                     {QStringLiteral("Ward Number"), QStringLiteral("WardNo")}},
                        .criterionPrompt = pickListPrompt})
{
}
