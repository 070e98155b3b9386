#include "frmWardSearchWizard.h"

#include "common/BoxText.h"
#include "data/SharedRecordsets.h"

namespace {
// The department is read from the rooms window each time the wards are opened.
std::function<RecordsetPtr()> wardsOfCallersDepartment(QWidget *caller)
{
    return [caller = QPointer<QWidget>(caller)] {
        QWidget *box =
            caller ? caller->findChild<QWidget *>(QStringLiteral("txtDepartmentID")) : nullptr;
        openWardsOfDepartment(box ? boxText(box) : QString());
        return rsWardsOfDepartment;
    };
}
} // namespace

frmWardSearchWizard::frmWardSearchWizard(QWidget *caller)
    : PickList(caller, {.name = QStringLiteral("frmWardSearchWizard"),
                        .caption = QStringLiteral("Ward Search Wizard"),
                        .open = wardsOfCallersDepartment(caller),
                        .gridName = QStringLiteral("dgrdWardsInfoTable"),
                        .gridCaption = QStringLiteral("Wards Information Table"),
                        .criteria = {{QStringLiteral("Ward ID"), QStringLiteral("WardID")},
                                     {QStringLiteral("Ward Number"), QStringLiteral("WardNo")}},
                        .criterionPrompt = pickListPrompt,
                        .copies = {{QStringLiteral("WardID"), QStringLiteral("txtWardID")},
                                   {QStringLiteral("WardNo"), QStringLiteral("txtWardNumber")}}})
{
}
