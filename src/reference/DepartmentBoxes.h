#pragma once

class BoxForm;
class QLineEdit;
class QPushButton;

// The department of a ward or a room: its ID and name, filled only from the department list
// behind the "..." button beside the ID, and the check that refuses a record without one (Save
// only: on Update the boxes change only through the list).
struct DepartmentBoxes
{
    QLineEdit *id = nullptr;
    QLineEdit *name = nullptr;
};

DepartmentBoxes addDepartmentBoxes(BoxForm &form, QPushButton *listButton);
