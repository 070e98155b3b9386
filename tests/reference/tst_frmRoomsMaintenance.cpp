/*
 * Tests the rooms maintenance window against a temporary database. Each test seeds departments and
 * wards, and sometimes a room, then drives the window through its buttons and pick lists while a
 * MessageRecorder captures and answers every message box. The pick lists are chained: a department
 * must be chosen before the ward list will open, and that choice limits the wards offered and
 * copies the department's rate into the room cost. Save and update both refuse a ward that belongs
 * to another department. Delete reads the booked flag again, so a room booked by another writer is
 * kept.
 */
#include "TestSupport.h"
#include "common/PickList.h"
#include "reference/frmRoomsMaintenance.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
// Two departments with a ward each; Surgery has a second ward.
void addReference(TempDatabase &db)
{
    // The rate is stored as the text "1 500" with a blank, so the save test can show that the room
    // cost box copies the text as it is while the saved row holds the number 1500.
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0001"},
                                          {"DepartmentName", "Surgery"},
                                          {"RoomRate", "1 500"},
                                          {"AdditionalNotes", "-"}});
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0002"},
                                          {"DepartmentName", "Oncology"},
                                          {"RoomRate", 200},
                                          {"AdditionalNotes", "-"}});
    // Each ward row repeats its department's ID and name, and the rooms window shows these when a
    // ward is picked.
    db.insert("Wards_Maintenance", {{"WardID", "WRD0001"},
                                    {"WardNo", 1},
                                    {"DepartmentID", "DEP0001"},
                                    {"DepartmentName", "Surgery"},
                                    {"AdditionalNotes", "-"}});
    db.insert("Wards_Maintenance", {{"WardID", "WRD0002"},
                                    {"WardNo", 2},
                                    {"DepartmentID", "DEP0002"},
                                    {"DepartmentName", "Oncology"},
                                    {"AdditionalNotes", "-"}});
    // This is a second Surgery ward, so Surgery's ward list has two rows, WRD0001 then WRD0003,
    // and the save test picks row 1 to get WRD0003.
    db.insert("Wards_Maintenance", {{"WardID", "WRD0003"},
                                    {"WardNo", 3},
                                    {"DepartmentID", "DEP0001"},
                                    {"DepartmentName", "Surgery"},
                                    {"AdditionalNotes", "-"}});
}

// Inserts the single room ROM0001 in Surgery's ward WRD0001 with a cost of 1500, and stores the
// booked flag as 1 or 0.
void addRoom(TempDatabase &db, bool booked)
{
    db.insert("Rooms_Maintenance", {{"RoomID", "ROM0001"},
                                    {"RoomNo", 1},
                                    {"DepartmentID", "DEP0001"},
                                    {"DepartmentName", "Surgery"},
                                    {"WardID", "WRD0001"},
                                    {"WardNo", 1},
                                    {"RoomCost", 1500},
                                    {"AdditionalNotes", "-"},
                                    {"Booked", booked ? 1 : 0}});
}
} // namespace

// Each slot builds its own TempDatabase, MessageRecorder and window, so no state carries from one
// test to the next.
class tst_frmRoomsMaintenance : public QObject
{
    Q_OBJECT
private slots:
    void saveChecks_data();
    void saveChecks();
    void saveWritesEightColumnsInOrder();
    void wardButtonNeedsDepartment();
    void wardListOffersDepartmentsWards();
    void wardOfOtherDepartmentRefused();
    void bookedRoomNotDeleted();
    void updateKeepsBooked();
};

// Each row names the one message expected: with no department only the department error appears,
// and with a department but no ward the ward error appears.
void tst_frmRoomsMaintenance::saveChecks_data()
{
    QTest::addColumn<bool>("department");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("neither") << false << "Error! You Have To Select A Department!"
                             << "Error In Department ID!";
    QTest::newRow("no ward") << true << "Error! You Have To Select A Ward!"
                             << "Error In Ward ID!";
}

// In both rows the save raises exactly one message, the window stays in Adding mode and no room
// row is written.
void tst_frmRoomsMaintenance::saveChecks()
{
    QFETCH(bool, department);
    QFETCH(QString, message);
    QFETCH(QString, title);
    TempDatabase db;
    addReference(db);
    MessageRecorder messages;
    frmRoomsMaintenance w;
    w.cmdAddNew->click();
    if (department)
        choosePick(w.cmdDepartmentSearchWizard, "frmDepartmentSearchWizardRooms", 0);
    w.cmdSave->click();
    // There is a single message because the save stops at the first failing check instead of
    // reporting every missing box.
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.last().text, message);
    QCOMPARE(messages.last().title, title);
    // The Base palette role is the background of an edit box, and that is where the window marks a
    // box as missing or filled.
    const auto colour = [](QWidget *b) { return b->palette().color(QPalette::Base); };
    QCOMPARE(colour(w.txtDepartmentID),
             department ? RecordWindow::filledColour() : RecordWindow::missingColour());
    QCOMPARE(colour(w.txtDepartmentName),
             department ? RecordWindow::filledColour() : RecordWindow::missingColour());
    // The ward boxes are not looked at while the department is missing.
    QCOMPARE(colour(w.txtWardID) == RecordWindow::missingColour(), department);
    // Adding mode is kept after the refusal, so the clerk can complete the same new record.
    QCOMPARE(w.mode(), RecordWindow::Mode::Adding);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Rooms_Maintenance").toInt(), 0);
}

// Walks through a whole add: generated identifiers, the department pick copying the rate, a ward
// pick, notes, a confirmed save, and the room number offered for the next add.
void tst_frmRoomsMaintenance::saveWritesEightColumnsInOrder()
{
    TempDatabase db;
    addReference(db);
    MessageRecorder messages;
    frmRoomsMaintenance w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Rooms Maintenance Module"));
    w.cmdAddNew->click();
    // With the rooms table empty, the first generated ID is ROM0001 and the first room number is
    // 1.
    QCOMPARE(w.txtRoomID->text(), QStringLiteral("ROM0001"));
    QCOMPARE(w.txtRoomNumber->text(), QStringLiteral("1"));
    choosePick(w.cmdDepartmentSearchWizard, "frmDepartmentSearchWizardRooms", 0);
    QCOMPARE(w.txtRoomCost->text(), QStringLiteral("1 500")); // the rate's text, copied unchanged
    // Surgery's list holds only its own two wards, so row 1 is WRD0003, and its number 3 fills the
    // ward number box.
    choosePick(w.cmdWardSearchWizard, "frmWardSearchWizard", 1);
    QCOMPARE(w.txtWardID->text(), QStringLiteral("WRD0003"));
    QCOMPARE(w.txtWardNumber->text(), QStringLiteral("3"));
    w.txtAdditionalNotes->setPlainText("Sea view");
    // Yes is queued before the click because the save asks for confirmation before it writes.
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Saved Successfully!"));
    // The stored row has the rate text "1 500" as the number 1500, the typed notes, and Booked 0
    // for a new room.
    QCOMPARE(db.rows("SELECT * FROM Rooms_Maintenance"),
             QList<QVariantList>(
                 {{"ROM0001", 1, "DEP0001", "Surgery", "WRD0003", 3, 1500, "Sea view", 0}}));
    // One room is now saved, so the next add offers room number 2.
    w.cmdAddNew->click();
    QCOMPARE(w.txtRoomNumber->text(), QStringLiteral("2"));
}

// openPickList returns null when the list does not open, and the warning explains that a
// department comes first.
void tst_frmRoomsMaintenance::wardButtonNeedsDepartment()
{
    TempDatabase db;
    addReference(db);
    MessageRecorder messages;
    frmRoomsMaintenance w;
    w.cmdAddNew->click();
    QVERIFY(!openPickList(w.cmdWardSearchWizard, "frmWardSearchWizard"));
    QCOMPARE(
        messages.last().text,
        QStringLiteral("You Have Not Selected A Department! Please Select A Department First!"));
    QCOMPARE(messages.last().title, QStringLiteral("No Department Selected!"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
}

// With Surgery chosen, the list shows only its two wards out of the three seeded, in five columns.
// A criterion typed by hand is not used; only one picked by index filters the rows.
void tst_frmRoomsMaintenance::wardListOffersDepartmentsWards()
{
    TempDatabase db;
    addReference(db);
    MessageRecorder messages;
    frmRoomsMaintenance w;
    w.cmdAddNew->click();
    choosePick(w.cmdDepartmentSearchWizard, "frmDepartmentSearchWizardRooms", 0);
    PickList *list = openPickList(w.cmdWardSearchWizard, "frmWardSearchWizard");
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QStringLiteral("Ward Search Wizard"));
    // The combo starts on a placeholder entry, so no column is searched until a real criterion is
    // picked.
    QCOMPARE(list->cboSearchType->currentText(), QStringLiteral("-----------SELECT------------"));
    QCOMPARE(list->grid->model()->rowCount(), 2);
    QCOMPARE(list->grid->model()->columnCount(), 5);
    // An item's name typed into the criterion box is not a criterion: searching filters nothing.
    list->cboSearchType->lineEdit()->clear();
    // Typing "ward id", pressing Return and finishing the edit leaves that text in the combo, but
    // the search below still shows both rows.
    QTest::keyClicks(list->cboSearchType, "ward id");
    QTest::keyClick(list->cboSearchType, Qt::Key_Return);
    emit list->cboSearchType->lineEdit()->editingFinished();
    QTest::keyClicks(list->txtSearch, "WRD0003");
    QCOMPARE(list->grid->model()->rowCount(), 2);
    list->txtSearch->clear();
    // Index 0 is a real criterion. With it, "WRD0003" narrows the two rows to one, and clearing
    // the search text brings both back.
    list->cboSearchType->setCurrentIndex(0);
    QTest::keyClicks(list->txtSearch, "WRD0003");
    QCOMPARE(list->grid->model()->rowCount(), 1);
    list->txtSearch->clear();
    QCOMPARE(list->grid->model()->rowCount(), 2);
    // Filtering and clearing do not choose a row.
    QVERIFY(!list->rowChosen());
    list->close();
}

// After Oncology replaces Surgery, the ward boxes still hold WRD0001. Save in Adding mode and
// update in Showing mode both refuse it, mark the ward ID as missing and leave the stored room
// unchanged, until a ward of the new department is chosen.
void tst_frmRoomsMaintenance::wardOfOtherDepartmentRefused()
{
    TempDatabase db;
    addReference(db);
    addRoom(db, false);
    MessageRecorder messages;
    frmRoomsMaintenance w;
    w.cmdAddNew->click();
    choosePick(w.cmdDepartmentSearchWizard, "frmDepartmentSearchWizardRooms", 0);
    choosePick(w.cmdWardSearchWizard, "frmWardSearchWizard", 0);
    // Another department is chosen; the ward boxes still name a ward of the first.
    choosePick(w.cmdDepartmentSearchWizard, "frmDepartmentSearchWizardRooms", 1);
    QCOMPARE(w.txtWardID->text(), QStringLiteral("WRD0001"));
    w.cmdSave->click();
    QCOMPARE(messages.last().text, QStringLiteral("Error! You Have To Select A Ward!"));
    QCOMPARE(messages.last().title, QStringLiteral("Error In Ward ID!"));
    QCOMPARE(w.txtWardID->palette().color(QPalette::Base), RecordWindow::missingColour());
    // The count stays 1 because the only room is the one added by addRoom.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Rooms_Maintenance").toInt(), 1);
    messages.answer(QMessageBox::No); // the close question
    w.cmdClose->click();

    // Update is refused in the same way, and the stored room is unchanged.
    frmRoomsMaintenance u;
    // cmdFirst shows ROM0001 in Surgery and WRD0001. Picking row 1 makes Oncology the department
    // while the ward boxes keep WRD0001.
    u.cmdFirst->click();
    choosePick(u.cmdDepartmentSearchWizard, "frmDepartmentSearchWizardRooms", 1);
    // The log is cleared so that texts() holds only what the update raises. A single entry shows
    // the update refused before it asked any question.
    messages.clear();
    u.cmdUpdate->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Error! You Have To Select A Ward!")});
    QCOMPARE(u.mode(), RecordWindow::Mode::Showing);
    QCOMPARE(db.scalar("SELECT DepartmentID FROM Rooms_Maintenance").toString(),
             QStringLiteral("DEP0001"));
    // Row 0 of Oncology's list is WRD0002, its only ward. The update then stores DEP0002, WRD0002
    // and the cost 200 taken from Oncology's rate.
    choosePick(u.cmdWardSearchWizard, "frmWardSearchWizard", 0);
    messages.answer(QMessageBox::Yes);
    u.cmdUpdate->click();
    QCOMPARE(db.rows("SELECT DepartmentID, WardID, RoomCost FROM Rooms_Maintenance"),
             QList<QVariantList>({{"DEP0002", "WRD0002", 200}}));
}

// Runs three deletes. In the first, the flag is set before the click and the delete is refused at
// once. In the second, the flag is set while the question is open and the delete is refused after
// Yes. In the third, the flag is clear and the delete asks and then removes the room.
void tst_frmRoomsMaintenance::bookedRoomNotDeleted()
{
    TempDatabase db;
    addReference(db);
    addRoom(db, false);
    MessageRecorder messages;
    frmRoomsMaintenance w;
    w.cmdFirst->click();
    // The admission books the room after the window opened.
    Statement(*currentConnection(), "UPDATE Rooms_Maintenance SET Booked = 1").run();
    w.cmdDelete->click();
    // Only one message appears because the refusal comes before any confirmation question.
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    QVERIFY(messages.last().text.contains(QStringLiteral("Booked")));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Rooms_Maintenance").toInt(), 1);
    QCOMPARE(w.mode(), RecordWindow::Mode::Showing);

    // Booked while the question is up: the Delete reads the flag again inside its write.
    const auto setBooked = [](int booked) {
        Statement st(*currentConnection(), "UPDATE Rooms_Maintenance SET Booked = ?");
        st.bind(1, booked);
        st.run();
    };
    setBooked(0);
    messages.answer(QMessageBox::Yes);
    // The hook runs while the confirmation question is open, so the flag changes between the
    // question and the write.
    messages.duringNextQuestion([&] { setBooked(1); });
    w.cmdDelete->click();
    // There are three messages in all: the first refusal, this delete's question, and the "Room Is
    // Booked!" refusal raised after Yes.
    QCOMPARE(messages.messages().size(), 3);
    QCOMPARE(messages.last().title, QStringLiteral("Room Is Booked!"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Rooms_Maintenance").toInt(), 1);

    setBooked(0);
    messages.answer(QMessageBox::Yes);
    w.cmdDelete->click();
    // Index 3 is the fourth message, which is the question of this third delete, after the three
    // earlier messages.
    QCOMPARE(messages.messages()[3].text,
             QStringLiteral("Are You Sure You Wish To Delete Room ID ROM0001's Record?"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Rooms_Maintenance").toInt(), 0);
}

// The room is booked. Clearing the notes and updating stores "-" for the empty notes, and Booked
// stays 1.
void tst_frmRoomsMaintenance::updateKeepsBooked()
{
    TempDatabase db;
    addReference(db);
    addRoom(db, true);
    MessageRecorder messages;
    frmRoomsMaintenance w;
    w.cmdFirst->click();
    w.txtAdditionalNotes->clear();
    messages.answer(QMessageBox::Yes);
    w.cmdUpdate->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Updated Successfully!"));
    QCOMPARE(db.rows("SELECT AdditionalNotes, Booked FROM Rooms_Maintenance"),
             QList<QVariantList>({{"-", 1}}));
}

QTEST_MAIN(tst_frmRoomsMaintenance)
#include "tst_frmRoomsMaintenance.moc"
