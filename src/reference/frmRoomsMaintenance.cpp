/*
 * Builds the room maintenance window on RecordWindow. The room's department and ward are never
 * typed: two wizard buttons open pick lists that fill the locked boxes, and the department pick
 * also fills the room cost from the department's RoomRate. The ward list is filtered by the chosen
 * department and will not open until one is chosen. Save and update checks insist on a ward of the
 * room's own department. Delete checks read the Booked column afresh and look for referring
 * admissions and bills.
 */
#include "frmRoomsMaintenance.h"

#include "DepartmentBoxes.h"
#include "common/Messages.h"
#include "common/PickList.h"
#include "data/PatientRecords.h"
#include "data/SharedRecordsets.h"
#include "frmDepartmentSearchWizardRooms.h"
#include "frmWardSearchWizard.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Shared by the "ward chosen" check and the "ward of this department" check, so both refusals read
// alike.
const QString wardMessage = QStringLiteral("Error! You Have To Select A Ward!");
const QString wardTitle = QStringLiteral("Error In Ward ID!");
} // namespace

frmRoomsMaintenance::frmRoomsMaintenance(QWidget *parent)
    : RecordWindow(parent,
                   {.table = "Rooms_Maintenance",
                    .open = sharedRows(openRooms, rsRooms),
                    .caption = QStringLiteral("Rooms Maintenance Module"),
                    .boxAreaTitle = QStringLiteral("Rooms Information"),
                    .gridName = QStringLiteral("dgrdRoomsInformation"),
                    .gridCaption = QStringLiteral("Rooms Information Table"),
                    .criteria = {{QStringLiteral("Room ID"), QStringLiteral("RoomID")},
                                 {QStringLiteral("Room Number"), QStringLiteral("RoomNo")}},
                    .unbound = {QStringLiteral("Booked")}}) // set by admissions and discharges
{
    // The wizard buttons are made first because the department boxes and the ward ID box take them
    // as the button beside them.
    cmdDepartmentSearchWizard =
        form()->addWizardButton(QStringLiteral("cmdDepartmentSearchWizard"),
                                QStringLiteral("Click Here To Select A Department"));
    cmdWardSearchWizard = form()->addWizardButton(QStringLiteral("cmdWardSearchWizard"),
                                                  QStringLiteral("Click Here To Select A Ward"));
    txtRoomID = form()->addLineBox(QStringLiteral("txtRoomID"), QStringLiteral("Room ID"),
                                   {.flags = Box::Identifier});
    txtRoomNumber =
        form()->addLineBox(QStringLiteral("txtRoomNumber"), QStringLiteral("Room Number"),
                           {.flags = Box::Locked, .column = QStringLiteral("RoomNo")});
    numberAfterIdentifier(txtRoomNumber);
    const DepartmentBoxes department = addDepartmentBoxes(*form(), cmdDepartmentSearchWizard);
    txtDepartmentID = department.id;
    txtDepartmentName = department.name;
    // Locked: the ward ID and number come only from the ward pick list.
    txtWardID = form()->addLineBox(QStringLiteral("txtWardID"), QStringLiteral("Ward ID"),
                                   {.flags = Box::Locked, .extra = cmdWardSearchWizard});
    txtWardNumber =
        form()->addLineBox(QStringLiteral("txtWardNumber"), QStringLiteral("Ward Number"),
                           {.flags = Box::Locked, .column = QStringLiteral("WardNo")});
    // Locked: filled from the department's RoomRate when a department is picked.
    txtRoomCost = form()->addLineBox(QStringLiteral("txtRoomCost"), QStringLiteral("Room Cost"),
                                     {.flags = Box::Locked});
    txtAdditionalNotes = form()->addNotesBox(QStringLiteral("txtAdditionalNotes"),
                                             QStringLiteral("*Additional Notes"));

    // Refuses a save or update with no ward chosen, naming the ward boxes and button it concerns.
    form()->checks().addCheck(
        chosenCheck(txtWardID, txtWardNumber, cmdWardSearchWizard, wardMessage, wardTitle, false));
    form()->addPick(txtWardID, PickKind::Ward);
    // A new department keeps the old ward boxes until a ward of it is chosen; such a pair is
    // refused, or the room would lie in a ward of another department.
    form()->checks().addCheck(
        {.decides =
             [this](const Database &db) {
                 // An older room without a ward is updated as it is.
                 return refusedWhen(
                     !txtWardID->text().isEmpty() &&
                         !wardInDepartment(db, txtWardID->text(), txtDepartmentID->text()),
                     wardMessage, wardTitle);
             },
         .mark = {txtWardID, txtWardNumber},
         .focus = cmdWardSearchWizard});
    setDeleteQuestion(QStringLiteral("Room ID"));
    // Read afresh: the admission step may have booked the room since this window opened.
    form()->checks().addCheck({.decides =
                                   [this](const Database &db) {
                                       // The room ID goes into the message, e.g. "Sorry! Room ID
                                       // 12 Is Booked…", shown as a warning rather than an error.
                                       return refusedWhen(
                                           roomBooked(db, txtRoomID->text()),
                                           QStringLiteral("Sorry! Room ID ") + txtRoomID->text() +
                                               QStringLiteral(" Is Booked By An Admitted "
                                                              "Patient! A Booked Room "
                                                              "Cannot Be Deleted!"),
                                           QStringLiteral("Room Is Booked!"), QMessageBox::Warning);
                                   },
                               .onSave = false,
                               .onUpdate = false,
                               .onDelete = true});
    // The delete is also refused while an admission or an inpatient bill refers to the RoomID.
    refuseDeleteWhileReferred({"Inpatients_Admission", "RoomID", QStringLiteral("Admission")});
    refuseDeleteWhileReferred({"Inpatient_Payment_Details", "RoomID", QStringLiteral("Bill")});
    connect(cmdDepartmentSearchWizard, &QPushButton::clicked, this, [this] {
        // The picked department row fills the ID, the name and the room cost, so a new department
        // also resets the cost.
        showPickList(m_departmentList, this,
                     {.fills = {{QStringLiteral("DepartmentID"), txtDepartmentID},
                                {QStringLiteral("DepartmentName"), txtDepartmentName},
                                {QStringLiteral("RoomRate"), txtRoomCost}}});
    });
    connect(cmdWardSearchWizard, &QPushButton::clicked, this, &frmRoomsMaintenance::showWardList);
    finishSetup();
}

// Opens the ward pick list for the department in the department ID box.
void frmRoomsMaintenance::showWardList()
{
    // The ward list is filtered by department, so without one there is nothing to pick from; the
    // user is warned and the list stays closed.
    if (txtDepartmentID->text().isEmpty()) {
        showMessage(
            QStringLiteral("You Have Not Selected A Department! Please Select A Department First!"),
            QStringLiteral("No Department Selected!"), QMessageBox::Warning);
        return;
    }
    // The lambda is read each time the list opens its rows, so changing the department later still
    // lists that department's wards.
    showPickList(m_wardList, this,
                 {.fills = {{QStringLiteral("WardID"), txtWardID},
                            {QStringLiteral("WardNo"), txtWardNumber}}},
                 [this] { return txtDepartmentID->text(); });
}
