/*
 * Adds the department ID and name boxes to a form, both locked, and ties the ID box to the
 * department pick-list. It also registers the check that a department was chosen.
 */
#include "DepartmentBoxes.h"

#include "common/BoxForm.h"

#include <QLineEdit>
#include <QPushButton>

DepartmentBoxes addDepartmentBoxes(BoxForm &form, QPushButton *listButton)
{
    const DepartmentBoxes boxes{
        .id = form.addLineBox(QStringLiteral("txtDepartmentID"), QStringLiteral("Department ID"),
                              {.flags = RecordBox::Locked, .extra = listButton}),
        .name = form.addLineBox(QStringLiteral("txtDepartmentName"),
                                QStringLiteral("Department Name"), {.flags = RecordBox::Locked})};
    form.addPick(boxes.id, PickKind::Department);
    // The check receives the ID box, the name box and the list button, with its message and title.
    form.checks().addCheck(chosenCheck(boxes.id, boxes.name, listButton,
                                       QStringLiteral("Error! You Have To Select A Department!"),
                                       QStringLiteral("Error In Department ID!"), false));
    return boxes;
}
