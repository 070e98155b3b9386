/*
 * Drives the doctors maintenance window against a temporary database. init pins the clock to 1
 * June 2024, and cleanup releases it and closes any windows a case left open. The cases check the
 * idle state on opening, how the category list enables and blanks the charge boxes, the order and
 * wording of Save's refusals and where they leave the focus, and the sixteen stored columns. They
 * also cover colours, Update, Delete with the visiting-hours rows, per-key filtering and "-"
 * placeholders, moves at the ends, and the search, specialization and visiting-days windows. Rows
 * are seeded with doctor(), and new doctors are typed with fillNewDoctor.
 */
#include "TestSupport.h"
#include "data/Clock.h"
#include "reference/WeeklyHoursDialog.h"
#include "reference/frmDoctorSearchWizard.h"
#include "reference/frmDoctorsMaintenance.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

class tst_frmDoctorsMaintenance : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensIdle();
    void pickingACategory_data();
    void pickingACategory();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void saveWritesSixteenColumns();
    void nextDoctorStartsInNormalColours();
    void updateBlanksByCategoryAndDoesNotColour();
    void deleteTakesVisitingHoursAlong();
    void serviceChargeCannotBeALoneZero();
    void placeholdersFollowTheFocus();
    void movesReopenAtTheEnds();
    void pickListApplyLoadsTheDoctor();
    void pickListCloseResetsTheWindow_data();
    void pickListCloseResetsTheWindow();
    void visitingDaysOnlyForAStoredVisitingDoctor();
    void separateWindowsCloseWithIt();
};

namespace {

// Message texts shared by several data rows and by the checks that inspect titles and icons.
const QString compulsory =
    QStringLiteral("Error! Please Fill-in The Highlighted Textfields! They Are Compulsory!");
const QString wrongDate =
    QStringLiteral("The Date You Have Provided Is Incorrect! Please Check Your Date!");
// The pinned date. Picker limits and the date check are judged against it, so 2024-06-02 counts as
// tomorrow and 2024-06-01 as today.
const QDate today(2024, 6, 1);

// Inserts a complete doctor row with fixed values. Entries in more replace the matching defaults,
// because QVariantMap::insert overwrites an existing key; for example {"ReferringCharges", 700}
// replaces the default "-".
void doctor(TempDatabase &db, const QString &id, const QString &surname, const QString &category,
            const QVariantMap &more = {})
{
    QVariantMap row{
        {"DoctorID", id},         {"FirstName", "Nimal"},        {"Surname", surname},
        {"Gender", "Male"},       {"DateOfBirth", "1970-03-21"}, {"NICNumber", "700810123V"},
        {"Addresss", "Kandy"},    {"PhoneNoHome", "081222"},     {"PhoneNoMob", "-"},
        {"LicenceNo", "E1234"},   {"Specialization", "Surgeon"}, {"DoctorCategory", category},
        {"ServiceCharges", 500},  {"ChannelingCharges", 1000},   {"AppointmentDuration", 15},
        {"ReferringCharges", "-"}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        row.insert(it.key(), it.value());
    db.insert("Doctors_Maintenance", row);
}

// findText returns -1 for a category not in the list, which would leave no category chosen.
void pickCategory(frmDoctorsMaintenance &w, const QString &category)
{
    const int i = w.cboDoctorCategory->findText(category);
    w.cboDoctorCategory->setCurrentIndex(i);
    emit w.cboDoctorCategory->activated(i); // as the user's pick
}

// A new doctor every check passes, apart from the category's charges.
void fillNewDoctor(frmDoctorsMaintenance &w, const QString &category)
{
    w.cmdAddNew->click();
    QTest::keyClicks(w.txtFirstName, "Kamal");
    QTest::keyClicks(w.txtSurname, "Perera");
    // Gender index 0 is stored as Male, as the saved row in saveWritesSixteenColumns shows.
    w.cboGender->setCurrentIndex(0);
    // 1965-01-02 lies before the pinned today, so the date check passes.
    w.dtpDateOfBirth->setDate(QDate(1965, 1, 2));
    QTest::keyClicks(w.txtAddress, "12 Lake Road");
    QTest::keyClicks(w.txtHomePhone, "011 2345");
    // setText rather than key clicks: after Add New the licence box already starts with "E", and
    // the specialization box is read-only.
    w.txtLicenseNo->setText("E5521");
    w.txtDoctorSpecialization->setText("Cardiologist");
    pickCategory(w, category);
}

} // namespace

// Runs before each case, so today is 2024-06-01 at 10:00 whatever the machine's clock says.
void tst_frmDoctorsMaintenance::init()
{
    pinClock(QDateTime(today, QTime(10, 0)));
}

// An empty QDateTime unpins the clock. Closing leftover windows keeps a search or wizard window
// opened by one case from being found by topLevel in the next.
void tst_frmDoctorsMaintenance::cleanup()
{
    pinClock({});
    closeLeftoverWindows();
}

void tst_frmDoctorsMaintenance::opensIdle()
{
    TempDatabase db;
    frmDoctorsMaintenance w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Doctor's Maintenance Module"));
    // Both pointers are null because this window has no search grid of its own; searching goes
    // through cmdLaunchDocSearch instead.
    QVERIFY(!w.grid && !w.txtSearch);
    for (QPushButton *b : {w.cmdFirst, w.cmdLast, w.cmdAddNew, w.cmdClose, w.cmdLaunchDocSearch})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    for (QPushButton *b : {w.cmdSave, w.cmdUpdate, w.cmdDelete, w.cmdPrevious, w.cmdNext,
                           w.cmdSetUpDocSchedule, w.cmdSpecializationWizard})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(!w.txtFirstName->isEnabled() && !w.dtpDateOfBirth->isEnabled());
    // The focus starts on a control that can take it; with none, the main window's frame would
    // give the focus, and the front place, back to the window behind.
    QVERIFY(w.focusWidget() && w.focusWidget()->isEnabled());
    // The date the idle picker shows. The save checks below refuse it as a date.
    QCOMPARE(w.dtpDateOfBirth->date(), QDate(2008, 4, 14));
    // Three categories are offered: Permanent, Visiting and Referring.
    QCOMPARE(w.cboDoctorCategory->count(), 3);
    QVERIFY(w.txtDoctorSpecialization->isReadOnly());
    // Once its calendar has been open and closed, the picker offers no date after today.
    QWidget *calendar = w.dtpDateOfBirth->calendarWidget()->window();
    calendar->show();
    calendar->hide();
    QCOMPARE(w.dtpDateOfBirth->maximumDate(), today);
}

// The enabled column holds five flags, one per control in the order noted beside it. For example,
// "11100" for Permanent means service, channeling and duration are on, while referring and
// visiting days are off. The channeling and referring columns give the text each box must show
// after the pick, where "-" means the category blanked it.
void tst_frmDoctorsMaintenance::pickingACategory_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("enabled"); // service, channeling, duration, referring, visiting days
    QTest::addColumn<QString>("channeling");
    QTest::addColumn<QString>("referring");
    QTest::newRow("Permanent") << "Permanent"
                               << "11100"
                               << "2500"
                               << "-";
    QTest::newRow("Visiting") << "Visiting"
                              << "11111"
                              << "2500"
                              << "800";
    QTest::newRow("Referring") << "Referring"
                               << "00010"
                               << "-"
                               << "800";
}

void tst_frmDoctorsMaintenance::pickingACategory()
{
    QFETCH(QString, category);
    QFETCH(QString, enabled);
    QFETCH(QString, channeling);
    QFETCH(QString, referring);
    TempDatabase db;
    frmDoctorsMaintenance w;
    w.cmdAddNew->click();
    // Add New seeds the licence box with "E" and the referring charge with "-" before anything is
    // typed.
    QCOMPARE(w.txtLicenseNo->text(), QStringLiteral("E"));
    QCOMPARE(w.txtReferringCharges->text(), QStringLiteral("-"));
    // All three charges get real values first, so any blanking by the category shows up as "-".
    w.txtServiceCharges->setText("250");
    w.txtChannelingCharges->setText("2500");
    w.txtReferringCharges->setText("800");
    pickCategory(w, category);
    const QList<QWidget *> controls{w.txtServiceCharges, w.txtChannelingCharges,
                                    w.cboAppointmentDuration, w.txtReferringCharges,
                                    w.cmdSetUpDocSchedule};
    for (int i = 0; i < controls.size(); ++i) {
        QCOMPARE(controls[i]->isEnabled(), enabled[i] == '1');
        // Each label is looked up as "lbl" plus the control's name after its three-letter prefix,
        // so txtServiceCharges pairs with lblServiceCharges. i < 4 leaves the schedule button out
        // of the label check.
        if (i < 4) // each with its label
            QCOMPARE(w.findChild<QLabel *>("lbl" + controls[i]->objectName().mid(3))->isEnabled(),
                     enabled[i] == '1');
    }
    QCOMPARE(w.txtServiceCharges->text(), QStringLiteral("250")); // never blanked
    QCOMPARE(w.txtChannelingCharges->text(), channeling);
    QCOMPARE(w.txtReferringCharges->text(), referring);

    // Visiting afterwards enables everything again and keeps a "-" that was set.
    pickCategory(w, "Visiting");
    for (QWidget *c : controls)
        QVERIFY(c->isEnabled());
    QCOMPARE(w.txtChannelingCharges->text(), channeling);
    QCOMPARE(w.txtReferringCharges->text(), referring);
}

// Each row starts from fillNewDoctor with the given category, applies box=text edits, and lists
// the first messages Save shows, in order. It also names the box painted missingColour, if any,
// and the control left holding the focus. "date" and "duration" name the date picker and the
// duration list; any other name is a line edit found by object name.
void tst_frmDoctorsMaintenance::saveChecksInOrder_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("edits"); // box=text pairs applied after filling
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("colouredMissing"); // a box the check marked, or empty
    QTest::addColumn<QString>("focused");         // where a refusal leaves the focus
    const QString ask = QStringLiteral("Are You Sure You Wish To Save This Record?");
    QTest::newRow("visiting passes")
        << "Visiting" << QStringList{"txtServiceCharges=300"} << QStringList{ask} << ""
        << "";
    QTest::newRow("visiting without service charge")
        << "Visiting" << QStringList{} << QStringList{compulsory} << "txtServiceCharges"
        << "txtServiceCharges";
    // A birth date of tomorrow, 2024-06-02 against the pinned 2024-06-01, is refused with the date
    // message alone and leaves the focus on the date picker.
    QTest::newRow("date tomorrow: date message alone")
        << "Visiting" << QStringList{"txtServiceCharges=300", "date=2024-06-02"}
        << QStringList{wrongDate} << ""
        << "dtpDateOfBirth";
    // The idle placeholder date is refused as a date, and the empty service charge as missing. The
    // date message comes first, yet the focus ends on the charge, the last refusal told.
    QTest::newRow("placeholder date and a gap: date message first")
        << "Visiting" << QStringList{"date=2008-04-14"} << QStringList{wrongDate, compulsory}
        << "txtServiceCharges"
        << "txtServiceCharges";
    // Today itself is accepted, so the date limit is inclusive.
    QTest::newRow("date today passes")
        << "Referring" << QStringList{"txtReferringCharges=1000", "date=2024-06-01"}
        << QStringList{ask} << ""
        << "";
    // The licence box's starting "E" alone counts as missing, while an emptied licence passes. A
    // bare prefix is refused even though the licence itself may be left out.
    QTest::newRow("licence E is missing")
        << "Referring" << QStringList{"txtReferringCharges=10", "txtLicenseNo=E"}
        << QStringList{compulsory} << "txtLicenseNo"
        << "txtLicenseNo";
    // Blanks alone count as missing whatever else the box counts so.
    QTest::newRow("licence of blanks is missing")
        << "Referring" << QStringList{"txtReferringCharges=10", "txtLicenseNo=   "}
        << QStringList{compulsory} << "txtLicenseNo"
        << "txtLicenseNo";
    QTest::newRow("licence emptied passes")
        << "Referring" << QStringList{"txtReferringCharges=10", "txtLicenseNo="} << QStringList{ask}
        << ""
        << "";
    // Permanent demands a channeling charge and a duration. Only the channeling box's colour and
    // focus are checked here.
    QTest::newRow("permanent needs channeling and duration")
        << "Permanent" << QStringList{"txtServiceCharges=300"} << QStringList{compulsory}
        << "txtChannelingCharges"
        << "txtChannelingCharges";
    // The NIC must be exactly 10 characters and blanks count, so nine digits fail while "12345
    // 789V" passes.
    QTest::newRow("NIC of 9")
        << "Visiting" << QStringList{"txtServiceCharges=300", "txtNICNumber=123456789"}
        << QStringList{"Error! The NIC Number Has To Consist Of 10 Characters!"} << "txtNICNumber"
        << "txtNICNumber";
    QTest::newRow("NIC of 10 with a blank")
        << "Visiting" << QStringList{"txtServiceCharges=300", "txtNICNumber=12345 789V"}
        << QStringList{ask} << ""
        << "";
    // 3000 is the highest channeling charge accepted and 3001 is refused. The referring rows apply
    // the same kind of limit at 1000.
    QTest::newRow("channeling 3001")
        << "Permanent"
        << QStringList{"txtServiceCharges=300", "txtChannelingCharges=3001", "duration=20"}
        << QStringList{"Error! Channeling Charges Cannot Be Greater Than 3000!"}
        << "txtChannelingCharges"
        << "txtChannelingCharges";
    QTest::newRow("channeling 3000")
        << "Permanent"
        << QStringList{"txtServiceCharges=300", "txtChannelingCharges=3000", "duration=20"}
        << QStringList{ask} << ""
        << "";
    QTest::newRow("referring 1001")
        << "Visiting" << QStringList{"txtServiceCharges=300", "txtReferringCharges=1001"}
        << QStringList{"Error! Referring Charges Cannot Be Greater Than 1000!"}
        << "txtReferringCharges"
        << "txtReferringCharges";
}

void tst_frmDoctorsMaintenance::saveChecksInOrder()
{
    QFETCH(QString, category);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, messages);
    QFETCH(QString, colouredMissing);
    QFETCH(QString, focused);
    TempDatabase db;
    MessageRecorder recorder;
    frmDoctorsMaintenance w;
    // Shown so the window can hold keyboard focus for the focus check below.
    w.show();
    fillNewDoctor(w, category);
    for (const QString &edit : edits) {
        // section splits at the first "=", so "txtLicenseNo=" gives an empty text and
        // "txtLicenseNo=   " gives three blanks.
        const QString box = edit.section('=', 0, 0), text = edit.section('=', 1);
        if (box == "date")
            w.dtpDateOfBirth->setDate(QDate::fromString(text, Qt::ISODate));
        else if (box == "duration")
            w.cboAppointmentDuration->setCurrentText(text);
        else
            w.findChild<QLineEdit *>(box)->setText(text);
    }
    w.cmdSave->click(); // the question is answered No
    // Only the first messages.size() texts are compared. After a No answer, further messages may
    // follow, which the loop below accepts.
    QCOMPARE(recorder.texts().mid(0, messages.size()), messages);
    for (const RecordedMessage &m : recorder.messages()) {
        // Every refusal carries the Critical icon. The question and any message starting "No
        // Modif" are exempt, and the date message must carry the title "Incorrect Date".
        if (!m.text.startsWith("Are You") && !m.text.startsWith("No Modif"))
            QCOMPARE(m.icon, QMessageBox::Critical);
        if (m.text == wrongDate)
            QCOMPARE(m.title, QStringLiteral("Incorrect Date"));
    }
    if (!colouredMissing.isEmpty())
        QCOMPARE(baseColour(w.findChild<QWidget *>(colouredMissing)),
                 RecordWindow::missingColour());
    // After a refusal nothing follows the listed messages, and the window stays in Adding. A date
    // edit can pass its focus to an inner line edit, so a child of the named box also counts.
    if (!messages.last().startsWith("Are You")) {
        QCOMPARE(recorder.messages().size(), messages.size());
        QCOMPARE(w.mode(), RecordWindow::Mode::Adding);
        // The last refusal told names the box the focus is left in.
        QWidget *box = w.findChild<QWidget *>(focused);
        QVERIFY(box);
        QWidget *now = w.focusWidget();
        QVERIFY2(now && (now == box || box->isAncestorOf(now)),
                 qPrintable(now ? now->objectName() : QStringLiteral("nothing")));
    }
    // No row is ever written: refusals stop before the question, and a passing row is answered No.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Doctors_Maintenance").toInt(), 0);
}

void tst_frmDoctorsMaintenance::saveWritesSixteenColumns()
{
    TempDatabase db;
    MessageRecorder messages;
    frmDoctorsMaintenance w;
    fillNewDoctor(w, "Visiting");
    QCOMPARE(w.txtDoctorID->text(), QStringLiteral("DOC0001"));
    w.txtServiceCharges->setText("1 0");
    w.txtMobPhone->clear(); // an emptied optional box is written as "-"
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Saved Successfully!"));
    // typeof(ServiceCharges) is appended as a seventeenth value, at index 16, to tell the integer
    // 10 apart from the text "10".
    const auto rows = db.rows("SELECT *, typeof(ServiceCharges) FROM Doctors_Maintenance");
    QCOMPARE(rows.size(), 1);
    // The first twelve columns. The NIC is "-" because fillNewDoctor never types one.
    QCOMPARE(rows[0].mid(0, 12),
             QVariantList({"DOC0001", "Kamal", "Perera", "Male", "1965-01-02", "-", "12 Lake Road",
                           "011 2345", "-", "E5521", "Cardiologist", "Visiting"}));
    // The service charge typed with a blank is stored as the number; unused charges as "-".
    QCOMPARE(rows[0][12], QVariant(10));
    QCOMPARE(rows[0][13], QVariant("-"));
    // Index 14 is the appointment duration, never chosen for this doctor, so it is stored null or
    // empty rather than "-". Index 13 (channeling) and index 15 (referring) keep the "-" Add New
    // put there.
    QVERIFY(rows[0][14].isNull() || rows[0][14].toString().isEmpty());
    QCOMPARE(rows[0][15], QVariant("-"));
    QCOMPARE(rows[0][16], QVariant("integer"));
    QCOMPARE(w.mode(), RecordWindow::Mode::Idle);
    // Searching stays available after the save returns the window to Idle.
    QVERIFY(w.cmdLaunchDocSearch->isEnabled());
    // The lists are emptied with the boxes.
    for (QComboBox *list : {w.cboGender, w.cboDoctorCategory, w.cboAppointmentDuration})
        QVERIFY2(list->currentIndex() == -1 && list->currentText().isEmpty(),
                 qPrintable(list->objectName()));

    // The duration left empty cannot be chosen when shown; the rest still shows.
    w.cmdFirst->click();
    QCOMPARE(w.txtSurname->text(), QStringLiteral("Perera"));
    QCOMPARE(w.cboAppointmentDuration->currentIndex(), -1);
    QCOMPARE(w.dtpDateOfBirth->date(), QDate(1965, 1, 2));
}

// A charge refused as missing under one category and no longer demanded under the category then
// picked keeps its colour through the Save; the next new doctor starts with every box and list in
// its normal colours, as in every record window.
void tst_frmDoctorsMaintenance::nextDoctorStartsInNormalColours()
{
    TempDatabase db;
    MessageRecorder messages;
    frmDoctorsMaintenance w;
    w.show();
    fillNewDoctor(w, "Permanent");
    // With only a service charge, Permanent still needs a channeling charge and a duration, so
    // Save refuses and colours both.
    w.txtServiceCharges->setText("500");
    w.cmdSave->click();
    QCOMPARE(messages.last().text, compulsory);
    QCOMPARE(baseColour(w.txtChannelingCharges), RecordWindow::missingColour());
    QCOMPARE(baseColour(w.cboAppointmentDuration), RecordWindow::missingColour());
    pickCategory(w, "Visiting"); // the channeling charge and the duration are not demanded
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Saved Successfully!"));
    w.cmdAddNew->click();
    // Every box the form lists must carry no palette of its own and show the application's Base
    // colour, so neither the missing nor the filled colour carries into the new record.
    for (QWidget *box : w.form()->boxes()) {
        QVERIFY2(!box->testAttribute(Qt::WA_SetPalette), qPrintable(box->objectName()));
        QCOMPARE(baseColour(box), QApplication::palette().color(QPalette::Base));
    }
}

void tst_frmDoctorsMaintenance::updateBlanksByCategoryAndDoesNotColour()
{
    TempDatabase db;
    // A Referring doctor stored with a channeling charge of 2000 and a referring charge of 700,
    // and a Permanent one with a referring charge of 900.
    doctor(db, "DOC0001", "Fernando", "Referring",
           {{"ChannelingCharges", 2000}, {"ReferringCharges", 700}});
    doctor(db, "DOC0002", "Silva", "Permanent", {{"ReferringCharges", 900}});
    MessageRecorder messages;
    frmDoctorsMaintenance w;
    w.cmdFirst->click();
    // Shown as stored; the category only disables.
    QCOMPARE(w.txtChannelingCharges->text(), QStringLiteral("2000"));
    QVERIFY(!w.txtChannelingCharges->isEnabled() && !w.txtServiceCharges->isEnabled());
    QVERIFY(w.cmdUpdate->isEnabled() && w.cmdDelete->isEnabled());
    messages.answer(QMessageBox::Yes);
    // The Update stores "-" for the channeling charge the Referring category does not use. It
    // keeps referring 700 and service 500, even though the service box is disabled.
    w.cmdUpdate->click();
    QCOMPARE(messages.last().title, QStringLiteral("Succesful Update Procedure"));
    QCOMPARE(db.rows("SELECT ChannelingCharges, ReferringCharges, ServiceCharges FROM "
                     "Doctors_Maintenance WHERE DoctorID = 'DOC0001'"),
             QList<QVariantList>({{"-", 700, 500}}));

    // Update empties the lists too; Add New starts with no category and every charge open.
    QCOMPARE(w.cboDoctorCategory->currentIndex(), -1);
    w.cmdAddNew->click();
    QCOMPARE(w.cboDoctorCategory->currentIndex(), -1);
    // After Add New no category is picked, so every charge box is enabled and shows "-".
    for (QLineEdit *charge : {w.txtServiceCharges, w.txtChannelingCharges, w.txtReferringCharges}) {
        QVERIFY(charge->isEnabled());
        QCOMPARE(charge->text(), QStringLiteral("-"));
    }
    QVERIFY(w.cboAppointmentDuration->isEnabled());

    // A second window on the Permanent doctor shows that a refused Update leaves the NIC box in
    // the colour it had before.
    frmDoctorsMaintenance v;
    v.cmdLast->click();
    QCOMPARE(v.txtReferringCharges->text(), QStringLiteral("900"));
    const QColor nicBefore = baseColour(v.txtNICNumber);
    v.txtNICNumber->setText("12345");
    v.cmdUpdate->click();
    QCOMPARE(messages.last().text,
             QStringLiteral("Error! The NIC Number Has To Consist Of 10 Characters!"));
    QCOMPARE(baseColour(v.txtNICNumber), nicBefore);
    // A NIC of "-" passes the length check. The Update then stores "-" for it and for the
    // referring charge that Permanent does not use.
    v.txtNICNumber->setText("-");
    messages.answer(QMessageBox::Yes);
    v.cmdUpdate->click();
    QCOMPARE(db.rows("SELECT ReferringCharges, NICNumber FROM Doctors_Maintenance WHERE DoctorID = "
                     "'DOC0002'"),
             QList<QVariantList>({{"-", "-"}}));
}

void tst_frmDoctorsMaintenance::deleteTakesVisitingHoursAlong()
{
    TempDatabase db;
    doctor(db, "DOC0001", "Perera", "Visiting");
    doctor(db, "DOC0002", "Silva", "Permanent");
    db.insert("VisitingDoctors_VisitTimes", {{"DoctorID", "DOC0001"}, {"MondayTimeIn", "8:0:0"}});
    db.insert("VisitingDoctors_VisitTimes", {{"DoctorID", "DOC0001"}});
    db.insert("VisitingDoctors_VisitTimes", {{"DoctorID", "DOC0002"}});
    MessageRecorder messages;
    frmDoctorsMaintenance w;
    // Delete is forced on with nothing loaded, to reach the no-record message.
    w.cmdDelete->setEnabled(true);
    w.cmdDelete->click();
    QCOMPARE(messages.last().text, QStringLiteral("Error! No Record Has Been Selected"));
    QCOMPARE(messages.last().title, QStringLiteral("No Record Selected!"));
    // Cleared so texts() below holds only the question and the result.
    messages.clear();
    w.cmdFirst->click();
    messages.answer(QMessageBox::Yes);
    w.cmdDelete->click();
    QCOMPARE(messages.texts(),
             QStringList({"Are You Sure You Wish To Delete Doctor Perera's Record?",
                          "The Record Has Been Deleted Successfully!"}));
    QCOMPARE(db.rows("SELECT DoctorID FROM Doctors_Maintenance"),
             QList<QVariantList>({{"DOC0002"}}));
    // Both of DOC0001's visiting-time rows are removed, whether or not they hold times, while
    // DOC0002's row stays.
    QCOMPARE(db.rows("SELECT DoctorID FROM VisitingDoctors_VisitTimes"),
             QList<QVariantList>({{"DOC0002"}}));
    QCOMPARE(w.mode(), RecordWindow::Mode::Idle);
}

void tst_frmDoctorsMaintenance::serviceChargeCannotBeALoneZero()
{
    TempDatabase db;
    MessageRecorder messages;
    frmDoctorsMaintenance w;
    w.cmdAddNew->click();
    w.txtServiceCharges->clear();
    QTest::keyClicks(w.txtServiceCharges, "0");
    // A lone 0 is refused the moment it is typed, leaving the box empty. The "10" typed next is
    // accepted without any message, because its zero is not the first character.
    QCOMPARE(messages.texts(), QStringList({"Error! The Figure Cannot Begin With Zero!"}));
    QCOMPARE(messages.last().title, QStringLiteral("Cannot Begin Figure With 0!"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QVERIFY(w.txtServiceCharges->text().isEmpty());
    QTest::keyClicks(w.txtServiceCharges, "10");
    QCOMPARE(w.txtServiceCharges->text(), QStringLiteral("10"));
    QCOMPARE(messages.messages().size(), 1);
}

void tst_frmDoctorsMaintenance::placeholdersFollowTheFocus()
{
    TempDatabase db;
    frmDoctorsMaintenance w;
    w.show();
    // Waits for the window to be exposed and activates it, because focus changes only take effect
    // in an active window.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    w.cmdAddNew->click();
    // After Add New, each of these optional boxes shows "-".
    for (QLineEdit *box : {w.txtNICNumber, w.txtMobPhone, w.txtServiceCharges,
                           w.txtChannelingCharges, w.txtReferringCharges})
        QCOMPARE(box->text(), QStringLiteral("-"));
    // Taking the focus empties a "-" box, and leaving it empty puts the "-" back.
    w.txtMobPhone->setFocus();
    QVERIFY(w.txtMobPhone->text().isEmpty());
    w.txtHomePhone->setFocus();
    QCOMPARE(w.txtMobPhone->text(), QStringLiteral("-"));
    QTest::keyClicks(w.txtHomePhone, "a"); // refused: the digits panel, a sixth of an inch down
    QVERIFY(w.picInvalidKeypressMsg->isVisible());
    QVERIFY(w.picInvalidKeypressMsg->y() >
            w.txtHomePhone->mapTo(w.picInvalidKeypressMsg->parentWidget(), QPoint()).y());
    // A letter in the channeling charge shows the other warning panel, level with the box itself.
    QTest::keyClicks(w.txtChannelingCharges, "x");
    QVERIFY(w.picInvalidKeyMsg->isVisible());
    QCOMPARE(w.picInvalidKeyMsg->y(),
             w.txtChannelingCharges->mapTo(w.picInvalidKeyMsg->parentWidget(), QPoint()).y());
    w.txtNICNumber->setFocus();
    // The NIC box accepts digits, V and x but drops "-", so "12V-x" becomes "12Vx".
    QTest::keyClicks(w.txtNICNumber, "12V-x");
    QCOMPARE(w.txtNICNumber->text(), QStringLiteral("12Vx"));
}

void tst_frmDoctorsMaintenance::movesReopenAtTheEnds()
{
    TempDatabase db;
    doctor(db, "DOC0001", "Perera", "Visiting");
    MessageRecorder messages;
    frmDoctorsMaintenance w;
    doctor(db, "DOC0002", "Silva", "Permanent"); // added after the window opened
    // Last finds DOC0002 even though it was inserted after the window opened, so the rows are read
    // when the move is made.
    w.cmdLast->click();
    QCOMPARE(w.txtDoctorID->text(), QStringLiteral("DOC0002"));
    // On the last record, Last and Next are disabled. The schedule button is off because this
    // doctor is Permanent.
    QVERIFY(!w.cmdLast->isEnabled() && !w.cmdNext->isEnabled());
    QVERIFY(!w.cmdSetUpDocSchedule->isEnabled());
    // Next is forced on to reach the last-record message; the record shown does not change.
    w.cmdNext->setEnabled(true);
    w.cmdNext->click();
    QCOMPARE(messages.last().text, QStringLiteral("This is the last record!"));
    QCOMPARE(messages.last().title, QStringLiteral("Last Record"));
    QCOMPARE(w.txtDoctorID->text(), QStringLiteral("DOC0002"));
    w.cmdPrevious->click();
    QCOMPARE(w.txtDoctorID->text(), QStringLiteral("DOC0001"));
    QVERIFY(w.cmdSetUpDocSchedule->isEnabled());
    // Previous on the first record gives the first-record message and leaves the record in place,
    // gender included.
    w.cmdPrevious->click();
    QCOMPARE(messages.last().text, QStringLiteral("This is the first record!"));
    QCOMPARE(w.cboGender->currentText(), QStringLiteral("Male"));
}

void tst_frmDoctorsMaintenance::pickListApplyLoadsTheDoctor()
{
    TempDatabase db;
    doctor(db, "DOC0001", "Perera", "Permanent");
    doctor(db, "DOC0002", "Silva", "Visiting",
           {{"AppointmentDuration", 45}, {"DateOfBirth", "1980-12-31"}, {"ReferringCharges", 250}});
    doctor(db, "DOC0003", "Jayasuriya", "Visiting");
    doctor(db, "DOC0004", "Bandara", "Referring", {{"ReferringCharges", 600}});
    MessageRecorder messages;
    frmDoctorsMaintenance w;
    // Launching the search puts the window into browsing: Update, Delete, Next and the schedule
    // button are on, Save is off, and the boxes are enabled.
    w.cmdLaunchDocSearch->click();
    for (QPushButton *b : {w.cmdUpdate, w.cmdDelete, w.cmdNext, w.cmdSetUpDocSchedule})
        QVERIFY(b->isEnabled());
    QVERIFY(!w.cmdSave->isEnabled() && w.txtFirstName->isEnabled());
    auto *list = topLevel<frmDoctorSearchWizard>("frmDoctorSearchWizard");
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QStringLiteral("Doctor Search Wizard"));
    QVERIFY(!(list->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(list->cboSearchType->count(), 8);
    QCOMPARE(list->cboSearchType->itemText(5), QStringLiteral("License Number"));
    QCOMPARE(labelOf(list->cboSearchType), QStringLiteral("Criteria :"));
    QCOMPARE(labelOf(list->txtSearch), QStringLiteral("Search For :"));
    // The grid has one column for each of the sixteen stored columns.
    QCOMPARE(list->grid->model()->columnCount(), 16);
    // Apply with no row chosen only warns and loads nothing.
    list->cmdApply->click();
    QCOMPARE(messages.last().text, QStringLiteral("Please Select a Record First!"));
    QCOMPARE(messages.last().title, QStringLiteral("No Record Selected!"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);

    // Search type 7 with "V" leaves two rows, and row 0 is DOC0002, as the loaded values show.
    list->cboSearchType->setCurrentIndex(7);
    QTest::keyClicks(list->txtSearch, "V");
    QCOMPARE(list->grid->model()->rowCount(), 2);
    clickRow(list->grid, 0);
    list->cmdApply->click();
    QVERIFY(!list->isVisible());
    const QStringList shown{w.txtDoctorID->text(),
                            w.txtFirstName->text(),
                            w.txtSurname->text(),
                            w.cboGender->currentText(),
                            w.txtNICNumber->text(),
                            w.txtAddress->toPlainText(),
                            w.txtHomePhone->text(),
                            w.txtMobPhone->text(),
                            w.txtLicenseNo->text(),
                            w.txtDoctorSpecialization->text(),
                            w.cboDoctorCategory->currentText(),
                            w.txtServiceCharges->text(),
                            w.txtChannelingCharges->text(),
                            w.cboAppointmentDuration->currentText(),
                            w.txtReferringCharges->text()};
    // Every box shows the stored value, including referring 250 and duration 45 for this Visiting
    // doctor.
    QCOMPARE(shown,
             QStringList({"DOC0002", "Nimal", "Silva", "Male", "700810123V", "Kandy", "081222", "-",
                          "E1234", "Surgeon", "Visiting", "500", "1000", "45", "250"}));
    QCOMPARE(w.dtpDateOfBirth->date(), QDate(1980, 12, 31));
    for (QWidget *c : {static_cast<QWidget *>(w.txtServiceCharges),
                       static_cast<QWidget *>(w.txtReferringCharges),
                       static_cast<QWidget *>(w.cboAppointmentDuration),
                       static_cast<QWidget *>(w.cmdSetUpDocSchedule)})
        QVERIFY(c->isEnabled());

    // Next steps within the rows the search left; Update acts on the doctor shown.
    w.cmdNext->click();
    QCOMPARE(w.txtDoctorID->text(), QStringLiteral("DOC0003"));
    // Next from DOC0003 gives the last-record message, because DOC0004 lies outside the search.
    w.cmdNext->click();
    QCOMPARE(messages.last().text, QStringLiteral("This is the last record!"));
    w.txtFirstName->setText("Ruwan");
    messages.answer(QMessageBox::Yes);
    w.cmdUpdate->click();
    QCOMPARE(db.rows("SELECT DoctorID FROM Doctors_Maintenance WHERE FirstName = 'Ruwan'"),
             QList<QVariantList>({{"DOC0003"}}));

    // A Referring doctor: the charges it does not use are disabled, their text kept.
    flushDeletes();
    w.cmdLaunchDocSearch->click();
    list = topLevel<frmDoctorSearchWizard>("frmDoctorSearchWizard");
    // Row 3 of the unfiltered grid is DOC0004, the Referring doctor Bandara.
    clickRow(list->grid, 3);
    list->cmdApply->click();
    QCOMPARE(w.txtSurname->text(), QStringLiteral("Bandara"));
    QVERIFY(!w.txtServiceCharges->isEnabled() && !w.txtChannelingCharges->isEnabled());
    QVERIFY(!w.cboAppointmentDuration->isEnabled() && !w.cmdSetUpDocSchedule->isEnabled());
    QVERIFY(w.txtReferringCharges->isEnabled());
    QCOMPARE(w.txtChannelingCharges->text(), QStringLiteral("1000"));
}

void tst_frmDoctorsMaintenance::pickListCloseResetsTheWindow_data()
{
    QTest::addColumn<bool>("byWindowManager");
    QTest::newRow("its Close button") << false;
    // The list has no close control; the window manager's acts as its Close.
    QTest::newRow("the window manager's close") << true;
}

// Closing the search window either way, after a row is clicked but not applied, resets the window
// with no message. The boxes are emptied, the placeholder date returns, the mode is Idle, and the
// buttons are enabled as on opening.
void tst_frmDoctorsMaintenance::pickListCloseResetsTheWindow()
{
    QFETCH(bool, byWindowManager);
    TempDatabase db;
    doctor(db, "DOC0001", "Perera", "Visiting");
    MessageRecorder messages;
    frmDoctorsMaintenance w;
    // A record is loaded first, so the reset has something to clear.
    w.cmdFirst->click();
    w.cmdLaunchDocSearch->click();
    auto *list = topLevel<frmDoctorSearchWizard>("frmDoctorSearchWizard");
    clickRow(list->grid, 0);
    if (byWindowManager)
        list->close();
    else
        list->cmdClose->click();
    QVERIFY(!list->isVisible());
    QVERIFY(w.txtDoctorID->text().isEmpty() && w.txtSurname->text().isEmpty());
    QCOMPARE(w.dtpDateOfBirth->date(), QDate(2008, 4, 14));
    QCOMPARE(w.mode(), RecordWindow::Mode::Idle);
    for (QPushButton *b : {w.cmdFirst, w.cmdLast, w.cmdAddNew, w.cmdClose, w.cmdLaunchDocSearch})
        QVERIFY(b->isEnabled());
    for (QPushButton *b :
         {w.cmdSave, w.cmdUpdate, w.cmdDelete, w.cmdPrevious, w.cmdNext, w.cmdSetUpDocSchedule})
        QVERIFY(!b->isEnabled());
    QVERIFY(!w.txtFirstName->isEnabled());
    QVERIFY(messages.messages().isEmpty());
}

void tst_frmDoctorsMaintenance::visitingDaysOnlyForAStoredVisitingDoctor()
{
    TempDatabase db;
    doctor(db, "DOC0001", "Perera", "Visiting");
    MessageRecorder messages;
    frmDoctorsMaintenance w;

    // A new doctor picked as Visiting but not saved: the week is refused.
    fillNewDoctor(w, "Visiting");
    QVERIFY(w.cmdSetUpDocSchedule->isEnabled());
    // The week window opens for the unsaved Visiting doctor, but its Save refuses and writes no
    // row.
    w.cmdSetUpDocSchedule->click();
    auto *week = topLevel<frmDoctorVisitingDaysWizard>("frmDoctorVisitingDaysWizard");
    QVERIFY(week);
    // Ticking the first day's box gives the week window's Save something to write.
    week->dayBox(0)->click();
    week->cmdSave->click();
    QCOMPARE(messages.last().text,
             QStringLiteral("The Doctor's Record Must Be Saved First! Please Save The Doctor's "
                            "Record Before Setting Up The Visiting Days!"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM VisitingDoctors_VisitTimes").toInt(), 0);
    week->cmdClose->click();

    // The stored doctor's week is written under the id the window shows at Save.
    w.txtServiceCharges->setText("300");
    w.cmdSave->click(); // answered No: the new doctor is dropped
    w.cmdFirst->click();
    w.cmdSetUpDocSchedule->click();
    week = topLevel<frmDoctorVisitingDaysWizard>("frmDoctorVisitingDaysWizard");
    // dayBox(4) is Friday, as the stored FridayTimeIn shows. Its time, left unchanged, is written
    // as 0:0:0.
    week->dayBox(4)->click();
    week->cmdSave->click();
    QCOMPARE(db.rows("SELECT DoctorID, FridayTimeIn FROM VisitingDoctors_VisitTimes"),
             QList<QVariantList>({{"DOC0001", "0:0:0"}}));
}

void tst_frmDoctorsMaintenance::separateWindowsCloseWithIt()
{
    TempDatabase db;
    MessageRecorder messages;
    // Made with new so it can be deleted partway through the case. The separate windows are held
    // in QPointers, so each check holds whether a window was deleted or only hidden.
    auto *w = new frmDoctorsMaintenance;
    w->cmdLaunchDocSearch->click();
    // Filling a new Visiting doctor enables the specialization and visiting-week buttons clicked
    // next.
    fillNewDoctor(*w, "Visiting");
    w->cmdSpecializationWizard->click();
    w->cmdSetUpDocSchedule->click();
    const QList<QPointer<QWidget>> separate = {topLevel<QWidget>("frmDoctorSpecializationWizard"),
                                               topLevel<QWidget>("frmDoctorVisitingDaysWizard"),
                                               topLevel<QWidget>("frmDoctorSearchWizard")};
    // All three windows must exist before the doctors window is deleted.
    for (const QPointer<QWidget> &s : separate)
        QVERIFY(s);
    delete w;
    for (const QPointer<QWidget> &s : separate)
        QVERIFY(!s || !s->isVisible());
}

// QTEST_MAIN supplies main() and runs init, each case and cleanup in turn. The .moc include is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_frmDoctorsMaintenance)
#include "tst_frmDoctorsMaintenance.moc"
