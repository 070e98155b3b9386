/*
 * Builds the ward maintenance window on RecordWindow. A wizard button opens the department pick
 * list, which fills the department ID and name boxes. The ward number is locked and tied to the
 * identifier. Deletion is refused while rooms or admissions refer to the ward.
 */
#include "frmWardsMaintenance.h"

#include "DepartmentBoxes.h"
#include "common/PickList.h"
#include "data/SharedRecordsets.h"
#include "frmDepartmentSearchWizardWards.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmWardsMaintenance::frmWardsMaintenance(QWidget *parent)
    : RecordWindow(parent,
                   {.table = "Wards_Maintenance",
                    .open = sharedRows(openWards, rsWards),
                    .caption = QStringLiteral("Wards Maintenance Module"),
                    .boxAreaTitle = QStringLiteral("Ward Information"),
                    .gridName = QStringLiteral("dgrdWardInformation"),
                    .gridCaption = QStringLiteral("Ward Information Table"),
                    .criteria = {{QStringLiteral("Ward ID"), QStringLiteral("WardID")},
                                 {QStringLiteral("Ward Number"), QStringLiteral("WardNo")}}})
{
    // Made before the department boxes, which take this button as the one beside them.
    cmdDepartmentSearchWizard =
        form()->addWizardButton(QStringLiteral("cmdDepartmentSearchWizard"),
                                QStringLiteral("Click Here To Select A Department"));
    txtWardID = form()->addLineBox(QStringLiteral("txtWardID"), QStringLiteral("Ward ID"),
                                   {.flags = Box::Identifier});
    // Locked and bound to the "WardNo" column rather than a column named after the box.
    txtWardNumber =
        form()->addLineBox(QStringLiteral("txtWardNumber"), QStringLiteral("Ward Number"),
                           {.flags = Box::Locked, .column = QStringLiteral("WardNo")});
    numberAfterIdentifier(txtWardNumber);
    const DepartmentBoxes department = addDepartmentBoxes(*form(), cmdDepartmentSearchWizard);
    txtDepartmentID = department.id;
    txtDepartmentName = department.name;
    txtAdditionalNotes = form()->addNotesBox(QStringLiteral("txtAdditionalNotes"),
                                             QStringLiteral("*Additional Notes"));

    setDeleteQuestion(QStringLiteral("Ward ID"));
    // Any Rooms_Maintenance or Inpatients_Admission row carrying the WardID blocks the delete.
    refuseDeleteWhileReferred({"Rooms_Maintenance", "WardID", QStringLiteral("Room")});
    refuseDeleteWhileReferred({"Inpatients_Admission", "WardID", QStringLiteral("Admission")});
    connect(cmdDepartmentSearchWizard, &QPushButton::clicked, this, [this] {
        // The picked department row fills only the ID and the name; wards carry no cost.
        showPickList(m_departmentList, this,
                     {.fills = {{QStringLiteral("DepartmentID"), txtDepartmentID},
                                {QStringLiteral("DepartmentName"), txtDepartmentName}}});
    });
    finishSetup();
}
