/*
 * Sets up the departments window: its table, two search criteria and grid, and boxes whose digit
 * or letter filters each show their own warning panel. It adds a check on the name's length, a
 * delete question built from the current name, and refusals to delete while a ward, room,
 * admission or inpatient bill refers to the department. finishSetup is called last, once every
 * box, check and refusal is declared.
 */
#include "frmDepartmentsMaintenance.h"

#include "data/SharedRecordsets.h"

#include <QLineEdit>
#include <QPlainTextEdit>

frmDepartmentsMaintenance::frmDepartmentsMaintenance(QWidget *parent)
    : RecordWindow(
          parent,
          {.table = "Departments_Maintenance",
           .open = sharedRows(openDepartments, rsDepartments),
           .caption = QStringLiteral("Departments Maintenance Module"),
           .boxAreaTitle = QStringLiteral("Department Information"),
           .gridName = QStringLiteral("dgrdDepartmentsInformation"),
           .gridCaption = QStringLiteral("Departments Information Table"),
           .criteria = {{QStringLiteral("Department ID"), QStringLiteral("DepartmentID")},
                        {QStringLiteral("Department Name"), QStringLiteral("DepartmentName")}}})
{
    picInvalidDataMsg = form()->addPanel(QStringLiteral("picInvalidDataMsg"), onlyLettersMessage);
    picInvalidKeypressMsg =
        form()->addPanel(QStringLiteral("picInvalidKeypressMsg"), onlyDigitsMessage);

    txtDepartmentID =
        form()->addLineBox(QStringLiteral("txtDepartmentID"), QStringLiteral("Department ID"),
                           {.flags = Box::Identifier});
    // Letters only; a refused key shows the letters panel.
    txtDepartmentName = form()->addLineBox(
        QStringLiteral("txtDepartmentName"), QStringLiteral("Department Name"),
        {.flags = Box::Compulsory, .filter = KeyFilter::Letters, .panel = picInvalidDataMsg});
    // Digits only, so the rate is a whole number; a refused key shows the digits panel.
    txtRoomRate = form()->addLineBox(
        QStringLiteral("txtRoomRate"), QStringLiteral("Room Rate (Per Day)"),
        {.flags = Box::Compulsory, .filter = KeyFilter::Digits, .panel = picInvalidKeypressMsg});
    txtAdditionalNotes = form()->addNotesBox(QStringLiteral("txtAdditionalNotes"),
                                             QStringLiteral("*Additional Notes"));

    // 40 characters pass and 41 fail. On failure the focus goes back to the name box.
    form()->checks().addCheck(
        {.decides = [this] { return txtDepartmentName->text().size() <= 40; },
         .message =
             QStringLiteral("Error! The Department Name Cannot Be Greater Than 40 Characters!"),
         .title = QStringLiteral("Error In Department Name!"),
         .focus = txtDepartmentName});
    // The question is built when Delete is pressed, from the name shown then. For "Cardiology" it
    // reads "...Delete the Cardiology Department's Record?".
    setDeleteQuestion([this] {
        return QStringLiteral("Are You Sure You Wish To Delete the ") + txtDepartmentName->text() +
               QStringLiteral(" Department's Record?");
    });
    // Each refusal names a table, the column holding the department's identifier, and the word for
    // the record that blocks the delete.
    refuseDeleteWhileReferred({"Wards_Maintenance", "DepartmentID", QStringLiteral("Ward")});
    refuseDeleteWhileReferred({"Rooms_Maintenance", "DepartmentID", QStringLiteral("Room")});
    refuseDeleteWhileReferred(
        {"Inpatients_Admission", "DepartmentID", QStringLiteral("Admission")});
    refuseDeleteWhileReferred(
        {"Inpatient_Payment_Details", "DepartmentID", QStringLiteral("Bill")});
    finishSetup();
}
