/*
 * Tests the wards maintenance window against a temporary database. The tests cover the department
 * a save requires, five-column writes and the next ward number, an update that moves a ward to
 * another department, the delete question and the no-record check, and when the department button
 * is enabled. They also cover searching by ward number, and a save whose identifier another
 * connection takes while the question is open. Departments are picked through the window's own
 * pick list, and a MessageRecorder captures and answers the message boxes.
 */
#include "TestSupport.h"
#include "common/PickList.h"
#include "reference/frmWardsMaintenance.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
// Chooses the department in the given row of the wards window's department list.
void chooseDepartment(frmWardsMaintenance &w, int row)
{
    // The wards window's department list has its own object name, which is how choosePick finds
    // it.
    choosePick(w.cmdDepartmentSearchWizard, QStringLiteral("frmDepartmentSearchWizardWards"), row);
}

// Row 0 of the department list is DEP0001, Surgery, and row 1 is DEP0002, Oncology.
void addDepartments(TempDatabase &db)
{
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0001"},
                                          {"DepartmentName", "Surgery"},
                                          {"RoomRate", 100},
                                          {"AdditionalNotes", "-"}});
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0002"},
                                          {"DepartmentName", "Oncology"},
                                          {"RoomRate", 200},
                                          {"AdditionalNotes", "-"}});
}
} // namespace

class tst_frmWardsMaintenance : public QObject
{
    Q_OBJECT
private slots:
    void saveNeedsDepartmentThenWritesFiveColumns();
    void updateChecksNothingAndMovesWard();
    void deleteQuestionNamesWardId();
    void wizardButtonFollowsFields();
    void searchByWardNumber();
    void identifierTakenRenumbersTheWard();
};

void tst_frmWardsMaintenance::saveNeedsDepartmentThenWritesFiveColumns()
{
    TempDatabase db;
    addDepartments(db);
    MessageRecorder messages;
    frmWardsMaintenance w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Wards Maintenance Module"));
    w.cmdAddNew->click();
    QCOMPARE(w.txtWardID->text(), QStringLiteral("WRD0001"));
    QCOMPARE(w.txtWardNumber->text(), QStringLiteral("1"));
    // These boxes are read-only, so they are filled only by generation or by the department list.
    QVERIFY(w.txtWardNumber->isReadOnly() && w.txtDepartmentID->isReadOnly() &&
            w.txtDepartmentName->isReadOnly());
    w.cmdSave->click();
    QCOMPARE(messages.last().text, QStringLiteral("Error! You Have To Select A Department!"));
    QCOMPARE(messages.last().title, QStringLiteral("Error In Department ID!"));
    // A missing department is reported with the Critical icon, not a warning.
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE(w.txtDepartmentID->palette().color(QPalette::Base), RecordWindow::missingColour());
    QCOMPARE(w.txtDepartmentName->palette().color(QPalette::Base), RecordWindow::missingColour());
    QCOMPARE(w.mode(), RecordWindow::Mode::Adding);

    // Choosing Oncology gives a saved row of DEP0002, Oncology, and "-" for the empty notes.
    chooseDepartment(w, 1);
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(w.txtDepartmentID->palette().color(QPalette::Active, QPalette::Base),
             RecordWindow::filledColour());
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Saved Successfully!"));
    QCOMPARE(db.rows("SELECT * FROM Wards_Maintenance"),
             QList<QVariantList>({{"WRD0001", 1, "DEP0002", "Oncology", "-"}}));
    // One ward is saved, so the next add offers WRD0002 and number 2.
    w.cmdAddNew->click();
    QCOMPARE(w.txtWardID->text(), QStringLiteral("WRD0002"));
    QCOMPARE(w.txtWardNumber->text(), QStringLiteral("2"));
}

// The notes "old" are loaded from the record and kept. Only the department changes, after a single
// confirmation question.
void tst_frmWardsMaintenance::updateChecksNothingAndMovesWard()
{
    TempDatabase db;
    addDepartments(db);
    db.insert("Wards_Maintenance", {{"WardID", "WRD0001"},
                                    {"WardNo", 1},
                                    {"DepartmentID", "DEP0001"},
                                    {"DepartmentName", "Surgery"},
                                    {"AdditionalNotes", "old"}});
    MessageRecorder messages;
    frmWardsMaintenance w;
    w.cmdFirst->click();
    QCOMPARE(w.txtDepartmentName->text(), QStringLiteral("Surgery"));
    QCOMPARE(w.txtAdditionalNotes->toPlainText(), QStringLiteral("old"));
    chooseDepartment(w, 1);
    messages.answer(QMessageBox::Yes);
    w.cmdUpdate->click();
    QCOMPARE(messages.messages().first().text,
             QStringLiteral("Are You Sure You Wish To Update This Record?"));
    QCOMPARE(db.rows("SELECT * FROM Wards_Maintenance"),
             QList<QVariantList>({{"WRD0001", 1, "DEP0002", "Oncology", "old"}}));
}

void tst_frmWardsMaintenance::deleteQuestionNamesWardId()
{
    TempDatabase db;
    db.insert("Wards_Maintenance", {{"WardID", "WRD0001"},
                                    {"WardNo", 1},
                                    {"DepartmentID", "DEP0001"},
                                    {"DepartmentName", "Surgery"},
                                    {"AdditionalNotes", "-"}});
    MessageRecorder messages;
    frmWardsMaintenance w;
    w.deleteRecord(); // the button is disabled, but the check stands on its own
    // The check runs with no record shown and raises only the error, with no question.
    QCOMPARE(messages.last().text, QStringLiteral("Error! No Record Has Been Selected"));
    QCOMPARE(messages.last().title, QStringLiteral("No Record Selected!"));
    w.cmdFirst->click();
    messages.answer(QMessageBox::Yes);
    w.cmdDelete->click();
    // Index 0 is the earlier no-record error, so index 1 is the delete question.
    QCOMPARE(messages.messages()[1].text,
             QStringLiteral("Are You Sure You Wish To Delete Ward ID WRD0001's Record?"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Wards_Maintenance").toInt(), 0);
}

// The button is disabled until Adding mode. It stays enabled after a refused save and a declined
// close, because the window is still adding.
void tst_frmWardsMaintenance::wizardButtonFollowsFields()
{
    TempDatabase db;
    MessageRecorder messages;
    frmWardsMaintenance w;
    QVERIFY(!w.cmdDepartmentSearchWizard->isEnabled());
    w.cmdAddNew->click();
    QVERIFY(w.cmdDepartmentSearchWizard->isEnabled());
    QCOMPARE(w.cmdDepartmentSearchWizard->text(), QStringLiteral("..."));
    QCOMPARE(w.cmdDepartmentSearchWizard->toolTip(),
             QStringLiteral("Click Here To Select A Department"));
    w.cmdSave->click();  // refused: no department
    w.cmdClose->click(); // No
    QVERIFY(w.cmdDepartmentSearchWizard->isEnabled());
}

// Seeds wards 1, 2, 10, 12, 21 and 100. With no criterion, "1" leaves all six rows. By ward
// number, "1" keeps 1, 10, 12 and 100 but drops 21, so the match is on the start of the number's
// text.
void tst_frmWardsMaintenance::searchByWardNumber()
{
    TempDatabase db;
    // Identifiers are padded to four digits, so 1 becomes WRD0001 and 100 becomes WRD0100.
    for (int n : {1, 2, 10, 12, 21, 100})
        db.insert("Wards_Maintenance",
                  {{"WardID", QStringLiteral("WRD%1").arg(n, 4, 10, QChar('0'))},
                   {"WardNo", n},
                   {"DepartmentID", "DEP0001"},
                   {"DepartmentName", "Surgery"},
                   {"AdditionalNotes", "-"}});
    MessageRecorder messages;
    frmWardsMaintenance w;
    QTest::keyClicks(w.txtSearch, "1"); // no criterion: filters nothing
    QCOMPARE(w.grid->model()->rowCount(), 6);
    w.txtSearch->clear();
    w.cboSearchType->setCurrentIndex(w.cboSearchType->findText("Ward Number"));
    QTest::keyClicks(w.txtSearch, "1");
    QStringList numbers;
    for (int r = 0; r < w.grid->model()->rowCount(); ++r)
        numbers << w.grid->model()->index(r, 1).data().toString();
    QCOMPARE(numbers, QStringList({"1", "10", "12", "100"}));
}

// Another copy saves a ward while the save question is open: the new ward takes the next
// identifier, and its number follows it.
void tst_frmWardsMaintenance::identifierTakenRenumbersTheWard()
{
    TempDatabase db;
    addDepartments(db);
    MessageRecorder messages;
    frmWardsMaintenance w;
    w.cmdAddNew->click();
    chooseDepartment(w, 0);
    // A second connection to the same file inserts WRD0001, number 1, with no department while the
    // save question is open.
    messages.duringNextQuestion([&] {
        Database other(db.path());
        Statement(other, QStringLiteral("INSERT INTO Wards_Maintenance (WardID, WardNo) VALUES "
                                        "('WRD0001', 1)"))
            .run();
    });
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    // Rows in rowid order show the other connection's ward first with a null department, then the
    // window's ward saved as WRD0002 with number 2.
    QVERIFY(messages.last().text.endsWith(QStringLiteral("So It Was Saved As WRD0002!")));
    QCOMPARE(db.rows("SELECT WardID, WardNo, DepartmentID FROM Wards_Maintenance ORDER BY rowid"),
             QList<QVariantList>({{"WRD0001", 1, QVariant()}, {"WRD0002", 2, "DEP0001"}}));
}

QTEST_MAIN(tst_frmWardsMaintenance)
#include "tst_frmWardsMaintenance.moc"
