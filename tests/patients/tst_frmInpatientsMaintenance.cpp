/*
 * Drives the inpatient maintenance window through its buttons and fields, and checks its messages,
 * widget states and the rows it writes to the Inpatients_Maintenance table. Each test builds its
 * own temporary database and records every message box through a recorder that can also answer
 * questions. A typical run clicks Add New, fills a patient, clicks Save and checks the outcome.
 * Saving moves control to the guardian window, and deleting is refused while other tables still
 * refer to the patient. init pins the clock before each test and cleanup unpins it and closes any
 * windows the test left open, so every test starts from the same date and an empty screen.
 */
#include "PatientFixture.h"
#include "app/registerWindows.h"
#include "patients/frmGuardiansMaintenance.h"
#include "patients/frmInpatientsMaintenance.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace patients;

// Each private slot is a Qt Test function; the *_data slots supply the rows that their matching
// test runs once per row.
class tst_frmInpatientsMaintenance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensIdle();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void saveWritesColumnsAndHandsOver();
    void individualStoresNoCompany();
    void saveDeclinedStoresNothing();
    void failedWriteKeepsTheWindow();
    void deleteRefusedForPatientWithRecords_data();
    void deleteRefusedForPatientWithRecords();
    void companyButtonAfterMoves();
    void searchLoadsAndCloseResets();
    void keyFiltersAndPlaceholders();
};

namespace {
// A new patient every check passes.
void fillNewPatient(frmInpatientsMaintenance &w)
{
    // Add New must come first: it enables the fields and fills the generated patient ID and the
    // "-" defaults that later checks rely on.
    QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
    QTest::keyClicks(w.txtFirstName, "Sunil");
    QTest::keyClicks(w.txtSurname, "Silva");
    w.cboGender->setCurrentIndex(0);
    w.dtpDateOfBirth->setDate(QDate(1980, 5, 17));
    QTest::keyClicks(w.txtAddress, "12 Lake Road");
    // The phone is set directly rather than typed, so the entry goes past the field's key filter.
    w.txtPhoneHome->setText("0912233");
    QTest::keyClicks(w.txtPatientOccupation, "Teacher");
    w.cboCivilStatus->setCurrentIndex(0);
    // Index 1 is Individual and index 0 is Corporate; with Individual no company has to be picked,
    // so this patient passes every save check.
    w.cboAccountType->setCurrentIndex(1); // Individual
}
} // namespace

void tst_frmInpatientsMaintenance::initTestCase()
{
    // Registers the windows once for the whole run, so that showWindowOf and the hand-over to the
    // guardian window can create them by name.
    registerAllWindows();
}

void tst_frmInpatientsMaintenance::init()
{
    // Fixing the clock keeps the date-of-birth maximum equal to today in every test, whatever the
    // real time is.
    pinClock(QDateTime(today, QTime(10, 0)));
}

void tst_frmInpatientsMaintenance::cleanup()
{
    pinClock({});
    // Windows opened through showWindowOf or by a hand-over are top-level and outlive the test
    // body, so they are closed here to keep them out of the next test.
    closeLeftoverWindows();
}

void tst_frmInpatientsMaintenance::opensIdle()
{
    TempDatabase db;
    frmInpatientsMaintenance w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Inpatients Maintenance Module"));
    // Only navigation to the ends, Add New, Close and search start enabled; the second loop checks
    // every button that needs a record or an edit in progress.
    for (QPushButton *b : {w.cmdFirst, w.cmdLast, w.cmdAddNew, w.cmdClose, w.cmdLaunchSearch})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    for (QPushButton *b : {w.cmdSave, w.cmdUpdate, w.cmdDelete, w.cmdPrevious, w.cmdNext,
                           w.cmdStep1, w.cmdStep2, w.cmdStep3, w.cmdCompanySearchWizard})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QCOMPARE(w.cmdLaunchSearch->objectName(), QStringLiteral("cmdLaunchInpatientSearch"));
    // 14 April 2008 is the placeholder date of birth; saving with it still set fails the date
    // check.
    QCOMPARE(w.dtpDateOfBirth->date(), QDate(2008, 4, 14));
    QCOMPARE(w.dtpDateOfBirth->maximumDate(), today); // from the first opening
    QCOMPARE(w.cboGender->currentIndex(), -1);
    QCOMPARE(w.cboGender->placeholderText(), QStringLiteral("----------SELECT-----------"));
    QVERIFY(w.focusWidget() && w.focusWidget()->isEnabled());
}

void tst_frmInpatientsMaintenance::saveChecksInOrder_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("messages");
    const QString phones = QStringLiteral(
        "Error! Both Phone Number Textfields Cannot Be Empty! At Least One Has To Be Provided!");
    const QString nic = QStringLiteral("Error! The NIC Number Has To Consist Of 10 Characters!");
    // Both phones missing stop everything, even with compulsory boxes and the date missing.
    QTest::newRow("no phone") << "no phone" << QStringList{phones};
    // The expected lists show the order of the checks: phones, then the date, then the compulsory
    // fields, then the NIC length, each of which stops the save.
    QTest::newRow("placeholder date") << "placeholder date" << QStringList{wrongDate};
    QTest::newRow("date then compulsory")
        << "placeholder date, no first name" << QStringList{wrongDate, compulsory};
    QTest::newRow("no gender") << "no gender" << QStringList{compulsory};
    QTest::newRow("corporate without company") << "corporate" << QStringList{compulsory};
    QTest::newRow("nic of nine") << "nic 9" << QStringList{nic};
    QTest::newRow("nic with blanks counts them") << "nic blanks" << QStringList{nic};
}

// Runs once per data row: it starts from a patient that passes every check, breaks one thing, and
// expects exactly the listed critical messages, no row written and the window still adding.
void tst_frmInpatientsMaintenance::saveChecksInOrder()
{
    QFETCH(QString, change);
    QFETCH(QStringList, messages);
    TempDatabase db;
    MessageRecorder recorder;
    frmInpatientsMaintenance w;
    fillNewPatient(w);
    if (change == "no phone") {
        // "-" is the empty marker, and the mobile field already holds "-" after Add New, so both
        // phones count as missing.
        w.txtPhoneHome->setText("-");
        w.txtFirstName->clear();
        // The first name and the date are also broken, yet only the phone message may appear,
        // which shows that the phone check ends the save before the other checks run.
        w.dtpDateOfBirth->setDate(QDate(2008, 4, 14));
    } else if (change.startsWith("placeholder date")) {
        w.dtpDateOfBirth->setDate(QDate(2008, 4, 14));
        if (change.contains("first name"))
            w.txtFirstName->clear();
    } else if (change == "no gender") {
        w.cboGender->setCurrentIndex(-1);
    } else if (change == "corporate") {
        w.cboAccountType->setCurrentIndex(0);
    } else if (change == "nic 9") {
        w.txtNICNumber->setText("801380123");
    } else if (change == "nic blanks") {
        // Eight digits plus a trailing space make nine characters, so the length check counts
        // blanks instead of trimming them.
        w.txtNICNumber->setText("80138012 ");
    }
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.texts(), messages);
    for (const RecordedMessage &m : recorder.messages())
        QCOMPARE(m.icon, QMessageBox::Critical);
    QCOMPARE(w.mode(), RecordWindow::Mode::Adding);
    // Validation failures stop before any insert, so the table stays empty in every row.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Inpatients_Maintenance").toInt(), 0);
    if (change == "no phone") {
        QCOMPARE(baseColour(w.txtPhoneHome), RecordWindow::missingColour());
        QCOMPARE(baseColour(w.txtPhoneMob), RecordWindow::missingColour());
        // The first name was cleared but never marked, another sign that no check after the phones
        // ran.
        QVERIFY(baseColour(w.txtFirstName) != RecordWindow::missingColour()); // not looked at
    }
    if (change == "corporate") {
        QCOMPARE(baseColour(w.txtCompanyID), RecordWindow::missingColour());
        QCOMPARE(baseColour(w.txtCompanyName), RecordWindow::missingColour());
    }
    if (change == "no gender")
        QCOMPARE(baseColour(w.cboGender), RecordWindow::missingColour());
    if (change.startsWith("nic"))
        QCOMPARE(baseColour(w.txtNICNumber), RecordWindow::missingColour());
}

void tst_frmInpatientsMaintenance::saveWritesColumnsAndHandsOver()
{
    TempDatabase db;
    hospital(db);
    // Seeds INP0001 to INP0009; for example i = 9 is padded to four digits as "0009", which gives
    // "INP0009".
    for (int i = 1; i <= 9; ++i)
        inpatient(db, QStringLiteral("INP%1").arg(i, 4, 10, QLatin1Char('0')));
    MessageRecorder recorder;
    // showWindowOf opens a top-level window, which the hand-over to the guardian window needs; a
    // local window would not be closed by it.
    auto *w = showWindowOf<frmInpatientsMaintenance>();
    QVERIFY(w);
    fillNewPatient(*w);
    // The next ID is one past the nine seeded patients, so INP0010.
    QCOMPARE(w->txtPatientID->text(), QStringLiteral("INP0010"));
    // Add New fills the optional NIC and mobile fields with "-" so that empty values are never
    // stored.
    QCOMPARE(w->txtNICNumber->text(), QStringLiteral("-"));
    QCOMPARE(w->txtPhoneMob->text(), QStringLiteral("-"));
    QVERIFY(!w->cmdStep2->isEnabled());
    w->cboAccountType->setCurrentIndex(0); // Corporate
    QVERIFY(w->cmdCompanySearchWizard->isEnabled());
    // Picks row 0 of the company search list; choosing Corporate is what enabled the wizard
    // button.
    choosePick(w->cmdCompanySearchWizard, "frmCompanySearchWizard", 0);
    QCOMPARE(w->txtCompanyID->text(), QStringLiteral("COM0001"));
    QCOMPARE(w->txtCompanyName->text(), QStringLiteral("Lanka Tea Limited"));
    w->txtNICNumber->setText("801380123V");
    // The recorder answers the confirmation question with Yes, so the save goes ahead.
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.texts(),
             QStringList({"Are You Sure You Wish To Save This Record?",
                          "The Record Was Saved Successfully! You Will Now Be Taken To Step 2!"}));
    // The title is compared exactly as the window spells it.
    QCOMPARE(recorder.last().title, QStringLiteral("Succesful Save Procedure!"));
    const auto stored =
        db.rows("SELECT * FROM Inpatients_Maintenance WHERE PatientID = ?", {"INP0010"});
    QCOMPARE(stored.size(), 1);
    // Columns are compared by position, so this list follows the table's column order: ID, names,
    // gender, ISO date of birth, NIC, address, two phones, occupation, civil status, account type
    // and company.
    const QVariantList expected{
        "INP0010", "Sunil", "Silva",   "Male",    "1980-05-17", "801380123V", "12 Lake Road",
        "0912233", "-",     "Teacher", "Married", "Corporate",  "COM0001",    "Lanka Tea Limited"};
    for (int c = 0; c < expected.size(); ++c)
        QCOMPARE(stored[0][c].toString(), expected[c].toString());

    // The guardian window takes over with a new guardian of this patient; Step 1 has closed.
    QTRY_VERIFY(!topLevel<QWidget>("frmInpatientsMaintenance"));
    // After the save the guardian window is open in Adding mode, carrying the new patient's ID.
    auto *g = topLevel<frmGuardiansMaintenance>("frmGuardiansMaintenance");
    QVERIFY(g);
    QCOMPARE(g->mode(), RecordWindow::Mode::Adding);
    // No guardians exist yet, so the first guardian ID is GRD0001.
    QCOMPARE(g->txtGuardianID->text(), QStringLiteral("GRD0001"));
    QCOMPARE(g->txtPatientID->text(), QStringLiteral("INP0010"));
    QCOMPARE(g->txtNICNumber->text(), QStringLiteral("-"));
    QCOMPARE(g->txtFirstName->text(), QString());
    QVERIFY(g->cmdSave->isEnabled());
    // Close and the other steps stay disabled while the guardian is being added, so the user has
    // to finish Step 2 first.
    for (QPushButton *b :
         {g->cmdClose, g->cmdUpdate, g->cmdFirst, g->cmdLast, g->cmdStep1, g->cmdStep3})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(!g->txtSearch->isEnabled() && !g->grid->isEnabled());
}

void tst_frmInpatientsMaintenance::individualStoresNoCompany()
{
    TempDatabase db;
    hospital(db);
    MessageRecorder recorder;
    auto *w = showWindowOf<frmInpatientsMaintenance>();
    fillNewPatient(*w);
    w->cboAccountType->setCurrentIndex(0);
    choosePick(w->cmdCompanySearchWizard, "frmCompanySearchWizard", 0);
    // Switching back to Individual disables the company fields but keeps what was picked, as the
    // next check shows.
    w->cboAccountType->setCurrentIndex(1); // Individual after all
    QVERIFY(!w->txtCompanyID->isEnabled() && !w->lblCompanyID->isEnabled());
    QCOMPARE(w->txtCompanyID->text(), QStringLiteral("COM0001")); // kept while editing
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // What was picked is ignored when Individual is saved: both company columns get "-".
    QCOMPARE(db.rows("SELECT AccountType, CompanyID, CompanyName FROM Inpatients_Maintenance"),
             QList<QVariantList>({{"Individual", "-", "-"}}));
}

void tst_frmInpatientsMaintenance::saveDeclinedStoresNothing()
{
    TempDatabase db;
    MessageRecorder recorder;
    auto *w = showWindowOf<frmInpatientsMaintenance>();
    fillNewPatient(*w);
    // Answering No cancels the save.
    recorder.answer(QMessageBox::No);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.last().text, QStringLiteral("No Modifications Have Taken Place!"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Inpatients_Maintenance").toInt(), 0);
    // Declining does more than cancel the save: the window returns to Idle with cleared fields, no
    // account type and the placeholder date.
    QCOMPARE(w->mode(), RecordWindow::Mode::Idle);
    QCOMPARE(w->txtFirstName->text(), QString());
    QCOMPARE(w->cboAccountType->currentIndex(), -1);
    QCOMPARE(w->dtpDateOfBirth->date(), QDate(2008, 4, 14));
    QVERIFY(!w->txtFirstName->isEnabled());
    QVERIFY(!shownWindow<frmGuardiansMaintenance>());
    // The identifier shown again is the same.
    QTest::mouseClick(w->cmdAddNew, Qt::LeftButton);
    // The declined ID was never written, so the next Add New shows INP0001 again.
    QCOMPARE(w->txtPatientID->text(), QStringLiteral("INP0001"));
}

void tst_frmInpatientsMaintenance::failedWriteKeepsTheWindow()
{
    TempDatabase db;
    MessageRecorder recorder;
    auto *w = showWindowOf<frmInpatientsMaintenance>();
    fillNewPatient(*w);
    // Makes the next insert into this table fail, so the database error reaches the window.
    failWrites("Inpatients_Maintenance", "INSERT");
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // Two messages, the confirmation and then the database error shown as critical.
    QCOMPARE(recorder.messages().size(), 2);
    QVERIFY2(recorder.last().text.contains("database or disk is full"),
             qPrintable(recorder.last().text));
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QVERIFY(!shownWindow<frmGuardiansMaintenance>());
    // A failed write leaves the window in Adding with the entered data, so the user can retry
    // Save.
    QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
    QCOMPARE(w->txtFirstName->text(), QStringLiteral("Sunil"));
    QVERIFY(w->cmdSave->isEnabled());
}

void tst_frmInpatientsMaintenance::deleteRefusedForPatientWithRecords_data()
{
    QTest::addColumn<QString>("table");
    // When true, the blocking record is inserted only while the delete confirmation is showing.
    QTest::addColumn<bool>("whileAsked"); // the record is made while the question is up
    QTest::newRow("guardian") << "Guardians_Maintenance" << false;
    QTest::newRow("admission") << "Inpatients_Admission" << false;
    QTest::newRow("medicine") << "Medical_Treatments" << false;
    QTest::newRow("service") << "Service_Treatments" << false;
    QTest::newRow("bill") << "Inpatient_Billing" << false;
    QTest::newRow("payment") << "Inpatient_Payment_Details" << false;
    QTest::newRow("none") << "" << false;
    // This row shows that the dependent-record check is made again after the user answers Yes.
    QTest::newRow("admission while asked") << "Inpatients_Admission" << true;
}

void tst_frmInpatientsMaintenance::deleteRefusedForPatientWithRecords()
{
    QFETCH(QString, table);
    QFETCH(bool, whileAsked);
    TempDatabase db;
    inpatient(db, "INP0001");
    // The row holds only a PatientID, since the check looks at whether the patient ID appears at
    // all.
    const auto makeRecord = [&] { db.insert(table, {{"PatientID", "INP0001"}}); };
    if (!table.isEmpty() && !whileAsked)
        makeRecord();
    MessageRecorder recorder;
    frmInpatientsMaintenance w;
    QTest::mouseClick(w.cmdFirst, Qt::LeftButton);
    recorder.answer(QMessageBox::Yes);
    if (whileAsked)
        recorder.duringNextQuestion(makeRecord);
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    if (table.isEmpty()) {
        QCOMPARE(recorder.texts(),
                 QStringList({"Are You Sure You Wish To Delete Patient ID INP0001's Record?",
                              "The Record Has Been Deleted Successfully!"}));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM Inpatients_Maintenance").toInt(), 0);
        return;
    }
    // With an existing record the refusal comes before any question, so there is one message; if
    // the record appears after the question, the question and the refusal make two.
    QCOMPARE(recorder.messages().size(), whileAsked ? 2 : 1);
    QCOMPARE(recorder.last().text,
             QStringLiteral("Sorry! Patient ID INP0001 Has Guardian, Admission, Treatment, Bill "
                            "Or Payment Records! This Patient Cannot Be Deleted!"));
    QCOMPARE(recorder.last().title, QStringLiteral("Patient Has Records!"));
    QCOMPARE(recorder.last().icon, QMessageBox::Warning);
    // The patient row is still there after a refusal.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Inpatients_Maintenance").toInt(), 1);
}

void tst_frmInpatientsMaintenance::companyButtonAfterMoves()
{
    TempDatabase db;
    inpatient(db, "INP0001");
    inpatient(db, "INP0002");
    MessageRecorder recorder;
    frmInpatientsMaintenance w;
    QTest::mouseClick(w.cmdFirst, Qt::LeftButton);
    // The first seeded patient is Individual, so moving to it disables the company wizard.
    QVERIFY(!w.cmdCompanySearchWizard->isEnabled()); // the Individual record decides
    QVERIFY(!w.lblCompanyID->isEnabled());
    QVERIFY(w.cmdStep2->isEnabled());
    QVERIFY(!w.cmdStep1->isEnabled() && !w.cmdStep3->isEnabled());
    QTest::mouseClick(w.cmdNext, Qt::LeftButton);
    QCOMPARE(w.txtPatientID->text(), QStringLiteral("INP0002"));
    // Next enables the wizard button but leaves the label disabled, so the two can disagree after
    // a move.
    QVERIFY(w.cmdCompanySearchWizard->isEnabled()); // Next leaves it enabled
    QVERIFY(!w.lblCompanyID->isEnabled());
    QTest::mouseClick(w.cmdNext, Qt::LeftButton);
    // Next at the last record only shows a message and stays where it is.
    QCOMPARE(recorder.last().text, QStringLiteral("This is the last record!"));
    QCOMPARE(w.txtPatientID->text(), QStringLiteral("INP0002"));
    QTest::mouseClick(w.cmdLast, Qt::LeftButton);
    QVERIFY(!w.cmdCompanySearchWizard->isEnabled());
    // Step 2 needs a saved patient, so it is disabled while a new one is being added.
    QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
    QVERIFY(!w.cmdStep2->isEnabled());
}

void tst_frmInpatientsMaintenance::searchLoadsAndCloseResets()
{
    TempDatabase db;
    inpatient(db, "INP0001", {{"AccountType", "Corporate"}, {"CompanyID", "COM0001"}});
    inpatient(db, "INP0002", {{"FirstName", "Amara"}});
    MessageRecorder recorder;
    frmInpatientsMaintenance w;
    QTest::mouseClick(w.cmdLaunchSearch, Qt::LeftButton);
    // Opening the search already puts the window into the state for an existing record: Update and
    // Step 2 on, Save off.
    QVERIFY(!w.cmdSave->isEnabled() && w.cmdUpdate->isEnabled() && w.cmdStep2->isEnabled());
    auto *list = topLevel<PickList>("frmInpatientSearchWizard");
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QStringLiteral("Inpatient Search Wizard"));
    list->cboSearchType->setCurrentIndex(1); // First Name
    // The search text narrows the grid by first name; row 0 is INP0002 after this filter.
    QTest::keyClicks(list->txtSearch, "am");
    clickRow(list->grid, 0);
    QTest::mouseClick(list->cmdApply, Qt::LeftButton);
    QCOMPARE(w.txtPatientID->text(), QStringLiteral("INP0002"));
    QCOMPARE(w.txtFirstName->text(), QStringLiteral("Amara"));
    QCOMPARE(w.cboAccountType->currentText(), QStringLiteral("Individual"));
    QCOMPARE(w.dtpDateOfBirth->date(), QDate(1980, 5, 17));
    // Previous and Next stay within the patients the search found.
    QTest::mouseClick(w.cmdPrevious, Qt::LeftButton);
    // Only one patient matched, so Previous and Next both hit an end and the record shown stays
    // the same.
    QCOMPARE(recorder.last().text, QStringLiteral("This is the first record!"));
    QCOMPARE(w.txtPatientID->text(), QStringLiteral("INP0002"));
    QTest::mouseClick(w.cmdNext, Qt::LeftButton);
    QCOMPARE(recorder.last().text, QStringLiteral("This is the last record!"));
    QCOMPARE(w.txtPatientID->text(), QStringLiteral("INP0002"));
    // Update writes that patient's row.
    w.txtAddress->setPlainText("Matara");
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
    QCOMPARE(recorder.last().text, QStringLiteral("The Record Was Updated Successfully!"));
    // Only the loaded patient's row changes; INP0001 keeps its address.
    QCOMPARE(db.rows("SELECT PatientID, Address FROM Inpatients_Maintenance"),
             QList<QVariantList>({{"INP0001", "Galle"}, {"INP0002", "Matara"}}));
    QCOMPARE(w.mode(), RecordWindow::Mode::Idle);

    // The list's Close empties the window, whatever it showed.
    QTest::mouseClick(w.cmdFirst, Qt::LeftButton);
    // Loads a record first so that the close below has something to clear.
    QTest::mouseClick(w.cmdLaunchSearch, Qt::LeftButton);
    list = topLevel<PickList>("frmInpatientSearchWizard");
    // Closing the list without applying clears the window and returns it to Idle.
    QTest::mouseClick(list->cmdClose, Qt::LeftButton);
    QCOMPARE(w.txtPatientID->text(), QString());
    QCOMPARE(w.mode(), RecordWindow::Mode::Idle);
    QVERIFY(!w.txtFirstName->isEnabled() && !w.cmdUpdate->isEnabled());
}

void tst_frmInpatientsMaintenance::keyFiltersAndPlaceholders()
{
    TempDatabase db;
    frmInpatientsMaintenance w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
    // The first name drops the digit and shows the invalid-data picture.
    QTest::keyClicks(w.txtFirstName, "Su7n");
    QCOMPARE(w.txtFirstName->text(), QStringLiteral("Sun"));
    QVERIFY(w.picInvalidDataMsg->isVisible());
    // Calling the timer slot directly hides the message instead of waiting for the timer.
    w.tmrErrMsgTimer();
    QVERIFY(!w.picInvalidDataMsg->isVisible());
    w.txtNICNumber->setFocus();
    // Focusing the NIC field removes its "-" marker, so typing starts from an empty field.
    QCOMPARE(w.txtNICNumber->text(), QString());
    QTest::keyClicks(w.txtNICNumber, "80a1v");
    // The letter "a" is dropped, and "v" is kept because an NIC may end in a letter.
    QCOMPARE(w.txtNICNumber->text(), QStringLiteral("801v"));
    QVERIFY(w.picInvalidTypingMsg->isVisible());
    w.txtPhoneHome->setFocus();
    // Leaving a field that holds text keeps that text.
    QCOMPARE(w.txtNICNumber->text(), QStringLiteral("801v"));
    QCOMPARE(w.txtPhoneHome->text(), QString());
    w.txtPatientOccupation->setFocus();
    // Leaving the home phone empty puts the "-" marker back.
    QCOMPARE(w.txtPhoneHome->text(), QStringLiteral("-"));
}

// Builds a main() that creates the application object that the widgets need and runs every test
// slot in order.
QTEST_MAIN(tst_frmInpatientsMaintenance)
#include "tst_frmInpatientsMaintenance.moc"
