#include "ShellFixture.h"
#include "common/PickList.h"
#include "common/RecordWindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

// A box given a text for the clerk to type over (a new discharge's notes "-", the "-" a stored
// record shows for an empty box) takes what the clerk types in its place when the focus arrives
// by a pick handing it back or by Tab: what is stored is what was typed. The windows are opened
// from the main window's menu, as a clerk opens them.
class tst_typedOver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }
    void init();
    void cleanup();
    void afterThePickHandsBack();
    void afterTab_data();
    void afterTab();
    void oneGivenText();

private:
    std::unique_ptr<TempDatabase> db;
    std::unique_ptr<MessageRecorder> messages;
};

namespace {
const char *const dischargeList = "frmInpatientSearchDischarge";

// The record window of that menu entry, opened as a clerk opens it.
RecordWindow *recordWindowFromMenu(const QString &entry)
{
    return qobject_cast<RecordWindow *>(openFromMenu(entry));
}

} // namespace

void tst_typedOver::init()
{
    db = std::make_unique<TempDatabase>();
    messages = std::make_unique<MessageRecorder>();
    // An admission paid for, which may be discharged; a company and a service stored with "-"
    // for their optional boxes.
    db->insert("Inpatients_Maintenance",
               {{"PatientID", "INP0001"}, {"FirstName", "Sunil"}, {"Surname", "Silva"}});
    db->insert("Inpatients_Admission", {{"AdmissionID", "ADM0001"},
                                        {"PatientID", "INP0001"},
                                        {"AdmissionDate", "2024-05-30"},
                                        {"AdmissionTime", "09:15:00"}});
    db->insert("Inpatient_Billing", {{"InvoiceID", "IIN0001"},
                                     {"PatientID", "INP0001"},
                                     {"AdmissionID", "ADM0001"},
                                     {"AmountPaid", 1000},
                                     {"BillStatus", "PAID"}});
    db->insert("Companies_Maintenance", {{"CompanyID", "COM0001"},
                                         {"CompanyFullName", "Acme Holdings"},
                                         {"CompanyShortName", "-"},
                                         {"CompanyAddress", "Colombo"},
                                         {"ContactPerson", "Nimal"},
                                         {"PhoneNumber", "0112233"},
                                         {"DiscountAllowed", "10"}});
    db->insert("Services_Maintenance", {{"ServiceID", "SER0001"},
                                        {"ServiceName", "Xray"},
                                        {"Amount", 900},
                                        {"AverageDuration", "1 Hour"},
                                        {"AdditionalNotes", "-"}});
}

void tst_typedOver::cleanup()
{
    closeEveryWindow();
    messages.reset();
    db.reset();
}

// Add New starts at the admission's "..."; the patient picked by keys hands the focus to the
// notes, where "Recovered" takes the place of the "-".
void tst_typedOver::afterThePickHandsBack()
{
    RecordWindow *w = recordWindowFromMenu("mnuDischargePatient");
    QVERIFY(w);
    auto *notes = w->findChild<QPlainTextEdit *>("txtAdditionalNotes");
    auto *opener = w->findChild<QPushButton *>("cmdInpatientSearchWizard");
    QVERIFY(notes && opener);
    QTest::mouseClick(w->cmdAddNew, Qt::LeftButton);
    QCOMPARE(notes->toPlainText(), "-");
    QTRY_COMPARE(QApplication::focusWidget(), opener);
    QTest::keyClick(w->window()->windowHandle(), Qt::Key_Space);
    QTRY_VERIFY(qobject_cast<PickList *>(QApplication::activeWindow()));
    QPointer<PickList> list = qobject_cast<PickList *>(QApplication::activeWindow());
    QCOMPARE(list->objectName(), dischargeList);
    // Tab into the rows makes the first current; Alt+A applies it.
    for (int i = 0; i < 12 && QApplication::focusWidget() != list->grid; ++i)
        QTest::keyClick(list->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list->grid);
    QTest::keyClick(list->windowHandle(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(!list);
    QCOMPARE(w->findChild<QLineEdit *>("txtAdmissionID")->text(), "ADM0001");
    QTRY_COMPARE(QApplication::focusWidget(), notes);

    QTest::keyClicks(QApplication::focusWidget(), "Recovered");
    QCOMPARE(notes->toPlainText(), "Recovered");
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().text, "The Patient Has Been Discharged Successfully!");
    QCOMPARE(db->scalar("SELECT AdditionalNotes FROM Discharge_Maintenance"), "Recovered");
}

void tst_typedOver::afterTab_data()
{
    QTest::addColumn<QString>("entry");  // the menu entry that opens the window
    QTest::addColumn<bool>("adding");    // a new discharge, its patient picked; else the stored row
    QTest::addColumn<QString>("from");   // the control Tab leaves
    QTest::addColumn<QString>("box");    // the box Tab reaches, holding "-"
    QTest::addColumn<QString>("typed");  // then typed into it, and saved
    QTest::addColumn<QString>("stored"); // what the table then holds of the box

    QTest::newRow("one line: a company's short name, stored as \"-\"")
        << "mnuCorporateMaintenance" << false << "txtCompanyFullName"
        << "txtCompanyShortName"
        << "Acme"
        << "SELECT CompanyShortName FROM Companies_Maintenance";
    QTest::newRow("many lines: a service's notes, stored as \"-\"")
        << "mnuHopitalServicesMaintenance" << false << "txtAverageLengthOfStay"
        << "txtAdditionalNotes"
        << "Fasting"
        << "SELECT AdditionalNotes FROM Services_Maintenance";
    QTest::newRow("many lines: a new discharge's notes")
        << "mnuDischargePatient" << true << "cmdInpatientSearchWizard"
        << "txtAdditionalNotes"
        << "Recovered"
        << "SELECT AdditionalNotes FROM Discharge_Maintenance";
}

void tst_typedOver::afterTab()
{
    QFETCH(QString, entry);
    QFETCH(bool, adding);
    QFETCH(QString, from);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    RecordWindow *w = recordWindowFromMenu(entry);
    QVERIFY(w);
    if (adding) {
        QTest::mouseClick(w->cmdAddNew, Qt::LeftButton);
        choosePick(w->findChild<QPushButton *>("cmdInpatientSearchWizard"), dischargeList, 0);
    } else {
        clickRow(w->grid, 0);
    }
    auto *start = w->findChild<QWidget *>(from);
    auto *target = w->findChild<QWidget *>(box);
    QVERIFY(start && target);
    QTRY_VERIFY(w->isActiveWindow());
    QCOMPARE(textOf(target), "-");
    start->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w->window()->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), target);

    QTest::keyClicks(target, typed);
    QCOMPARE(textOf(target), typed);
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(adding ? w->cmdSave : w->cmdUpdate, Qt::LeftButton);
    QVERIFY2(messages->last().text.contains("Successfully"), qPrintable(messages->last().text));
    QCOMPARE(db->scalar(stored), typed);
}

// The discharge's notes are given one text: the "-" a new discharge gives them is what they hold
// from the moment the window opens from its menu.
void tst_typedOver::oneGivenText()
{
    RecordWindow *w = recordWindowFromMenu("mnuDischargePatient");
    QVERIFY(w);
    auto *notes = w->findChild<QPlainTextEdit *>("txtAdditionalNotes");
    QVERIFY(notes);
    const QString atOpening = notes->toPlainText();
    QTest::mouseClick(w->cmdAddNew, Qt::LeftButton);
    QCOMPARE(notes->toPlainText(), "-");
    QCOMPARE(atOpening, notes->toPlainText());
}

QTEST_MAIN(tst_typedOver)
#include "tst_typedOver.moc"
