/*
 * Tests the outpatient maintenance window against a temporary database, with a pinned clock and
 * recorded message boxes. Each case builds its own TempDatabase, MessageRecorder and window. Two
 * helpers prepare the data: one fills a new patient through Add New, the other stores complete
 * outpatient rows. The cases cover the opening button states, the order of the save checks, the
 * fifteen stored columns, refused deletes, the search list, typed dates under several locales and
 * the keyboard calendar. init pins the clock and cleanup releases it and closes leftover windows,
 * so date limits and proposed identifiers stay the same in every case.
 */
#include "PatientFixture.h"
#include "patients/frmOutpatientsMaintenance.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace patients;

// The outpatient window shares the patient form with Step 1; these cases cover what it adds
// (the assigned doctor, its table and texts) and its own refusals.
class tst_frmOutpatientsMaintenance : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensIdle();
    void checksInOrder_data();
    void checksInOrder();
    void saveWritesFifteenColumns();
    void deleteRefusedForPatientWithRecords_data();
    void deleteRefusedForPatientWithRecords();
    void searchLoadsAndCloseResets();
    void typedDateOfBirth_data();
    void typedDateOfBirth();
    void calendarOpensFromTheKeyboard_data();
    void calendarOpensFromTheKeyboard();
};

namespace {
// Clicks Add New first, because the boxes are filled only once the window is adding. It fills
// every box a save needs except the assigned doctor, so a plain Save stops at the doctor check.
// NIC and home phone keep what Add New puts there, which the saved row shows as "-".
void fillNewPatient(frmOutpatientsMaintenance &w)
{
    QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
    QTest::keyClicks(w.txtFirstName, "Amara");
    QTest::keyClicks(w.txtSurname, "Perera");
    // Index 1 is stored as "Female", civil status index 1 as "Unmarried" and account type index 1
    // as "Individual", as the expected row in saveWritesFifteenColumns shows.
    w.cboGender->setCurrentIndex(1);
    w.dtpDateOfBirth->setDate(QDate(1990, 1, 2));
    QTest::keyClicks(w.txtAddress, "Kandy");
    w.txtPhoneMob->setText("0771234567");
    QTest::keyClicks(w.txtPatientOccupation, "Clerk");
    w.cboCivilStatus->setCurrentIndex(1);
    w.cboAccountType->setCurrentIndex(1);
}

// Stores a row with all fifteen columns, "-" in the optional ones and DOC0001 as the assigned
// doctor, so navigation and search have a complete record to load.
void outpatient(TempDatabase &db, const QString &id, const QString &firstName)
{
    db.insert("Outpatients_Maintenance", {{"PatientID", id},
                                          {"FirstName", firstName},
                                          {"Surname", "Perera"},
                                          {"Gender", "Female"},
                                          {"DateOfBirth", "1990-01-02"},
                                          {"NICNumber", "-"},
                                          {"Address", "Kandy"},
                                          {"PhoneNoHome", "-"},
                                          {"PhoneNoMob", "0771234567"},
                                          {"PatientOccupation", "Clerk"},
                                          {"CivilStatus", "Unmarried"},
                                          {"AccountType", "Individual"},
                                          {"CompanyID", "-"},
                                          {"CompanyName", "-"},
                                          {"AssignedDoctorID", "DOC0001"}});
}
} // namespace

void tst_frmOutpatientsMaintenance::init()
{
    // Every case runs at the same moment of the fixture's day, so the date box maximum and the
    // "later than" message do not depend on when the test runs.
    pinClock(QDateTime(today, QTime(10, 0)));
}

void tst_frmOutpatientsMaintenance::cleanup()
{
    pinClock({});
    // Removes windows a case left open, such as pick lists, so the next case's topLevel lookups
    // find only its own windows.
    closeLeftoverWindows();
}

void tst_frmOutpatientsMaintenance::opensIdle()
{
    TempDatabase db;
    frmOutpatientsMaintenance w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Outpatients Maintenance Module"));
    // The member cmdLaunchSearch carries a different object name, and that object name is what
    // name-based lookups find.
    QCOMPARE(w.cmdLaunchSearch->objectName(), QStringLiteral("cmdLaunchOutpatientSearch"));
    QCOMPARE(w.lblCompanyID->text(), QStringLiteral("Corporate ID"));
    for (QPushButton *b : {w.cmdFirst, w.cmdLast, w.cmdAddNew, w.cmdClose, w.cmdLaunchSearch})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    // Save, Update, Delete and the doctor wizard stay off until Add New or a loaded record gives
    // them something to act on.
    for (QPushButton *b : {w.cmdSave, w.cmdUpdate, w.cmdDelete, w.cmdDoctorSearchWizard})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    // No date after today, from the first opening on.
    QCOMPARE(w.dtpDateOfBirth->maximumDate(), today);
    // The assigned doctor cannot be typed; it is only filled by the doctor pick list.
    QVERIFY(w.txtAssignedDoctorID->isReadOnly());
}

// Each row lists every message expected, in order. The phone error stops the save at once. The
// placeholder date reports its error and the save goes on to the compulsory check.
void tst_frmOutpatientsMaintenance::checksInOrder_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no phone, no doctor") << "no phone"
                                         << QStringList{"Error! Both Phone Number Textfields "
                                                        "Cannot Be Empty! At Least One Has To "
                                                        "Be Provided!"};
    // 14/04/2008 is the date Add New sets (see typedDateOfBirth_data), so setting it again leaves
    // the placeholder date in place.
    QTest::newRow("placeholder date, no doctor") << "date" << QStringList{wrongDate, compulsory};
    QTest::newRow("no doctor") << "" << QStringList{compulsory};
}

void tst_frmOutpatientsMaintenance::checksInOrder()
{
    QFETCH(QString, change);
    QFETCH(QStringList, messages);
    TempDatabase db;
    MessageRecorder recorder;
    frmOutpatientsMaintenance w;
    fillNewPatient(w);
    // Add New leaves the home phone as "-", so a "-" in the mobile box leaves both phones empty.
    if (change == "no phone")
        w.txtPhoneMob->setText("-");
    if (change == "date")
        w.dtpDateOfBirth->setDate(QDate(2008, 4, 14));
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.texts(), messages);
    // The doctor box is painted in the missing colour only when the compulsory check was reached.
    // The phone error returns before that check.
    QCOMPARE(baseColour(w.txtAssignedDoctorID) == RecordWindow::missingColour(),
             change != "no phone");
    // No row is stored in any of the three cases.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Outpatients_Maintenance").toInt(), 0);
}

void tst_frmOutpatientsMaintenance::saveWritesFifteenColumns()
{
    TempDatabase db;
    hospital(db);
    // Stores OUT0001 to OUT0041; arg(i, 4, 10, '0') pads to four digits, so 7 becomes "0007".
    for (int i = 1; i <= 41; ++i)
        outpatient(db, QStringLiteral("OUT%1").arg(i, 4, 10, QLatin1Char('0')), "Old");
    MessageRecorder recorder;
    frmOutpatientsMaintenance w;
    fillNewPatient(w);
    // Add New proposes one past the highest stored number: 41 + 1 gives OUT0042.
    QCOMPARE(w.txtPatientID->text(), QStringLiteral("OUT0042"));
    QVERIFY(w.cmdDoctorSearchWizard->isEnabled());
    // With account type index 1 ("Individual") the company wizard stays off.
    QVERIFY(!w.cmdCompanySearchWizard->isEnabled());
    // The doctor list offers the doctors who are not referring doctors, and writes the id alone.
    QTest::mouseClick(w.cmdDoctorSearchWizard, Qt::LeftButton);
    auto *doctors = topLevel<PickList>("frmAssignedDocWizard");
    QVERIFY(doctors);
    QCOMPARE(doctors->grid->model()->rowCount(), 1);
    clickRow(doctors->grid, 0);
    QTest::mouseClick(doctors->cmdApply, Qt::LeftButton);
    QCOMPARE(w.txtAssignedDoctorID->text(), QStringLiteral("DOC0001"));
    // A company picked, then Individual after all: no company is stored.
    w.cboAccountType->setCurrentIndex(0);
    choosePick(w.cmdCompanySearchWizard, "frmCompaniesSearchWizard", 0);
    QCOMPARE(w.txtCompanyName->text(), QStringLiteral("Lanka Tea Limited"));
    w.cboAccountType->setCurrentIndex(1);
    // The recorder answers Yes to the question Save asks before writing.
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.last().text, QStringLiteral("The Record Was Saved Successfully!"));
    QCOMPARE(recorder.last().title, QStringLiteral("Succesful Save Procedure!"));
    const auto stored =
        db.rows("SELECT * FROM Outpatients_Maintenance WHERE PatientID = 'OUT0042'");
    QCOMPARE(stored.size(), 1);
    // The values are in the table's column order. Company ID and name are "-" although a company
    // was picked, because the account type was switched back to Individual.
    const QStringList expected{"OUT0042",   "Amara",      "Perera", "Female",     "1990-01-02",
                               "-",         "Kandy",      "-",      "0771234567", "Clerk",
                               "Unmarried", "Individual", "-",      "-",          "DOC0001"};
    // Columns are compared by position, so this depends on the column order of
    // Outpatients_Maintenance.
    for (int c = 0; c < expected.size(); ++c)
        QCOMPARE(stored[0][c].toString(), expected[c]);
    // A successful save returns the window to Idle.
    QCOMPARE(w.mode(), RecordWindow::Mode::Idle);
}

// A row in any of these four tables that names the patient is enough to block the delete.
void tst_frmOutpatientsMaintenance::deleteRefusedForPatientWithRecords_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("medicine") << "Medical_Treatments_Out";
    QTest::newRow("service") << "Service_Treatments_Out";
    QTest::newRow("bill") << "Outpatient_Billing";
    QTest::newRow("payment") << "Outpatient_Payment_Details";
}

void tst_frmOutpatientsMaintenance::deleteRefusedForPatientWithRecords()
{
    QFETCH(QString, table);
    TempDatabase db;
    outpatient(db, "OUT0001", "Amara");
    // Only PatientID is given, so even a near-empty linked row counts.
    db.insert(table, {{"PatientID", "OUT0001"}});
    MessageRecorder recorder;
    frmOutpatientsMaintenance w;
    // First loads the only stored patient, which enables Delete.
    QTest::mouseClick(w.cmdFirst, Qt::LeftButton);
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    // The refusal is the only message, so no confirmation question comes before it.
    QCOMPARE(recorder.texts(),
             QStringList{"Sorry! Patient ID OUT0001 Has Treatment, Bill Or Payment Records! This "
                         "Patient Cannot Be Deleted!"});
    QCOMPARE(recorder.last().icon, QMessageBox::Warning);
    // The patient row is still there.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Outpatients_Maintenance").toInt(), 1);
}

void tst_frmOutpatientsMaintenance::searchLoadsAndCloseResets()
{
    TempDatabase db;
    outpatient(db, "OUT0001", "Amara");
    outpatient(db, "OUT0002", "Nimali");
    MessageRecorder recorder;
    frmOutpatientsMaintenance w;
    // The list shows both stored outpatients. Row 1 is the second one, and Apply loads it with its
    // doctor.
    QTest::mouseClick(w.cmdLaunchSearch, Qt::LeftButton);
    auto *list = topLevel<PickList>("frmOutpatientsSearchWizard");
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QStringLiteral("Outpatients Search Wizard"));
    clickRow(list->grid, 1);
    QTest::mouseClick(list->cmdApply, Qt::LeftButton);
    QCOMPARE(w.txtFirstName->text(), QStringLiteral("Nimali"));
    QCOMPARE(w.txtAssignedDoctorID->text(), QStringLiteral("DOC0001"));
    // Processes pending deletes so the first list is gone and the next topLevel lookup finds the
    // new one.
    flushDeletes();
    // Launching the search empties the form. Closing the list without a pick leaves it empty and
    // Idle.
    QTest::mouseClick(w.cmdLaunchSearch, Qt::LeftButton);
    list = topLevel<PickList>("frmOutpatientsSearchWizard");
    QTest::mouseClick(list->cmdClose, Qt::LeftButton);
    QCOMPARE(w.txtPatientID->text(), QString());
    QCOMPARE(w.mode(), RecordWindow::Mode::Idle);
}

QTEST_MAIN(tst_frmOutpatientsMaintenance)
#include "tst_frmOutpatientsMaintenance.moc"

void tst_frmOutpatientsMaintenance::typedDateOfBirth_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("keys");
    // An empty value means the keys are typed and the focus stays in the box.
    QTest::addColumn<QString>("leave"); // after the keys: Tab, or a click on the next box
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("messages");
    // Refused rows keep this date in the box.
    const QDate before(2008, 4, 14); // Add New's date
    const QString notADate =
        QStringLiteral("Error! %1 Is Not A Valid Date! Please Type The Date As DD/MM/YYYY!");
    QTest::newRow("two digits each") << "en_GB"
                                     << "03/03/1975"
                                     << "" << QDate(1975, 3, 3) << "03/03/1975" << QStringList{};
    // One-digit day and month are padded on display: 3/3/1975 shows as 03/03/1975.
    QTest::newRow("one-digit parts") << "en_GB"
                                     << "3/3/1975"
                                     << "" << QDate(1975, 3, 3) << "03/03/1975" << QStringList{};
    // Eight digits are read as day, month and year: 25121980 gives 25 December 1980.
    QTest::newRow("no separators") << "en_GB"
                                   << "25121980"
                                   << "" << QDate(1980, 12, 25) << "25/12/1980" << QStringList{};
    // The backspaces undo the month 13 before it is taken, and the retyped 03 gives 12 March 1975.
    QTest::newRow("Backspace mends") << "en_GB"
                                     << "12/13\b\b\b03/1975"
                                     << "" << QDate(1975, 3, 12) << "12/03/1975" << QStringList{};
    // The letter is dropped and the rest is read as 3/3/1975.
    QTest::newRow("letters not taken") << "en_GB"
                                       << "3a/3/1975"
                                       << "" << QDate(1975, 3, 3) << "03/03/1975" << QStringList{};
    // The en_US locale reads the month first.
    QTest::newRow("month first") << "en_US"
                                 << "12/25/1980"
                                 << "" << QDate(1980, 12, 25) << "12/25/1980" << QStringList{};
    // 31 February does not exist, so the date stays at Add New's date while the typed text stays
    // on screen.
    QTest::newRow("no day 31 in February")
        << "en_GB"
        << "31/02/1975"
        << "" << before << "31/02/1975" << QStringList{notADate.arg("31/02/1975")};
    // A date after the pinned today is refused and the message names today as the limit.
    QTest::newRow("after today") << "en_GB"
                                 << "02/06/2024"
                                 << "" << before << "02/06/2024"
                                 << QStringList{"Error! The Date Cannot Be Later Than 01/06/2024!"};
    // Tab stays in the box with the keys, for mending; a click away takes the date back.
    QTest::newRow("two-digit year, Tab")
        << "en_GB"
        << "3/3/75"
        << "tab" << before << "3/3/75" << QStringList{notADate.arg("3/3/75")};
    // A click away restores the old text. Tab, in the row above, leaves the typed text for
    // mending.
    QTest::newRow("two-digit year, click away")
        << "en_GB"
        << "3/3/75"
        << "click" << before << "14/04/2008" << QStringList{notADate.arg("3/3/75")};
    // Erasing and leaving with Tab restores the old date without any message.
    QTest::newRow("nothing typed, Tab") << "en_GB"
                                        << "\b"
                                        << "tab" << before << "14/04/2008" << QStringList{};
    // In the C locale the box shows its own format, but 3/3/1975 is still read as 3 March 1975.
    QTest::newRow("C locale") << "C"
                              << "3/3/1975"
                              << "tab" << QDate(1975, 3, 3) << "3 03 1975" << QStringList{};
}

// Typed key by key over the whole date, the box holds exactly the date typed, or says why not.
void tst_frmOutpatientsMaintenance::typedDateOfBirth()
{
    QFETCH(QString, locale);
    QFETCH(QString, keys);
    QFETCH(QString, leave);
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);
    TempDatabase db;
    MessageRecorder recorder;
    const QLocale before;
    // The locale is set only while the window is built, since the box takes its format then. The
    // old default is restored at once so later cases are not affected.
    QLocale::setDefault(QLocale(locale));
    frmOutpatientsMaintenance w;
    QLocale::setDefault(before);
    // The window must be shown and active for focus and Tab key handling to work.
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
    w.cboGender->setFocus();
    // Tab from gender must land on the date box.
    QTest::keyClick(w.cboGender, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.dtpDateOfBirth);
    // On entry the whole text is selected, so the first key typed replaces the whole date.
    QCOMPARE(w.dtpDateOfBirth->findChild<QLineEdit *>()->selectedText(), w.dtpDateOfBirth->text());

    QTest::keyClicks(w.dtpDateOfBirth, keys);
    if (leave == "tab")
        QTest::keyClick(w.dtpDateOfBirth, Qt::Key_Tab);
    else if (leave == "click")
        QTest::mouseClick(w.txtNICNumber, Qt::LeftButton);
    // Waits, because the messages can come on a later turn of the event loop.
    QTRY_COMPARE(recorder.texts(), messages);
    QCOMPARE(w.dtpDateOfBirth->date(), date);
    QCOMPARE(w.dtpDateOfBirth->text(), shown);
    // After a refusal the focus comes back to the date box so the date can be mended.
    if (!messages.isEmpty())
        QTRY_COMPARE(QApplication::focusWidget(), w.dtpDateOfBirth);
    else if (leave == "tab") // Tab leaves the box at once, not through the date's parts
        QCOMPARE(QApplication::focusWidget(), w.txtNICNumber);
}

void tst_frmOutpatientsMaintenance::calendarOpensFromTheKeyboard_data()
{
    // Key and modifiers are stored as plain ints and cast back in the test.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
}

// As a drop-down list does, the date box opens its calendar on F4 or Alt+Down; Enter there
// takes the day chosen with the arrows.
void tst_frmOutpatientsMaintenance::calendarOpensFromTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TempDatabase db;
    MessageRecorder recorder;
    frmOutpatientsMaintenance w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
    // A known date makes the result clear: Right moves one day, so 3 March becomes 4 March.
    w.dtpDateOfBirth->setDate(QDate(1975, 3, 3));
    w.dtpDateOfBirth->setFocus();
    QTest::keyClick(w.dtpDateOfBirth, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    auto *calendar = popup->findChild<QCalendarWidget *>();
    QVERIFY(calendar && calendar->isVisible());
    // The key goes to the calendar's focused child when it has one, since that child handles the
    // arrow keys.
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Right);
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
    // The popup closes on a later event, so this waits.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(w.dtpDateOfBirth->date(), QDate(1975, 3, 4));
    // Choosing a day from the calendar raises no message.
    QVERIFY(recorder.texts().isEmpty());
}
