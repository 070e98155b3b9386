/*
 * Exercises the departments maintenance window against a temporary database. It covers saving and
 * updating a four-column row, the order in which Save's checks refuse input and how they colour
 * the boxes, the delete question worded by department name, and the notes box's undo history after
 * a delete. It also covers how ids made of DEP and four digits are handed out and never reused.
 * Input is typed with real key events through typeInto. Message boxes are captured by a
 * MessageRecorder, whose queued answers decide the save and delete questions.
 */
#include "TestSupport.h"
#include "data/Variables.h"
#include "reference/frmDepartmentsMaintenance.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

class tst_frmDepartmentsMaintenance : public QObject
{
    Q_OBJECT
private slots:
    void saveWritesFourColumnsInOrder();
    void checksRunInOrder_data();
    void checksRunInOrder();
    void updateRunsSameChecksAndRewritesShownRow();
    void deleteAsksByName();
    void notesLeaveNothingBehind();
    void identifierContinuesAfterHighest();
    void deletedIdentifierIsNeverReissued();
};

namespace {
// Sends the text as individual key events, so the window's per-key handling runs as it would for a
// user. Unlike setText, the text is inserted at the cursor rather than replacing the box's
// contents.
void typeInto(QWidget *box, const QString &text)
{
    QTest::keyClicks(box, text);
}
} // namespace

// Add New on an empty table gives DEP0001. After a Yes answer the question and the success message
// appear in that order, and the single row holds 1500 for "1 500" and "-" for the empty notes. The
// window then returns to Idle with its boxes cleared.
void tst_frmDepartmentsMaintenance::saveWritesFourColumnsInOrder()
{
    TempDatabase db;
    MessageRecorder messages;
    frmDepartmentsMaintenance w;
    QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
    QCOMPARE(w.txtDepartmentID->text(), QStringLiteral("DEP0001"));
    typeInto(w.txtDepartmentName, QStringLiteral("Cardiology"));
    typeInto(w.txtRoomRate, QStringLiteral("1 500"));
    messages.answer(QMessageBox::Yes);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QCOMPARE(messages.texts(),
             QStringList({QStringLiteral("Are You Sure You Wish To Save This Record?"),
                          QStringLiteral("The Record Was Saved Successfully!")}));
    QCOMPARE(messages.last().title, QStringLiteral("Succesful Save Procedure"));
    const auto rows = db.rows(QStringLiteral("SELECT * FROM Departments_Maintenance"));
    QCOMPARE(rows.size(), 1);
    // The rate lands in a number column, so its blank is dropped; empty notes become "-".
    QCOMPARE(rows[0], QVariantList({QStringLiteral("DEP0001"), QStringLiteral("Cardiology"), 1500,
                                    QStringLiteral("-")}));
    QCOMPARE(w.mode(), RecordWindow::Mode::Idle);
    QVERIFY(w.txtDepartmentID->text().isEmpty());
}

// Each row gives what is typed, the first message Save must show, and which boxes end up in
// missingColour. The compulsory check runs before the 40-character name limit, so a 41-character
// name with no rate gets only the compulsory message. Blanks count toward the limit: 20 letters
// plus 21 blanks is 41 characters and is refused, while 40 letters reach the question.
void tst_frmDepartmentsMaintenance::checksRunInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("nameMissing");
    QTest::addColumn<bool>("rateMissing");
    const QString compulsory =
        QStringLiteral("Error! Please Fill-in The Highlighted Textfields! They Are Compulsory!");
    const QString tooLong =
        QStringLiteral("Error! The Department Name Cannot Be Greater Than 40 Characters!");
    QTest::newRow("both empty") << QString() << QString() << compulsory << true << true;
    QTest::newRow("rate empty, long name not checked")
        << QString(41, QLatin1Char('a')) << QString() << compulsory << false << true;
    QTest::newRow("41 characters")
        << QString(41, QLatin1Char('a')) << QStringLiteral("10") << tooLong << false << false;
    QTest::newRow("blanks count toward 40")
        << QString(20, QLatin1Char('a')) + QString(21, QLatin1Char(' ')) << QStringLiteral("10")
        << tooLong << false << false;
    QTest::newRow("40 characters saved")
        << QString(40, QLatin1Char('a')) << QStringLiteral("10")
        << QStringLiteral("Are You Sure You Wish To Save This Record?") << false << false;
}

void tst_frmDepartmentsMaintenance::checksRunInOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, rate);
    QFETCH(QString, message);
    QFETCH(bool, nameMissing);
    QFETCH(bool, rateMissing);
    TempDatabase db;
    MessageRecorder messages;
    frmDepartmentsMaintenance w;
    w.cmdAddNew->click();
    typeInto(w.txtDepartmentName, name);
    typeInto(w.txtRoomRate, rate);
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(messages.messages().first().text, message);
    // Reads the Base colour of the Active group, the background an editable box paints while its
    // window is active.
    auto colour = [](QWidget *b) { return b->palette().color(QPalette::Active, QPalette::Base); };
    QCOMPARE(colour(w.txtDepartmentName),
             nameMissing ? RecordWindow::missingColour() : RecordWindow::filledColour());
    QCOMPARE(colour(w.txtRoomRate),
             rateMissing ? RecordWindow::missingColour() : RecordWindow::filledColour());
    // A message starting "Are You Sure" means every check passed. The queued Yes then writes the
    // row, so exactly one row is expected in that case and none otherwise.
    const bool written = message.startsWith(QStringLiteral("Are You Sure"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Departments_Maintenance")).toInt(),
             written ? 1 : 0);
    // A refused save keeps the pending record and the typed values.
    if (!written) {
        QCOMPARE(w.mode(), RecordWindow::Mode::Adding);
        QCOMPARE(w.txtDepartmentName->text(), name);
    }
}

// Update runs Save's checks on the shown record. Emptying the name brings the compulsory title.
// After a new name is typed and the notes are emptied, the answered Update rewrites only DEP0002,
// storing "-" for its notes, while DEP0001 stays as inserted.
void tst_frmDepartmentsMaintenance::updateRunsSameChecksAndRewritesShownRow()
{
    TempDatabase db;
    db.insert(QStringLiteral("Departments_Maintenance"), {{"DepartmentID", "DEP0001"},
                                                          {"DepartmentName", "Surgery"},
                                                          {"RoomRate", 100},
                                                          {"AdditionalNotes", "x"}});
    db.insert(QStringLiteral("Departments_Maintenance"), {{"DepartmentID", "DEP0002"},
                                                          {"DepartmentName", "Oncology"},
                                                          {"RoomRate", 200},
                                                          {"AdditionalNotes", "y"}});
    MessageRecorder messages;
    frmDepartmentsMaintenance w;
    // Last loads DEP0002, the second of the two inserted rows.
    w.cmdLast->click();
    QCOMPARE(w.txtDepartmentName->text(), QStringLiteral("Oncology"));
    w.txtDepartmentName->clear();
    w.cmdUpdate->click();
    QCOMPARE(messages.last().title, QStringLiteral("Please Fill Highlighted Textfields"));
    typeInto(w.txtDepartmentName, QStringLiteral("Haematology"));
    w.txtAdditionalNotes->clear();
    messages.answer(QMessageBox::Yes);
    w.cmdUpdate->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Updated Successfully!"));
    QCOMPARE(messages.last().title, QStringLiteral("Succesful Update Procedure"));
    // Ordering by SQLite's rowid fixes which row each index holds, so rows[0] is DEP0001 and
    // rows[1] is DEP0002.
    const auto rows =
        db.rows(QStringLiteral("SELECT * FROM Departments_Maintenance ORDER BY rowid"));
    QCOMPARE(rows[0], QVariantList({"DEP0001", "Surgery", 100, "x"}));
    QCOMPARE(rows[1], QVariantList({"DEP0002", "Haematology", 200, "-"}));
}

// The same record is deleted twice. The first Delete is answered No, which shows a Warning-icon
// cancel message and keeps the row. The second is answered Yes and removes it. The question names
// the department rather than its id.
void tst_frmDepartmentsMaintenance::deleteAsksByName()
{
    TempDatabase db;
    db.insert(QStringLiteral("Departments_Maintenance"), {{"DepartmentID", "DEP0001"},
                                                          {"DepartmentName", "Surgery"},
                                                          {"RoomRate", 100},
                                                          {"AdditionalNotes", "-"}});
    MessageRecorder messages;
    frmDepartmentsMaintenance w;
    w.cmdFirst->click();
    w.cmdDelete->click(); // answered No
    QCOMPARE(messages.messages()[0].text,
             QStringLiteral("Are You Sure You Wish To Delete the Surgery Department's Record?"));
    QCOMPARE(messages.messages()[0].title, QStringLiteral("Delete Record?"));
    QCOMPARE(messages.last().text, QStringLiteral("The Delete Procedure Was Cancelled!"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Departments_Maintenance")).toInt(), 1);
    // Clicked again so the second Delete acts on a freshly loaded Surgery record, whatever the
    // cancelled delete left shown.
    w.cmdFirst->click();
    messages.answer(QMessageBox::Yes);
    w.cmdDelete->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Has Been Deleted Successfully!"));
    QCOMPARE(messages.last().title, QStringLiteral("Successful Delete Procedure!"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Departments_Maintenance")).toInt(), 0);
}

// The notes of a record deleted are gone from the box, and no undo brings them back into the
// next record.
void tst_frmDepartmentsMaintenance::notesLeaveNothingBehind()
{
    TempDatabase db;
    db.insert(QStringLiteral("Departments_Maintenance"), {{"DepartmentID", "DEP0001"},
                                                          {"DepartmentName", "Surgery"},
                                                          {"RoomRate", 100},
                                                          {"AdditionalNotes", "Ward A\nWard B"}});
    MessageRecorder messages;
    frmDepartmentsMaintenance w;
    w.cmdFirst->click();
    QCOMPARE(w.txtAdditionalNotes->toPlainText(), QStringLiteral("Ward A\nWard B"));
    // Moving the cursor to the end makes the typed " only" append to the loaded notes, creating an
    // undo step that the next check confirms exists.
    w.txtAdditionalNotes->moveCursor(QTextCursor::End);
    typeInto(w.txtAdditionalNotes, QStringLiteral(" only"));
    QVERIFY(w.txtAdditionalNotes->document()->isUndoAvailable());
    messages.answer(QMessageBox::Yes);
    w.cmdDelete->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Has Been Deleted Successfully!"));
    // After the delete, the notes box holds no text, a single empty block and no undo history, so
    // the edit made on the deleted record cannot be brought back.
    QCOMPARE(w.txtAdditionalNotes->toPlainText(), QString());
    QCOMPARE(w.txtAdditionalNotes->document()->blockCount(), 1);
    QVERIFY(!w.txtAdditionalNotes->document()->isUndoAvailable());

    w.cmdAddNew->click();
    w.txtAdditionalNotes->setFocus();
    // Ctrl+Z with the focus in the notes box is the user's undo. It must restore nothing, and
    // typing afterwards gives only the new text.
    QTest::keyClick(w.txtAdditionalNotes, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.txtAdditionalNotes->toPlainText(), QString());
    typeInto(w.txtAdditionalNotes, QStringLiteral("New"));
    QCOMPARE(w.txtAdditionalNotes->toPlainText(), QStringLiteral("New"));
}

// With DEP0001 to DEP0003 stored, Add New offers DEP0004. The id box is read-only and horizontally
// centred, so the id is shown and cannot be typed.
void tst_frmDepartmentsMaintenance::identifierContinuesAfterHighest()
{
    TempDatabase db;
    for (const char *id : {"DEP0001", "DEP0002", "DEP0003"})
        db.insert(QStringLiteral("Departments_Maintenance"), {{"DepartmentID", id},
                                                              {"DepartmentName", "A"},
                                                              {"RoomRate", 1},
                                                              {"AdditionalNotes", "-"}});
    MessageRecorder messages;
    frmDepartmentsMaintenance w;
    w.cmdAddNew->click();
    QCOMPARE(w.txtDepartmentID->text(), QStringLiteral("DEP0004"));
    QVERIFY(w.txtDepartmentID->isReadOnly());
    // alignment() can carry vertical flags as well, so only the horizontal-centre bit is masked
    // out and compared.
    QCOMPARE(w.txtDepartmentID->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

// Saving DEP0001 and then deleting it leaves the table empty, yet the next Add New offers DEP0002,
// so a number once used is not handed out again.
void tst_frmDepartmentsMaintenance::deletedIdentifierIsNeverReissued()
{
    TempDatabase db;
    MessageRecorder messages;
    frmDepartmentsMaintenance w;
    w.cmdAddNew->click();
    typeInto(w.txtDepartmentName, QStringLiteral("Cardiology"));
    typeInto(w.txtRoomRate, QStringLiteral("100"));
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    w.cmdFirst->click();
    messages.answer(QMessageBox::Yes);
    w.cmdDelete->click();
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Departments_Maintenance")).toInt(), 0);
    w.cmdAddNew->click();
    QCOMPARE(w.txtDepartmentID->text(), QStringLiteral("DEP0002"));

    // Once the last number has been saved, even by a row deleted since, no record starts.
    db.insert(QStringLiteral("Departments_Maintenance"), {{"DepartmentID", "DEP9999"}});
    // rows() is used here only to run the DELETE. The table is empty again, but DEP9999 has been
    // saved once.
    db.rows(QStringLiteral("DELETE FROM Departments_Maintenance"));
    // In this fresh window, Add New finds 9999 already used and refuses with one message. The
    // window stays Idle with no id and Save disabled.
    frmDepartmentsMaintenance full;
    // Cleared so texts() holds only what this window's Add New shows.
    messages.clear();
    full.cmdAddNew->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral(
                                   "Sorry! No New Record Can Be Added: All 9999 Record Numbers Of "
                                   "This Table Have Been Used!")});
    QCOMPARE(messages.last().title, QStringLiteral("No More Records!"));
    QCOMPARE(full.mode(), RecordWindow::Mode::Idle);
    QVERIFY(full.txtDepartmentID->text().isEmpty());
    QVERIFY(!full.cmdSave->isEnabled());
}

QTEST_MAIN(tst_frmDepartmentsMaintenance)
#include "tst_frmDepartmentsMaintenance.moc"
