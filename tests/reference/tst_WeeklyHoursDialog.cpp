/*
 * Exercises the weekly hours dialog in two forms: the visiting-days wizard, which writes
 * VisitingDoctors_VisitTimes, and the channeling-schedule setup, which writes Doctors_Schedules.
 * Each dialog is given a function that returns the doctor id. Tests tick days with dayBox, set
 * times with firstPicker and secondPicker, and press cmdSave or cmdClose. They then read the
 * tables and the messages MessageRecorder captured. dayIsSet decides from a stored value whether a
 * day starts ticked, with a different TickRule for each form. Most tests turn off delete-on-close
 * so the dialog can still be inspected after a save hides it.
 */
#include "TestSupport.h"
#include "reference/WeeklyHoursDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>
#include <sqlite3.h>

class tst_WeeklyHoursDialog : public QObject
{
    Q_OBJECT
private slots:
    void tickRule_data();
    void tickRule();
    void startsEmptyWithInitialTimes_data();
    void startsEmptyWithInitialTimes();
    void loadsStoredVisitingDays();
    void tickingEnablesPickersAndKeepsTimes();
    void aTimeBoxTakesATypedTimeWhereverEntered_data();
    void aTimeBoxTakesATypedTimeWhereverEntered();
    void addsThenUpdatesTheOneRowOfTheDoctor();
    void updatesOnlyTheFirstOfTwoRows();
    void channelingHoursKeepTheDoctorOfOpening();
    void channelingHoursChecks_data();
    void channelingHoursChecks();
    void failedWriteKeepsTheDialogOpen();
    void channelingHoursRefuseADoctorRemoved();
    void visitingDaysRefuseADoctorNotStored_data();
    void visitingDaysRefuseADoctorNotStored();
    void closeWritesNothing();
};

namespace {

// Copies the given time columns and adds DoctorID, giving one row ready for db.insert.
QVariantMap visitRow(const QString &doctorId, const QVariantMap &times)
{
    QVariantMap row = times;
    row.insert(QStringLiteral("DoctorID"), doctorId);
    return row;
}

// The save tests here expect a refusal when the doctor's row is missing, so tests that must save
// call this first.
void storeDoctor(TempDatabase &db, const QString &id)
{
    db.insert(QStringLiteral("Doctors_Maintenance"),
              {{"DoctorID", id}, {"Surname", "Perera"}, {"DoctorCategory", "Visiting"}});
}

// Returns the fourteen time columns, in then out for each day from Monday to Sunday, from the
// first matching row, or an empty list when the doctor has no row.
QVariantList visitColumns(TempDatabase &db, const QString &doctorId)
{
    const auto rows = db.rows(
        QStringLiteral(
            "SELECT MondayTimeIn, MondayTimeOut, TuesdayTimeIn, TuesdayTimeOut, WednesdayTimeIn, "
            "WednesdayTimeOut, ThursdayTimeIn, ThursdayTimeOut, FridayTimeIn, FridayTimeOut, "
            "SaturdayTimeIn, SaturdayTimeOut, SundayTimeIn, SundayTimeOut FROM "
            "VisitingDoctors_VisitTimes WHERE DoctorID = ?"),
        {doctorId});
    return rows.isEmpty() ? QVariantList() : rows.first();
}

// Shown, kept when closed, with Friday ticked from 9 to 11.
void showWithFridayMorning(WeeklyHoursDialog &dlg)
{
    // The dialog lives on the caller's stack, so it must not delete itself when it closes.
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.show();
    // Day index 4 is Friday: days run from 0 for Monday to 6 for Sunday, matching visitColumns'
    // order.
    dlg.dayBox(4)->click();
    dlg.firstPicker(4)->setTime(QTime(9, 0));
    dlg.secondPicker(4)->setTime(QTime(11, 0));
}

} // namespace

void tst_WeeklyHoursDialog::tickRule_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("ticked");
    // The enum values travel through an int column and are cast back in tickRule.
    const int visiting = int(TickRule::NotMidnightAmPmText);
    const int channeling = int(TickRule::NotEmpty);
    QTest::newRow("visiting null") << visiting << QVariant() << false;
    // Visiting days treat the text "12:00:00 AM" as unset, but treat "0:0:0" and even empty text
    // as set.
    QTest::newRow("visiting 12:00:00 AM") << visiting << QVariant("12:00:00 AM") << false;
    QTest::newRow("visiting 0:0:0") << visiting << QVariant("0:0:0") << true;
    QTest::newRow("visiting empty text") << visiting << QVariant("") << true;
    QTest::newRow("visiting 9:5:0") << visiting << QVariant("9:5:0") << true;
    QTest::newRow("channeling null") << channeling << QVariant() << false;
    // Channeling hours treat only null and empty as unset, so "12:00:00 AM" ticks the day there.
    QTest::newRow("channeling empty text") << channeling << QVariant("") << false;
    QTest::newRow("channeling 0:0:0") << channeling << QVariant("0:0:0") << true;
    QTest::newRow("channeling 12:00:00 AM") << channeling << QVariant("12:00:00 AM") << true;
}

void tst_WeeklyHoursDialog::tickRule()
{
    QFETCH(int, rule);
    QFETCH(QVariant, stored);
    QFETCH(bool, ticked);
    QCOMPARE(dayIsSet(TickRule(rule), stored), ticked);
}

void tst_WeeklyHoursDialog::startsEmptyWithInitialTimes_data()
{
    QTest::addColumn<bool>("visiting");
    QTest::addColumn<QTime>("mondayFirst");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("mondayPicker");
    QTest::newRow("visiting days")
        << true << QTime(0, 0, 0) << "Doctor's Visiting Days Setup Wizard"
        << "dtpMondayTimeIn";
    // Only Monday's first picker in the channeling form starts away from midnight; every other
    // picker in both forms starts at midnight.
    QTest::newRow("channeling hours")
        << false << QTime(12, 59, 56) << "Doctor's Schedule Setup Wizard"
        << "dtpMondayStartTime";
}

void tst_WeeklyHoursDialog::startsEmptyWithInitialTimes()
{
    QFETCH(bool, visiting);
    QFETCH(QTime, mondayFirst);
    QFETCH(QString, caption);
    QFETCH(QString, mondayPicker);
    TempDatabase db;
    // The dialog takes a function rather than a fixed id, which lets other tests change the id
    // after opening.
    const auto id = [] { return QStringLiteral("DOC0001"); };
    std::unique_ptr<WeeklyHoursDialog> dlg;
    if (visiting)
        dlg = std::make_unique<frmDoctorVisitingDaysWizard>(id);
    else
        dlg = std::make_unique<frmSetUpChannelingSchedule>(id);
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(dlg->windowTitle(), caption);
    QCOMPARE(dlg->firstPicker(0)->objectName(), mondayPicker);
    for (int d = 0; d < 7; ++d) {
        QVERIFY(!dlg->dayBox(d)->isChecked());
        QVERIFY(!dlg->firstPicker(d)->isEnabled());
        QVERIFY(!dlg->secondPicker(d)->isEnabled());
        QCOMPARE(dlg->firstPicker(d)->time(), d == 0 ? mondayFirst : QTime(0, 0, 0));
        QCOMPARE(dlg->secondPicker(d)->time(), QTime(0, 0, 0));
    }
}

void tst_WeeklyHoursDialog::loadsStoredVisitingDays()
{
    TempDatabase db;
    db.insert("VisitingDoctors_VisitTimes", visitRow("DOC0001", {{"MondayTimeIn", "0:0:0"},
                                                                 {"MondayTimeOut", "1:0:0"},
                                                                 {"TuesdayTimeIn", "12:00:00 AM"},
                                                                 {"TuesdayTimeOut", "3:0:0"},
                                                                 {"ThursdayTimeIn", "13:30:0"},
                                                                 {"ThursdayTimeOut", "17:5:9"}}));
    // Another doctor's row, and one whose id differs only in letter case, are not applied.
    db.insert("VisitingDoctors_VisitTimes", visitRow("DOC0002", {{"FridayTimeIn", "8:0:0"}}));
    db.insert("VisitingDoctors_VisitTimes", visitRow("doc0001", {{"SundayTimeIn", "8:0:0"}}));
    frmDoctorVisitingDaysWizard dlg([] { return QStringLiteral("DOC0001"); });
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);

    QVERIFY(dlg.dayBox(0)->isChecked());
    QVERIFY(dlg.firstPicker(0)->isEnabled());
    QCOMPARE(dlg.firstPicker(0)->time(), QTime(0, 0, 0));
    QCOMPARE(dlg.secondPicker(0)->time(), QTime(1, 0, 0));
    // Tuesday's stored "12:00:00 AM" leaves it unticked, and its out time stays at midnight
    // instead of loading 3:0:0.
    QVERIFY(!dlg.dayBox(1)->isChecked());
    QVERIFY(!dlg.firstPicker(1)->isEnabled());
    QCOMPARE(dlg.secondPicker(1)->time(), QTime(0, 0, 0));
    QVERIFY(dlg.dayBox(3)->isChecked());
    QCOMPARE(dlg.firstPicker(3)->time(), QTime(13, 30, 0));
    QCOMPARE(dlg.secondPicker(3)->time(), QTime(17, 5, 9));
    // Friday and Sunday stay unticked, so neither the other doctor's row nor the lowercase one was
    // applied.
    for (int d : {2, 4, 5, 6})
        QVERIFY(!dlg.dayBox(d)->isChecked());
}

void tst_WeeklyHoursDialog::tickingEnablesPickersAndKeepsTimes()
{
    TempDatabase db;
    frmDoctorVisitingDaysWizard dlg([] { return QStringLiteral("DOC0001"); });
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.show();
    // Clicks near the left edge, on the indicator, to tick the box the way a user would.
    QTest::mouseClick(dlg.dayBox(2), Qt::LeftButton, {}, QPoint(2, dlg.dayBox(2)->height() / 2));
    QVERIFY(dlg.dayBox(2)->isChecked());
    QVERIFY(dlg.firstPicker(2)->isEnabled() && dlg.secondPicker(2)->isEnabled());
    dlg.firstPicker(2)->setTime(QTime(8, 5, 9));
    dlg.dayBox(2)->click();
    // Unticking disables both pickers but keeps their times, so ticking again shows 8:05:09 once
    // more.
    QVERIFY(!dlg.firstPicker(2)->isEnabled() && !dlg.secondPicker(2)->isEnabled());
    dlg.dayBox(2)->click();
    QCOMPARE(dlg.firstPicker(2)->time(), QTime(8, 5, 9));
    // The pickers of days not ticked stay disabled.
    QVERIFY(!dlg.firstPicker(3)->isEnabled());
}

// Entered by a click on any of its parts or by Tab, a time box is selected whole and digits fill
// the hours, then the minutes; what is not reached is naught.
void tst_WeeklyHoursDialog::aTimeBoxTakesATypedTimeWhereverEntered_data()
{
    QTest::addColumn<int>("part"); // clicked; -1: reached by Tab
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QTime>("time");
    QTest::newRow("click on the hour") << 0 << "0900" << QTime(9, 0, 0);
    QTest::newRow("click on the minute") << 1 << "0900" << QTime(9, 0, 0);
    QTest::newRow("click on the second") << 2 << "1430" << QTime(14, 30, 0);
    QTest::newRow("tab") << -1 << "1745" << QTime(17, 45, 0);
    // "8" fills only the hour; the minutes and seconds it never reaches become zero, not the 22
    // and 33 set before.
    QTest::newRow("the hour alone") << 1 << "8" << QTime(8, 0, 0);
    // A ':' ends the hour early, so "8:5" gives 8:05.
    QTest::newRow("a separator ends the hour") << 1 << "8:5" << QTime(8, 5, 0);
    QTest::newRow("seconds too") << 1 << "083015" << QTime(8, 30, 15);
}

void tst_WeeklyHoursDialog::aTimeBoxTakesATypedTimeWhereverEntered()
{
    QFETCH(int, part);
    QFETCH(QString, keys);
    QFETCH(QTime, time);
    TempDatabase db;
    frmSetUpChannelingSchedule dlg([] { return QStringLiteral("DOC0001"); });
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.show();
    // Focus and Tab only behave once the window is really active, not merely shown.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Ticking Tuesday enables its picker so it can take focus.
    dlg.dayBox(1)->click();
    QTimeEdit *picker = dlg.firstPicker(1);
    auto *edit = picker->findChild<QLineEdit *>();
    QVERIFY(edit);
    // A time with every part non-zero shows whether typing replaces the whole value or only one
    // part.
    picker->setTime(QTime(11, 22, 33));
    if (part < 0) {
        dlg.dayBox(1)->setFocus(Qt::OtherFocusReason);
        // Tabs from the day box until the picker has focus, at most four steps. Each step must
        // move focus, so focus that stays put fails the test instead of looping.
        for (int steps = 0; steps < 4 && !picker->hasFocus() && QApplication::focusWidget();
             ++steps) {
            QWidget *before = QApplication::focusWidget();
            QTest::keyClick(before, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != before);
        }
    } else {
        // Just after the first character of the part, where a click in its middle lands.
        const QString text = edit->text();
        int start = 0;
        for (int i = 0; i < part; ++i)
            start = text.indexOf(QLatin1Char(':'), start) + 1;
        // x is the width of the text up to and including that part's first character, plus the
        // left margin and two pixels.
        const int x = edit->rect().left() + edit->textMargins().left() + 2 +
                      edit->fontMetrics().horizontalAdvance(text.left(start + 1));
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
    }
    QVERIFY(picker->hasFocus());
    // Wherever the box was entered, its whole text is selected.
    QCOMPARE(edit->selectedText(), edit->text());
    QTest::keyClicks(picker, keys);
    // Leaving the box takes what was typed.
    QTest::keyClick(picker, Qt::Key_Tab);
    QCOMPARE(picker->time(), time);
}

void tst_WeeklyHoursDialog::addsThenUpdatesTheOneRowOfTheDoctor()
{
    TempDatabase db;
    MessageRecorder messages;
    storeDoctor(db, "DOC0001");
    {
        frmDoctorVisitingDaysWizard dlg([] { return QStringLiteral("DOC0001"); });
        dlg.setAttribute(Qt::WA_DeleteOnClose, false);
        dlg.show();
        dlg.dayBox(4)->click();
        dlg.firstPicker(4)->setTime(QTime(10, 0, 0));
        dlg.secondPicker(4)->setTime(QTime(12, 0, 0));
        dlg.dayBox(2)->click();
        dlg.firstPicker(2)->setTime(QTime(8, 5, 9));
        dlg.secondPicker(2)->setTime(QTime(23, 59, 59));
        dlg.cmdSave->click();
        // A successful save hides the dialog.
        QVERIFY(!dlg.isVisible());
    }
    // Unticked days are stored as null, and times are written without zero padding: 8:05:09 is
    // stored as "8:5:9".
    QCOMPARE(visitColumns(db, "DOC0001"),
             QVariantList({QVariant(), QVariant(), QVariant(), QVariant(), "8:5:9", "23:59:59",
                           QVariant(), QVariant(), "10:0:0", "12:0:0", QVariant(), QVariant(),
                           QVariant(), QVariant()}));
    const QVariant visitId = db.scalar("SELECT VisitID FROM VisitingDoctors_VisitTimes");
    {
        // Opened again: Wednesday unticked, Monday ticked untouched at midnight.
        frmDoctorVisitingDaysWizard dlg([] { return QStringLiteral("DOC0001"); });
        dlg.setAttribute(Qt::WA_DeleteOnClose, false);
        dlg.show();
        QVERIFY(dlg.dayBox(2)->isChecked() && dlg.dayBox(4)->isChecked());
        dlg.dayBox(2)->click();
        // Monday is ticked with untouched pickers, so both of its times are saved as 0:0:0.
        dlg.dayBox(0)->click();
        dlg.cmdSave->click();
    }
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM VisitingDoctors_VisitTimes").toInt(), 1);
    // The same VisitID means the second save updated the doctor's row instead of adding another.
    QCOMPARE(db.scalar("SELECT VisitID FROM VisitingDoctors_VisitTimes"), visitId);
    QCOMPARE(visitColumns(db, "DOC0001"),
             QVariantList({"0:0:0", "0:0:0", QVariant(), QVariant(), QVariant(), QVariant(),
                           QVariant(), QVariant(), "10:0:0", "12:0:0", QVariant(), QVariant(),
                           QVariant(), QVariant()}));
    // Neither save showed any message, not even a confirmation.
    QVERIFY(messages.messages().isEmpty());
}

void tst_WeeklyHoursDialog::updatesOnlyTheFirstOfTwoRows()
{
    TempDatabase db;
    storeDoctor(db, "DOC0001");
    db.insert("VisitingDoctors_VisitTimes", visitRow("DOC0001", {{"MondayTimeIn", "8:0:0"}}));
    db.insert("VisitingDoctors_VisitTimes",
              visitRow("DOC0001", {{"MondayTimeIn", "9:0:0"}, {"SundayTimeIn", "7:0:0"}}));
    frmDoctorVisitingDaysWizard dlg([] { return QStringLiteral("DOC0001"); });
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    // Both rows load in table order: the later row's Monday shows, and its Sunday is ticked.
    QCOMPARE(dlg.firstPicker(0)->time(), QTime(9, 0, 0));
    QVERIFY(dlg.dayBox(6)->isChecked());
    // Unticking Sunday and saving writes the dialog's state into the first row only; the second
    // row keeps its own Monday and Sunday.
    dlg.dayBox(6)->click();
    dlg.cmdSave->click();
    const auto rows = db.rows("SELECT MondayTimeIn, SundayTimeIn FROM VisitingDoctors_VisitTimes "
                              "ORDER BY VisitID");
    QCOMPARE(rows.size(), 2);
    // The first row now holds the 9:0:0 Monday the dialog showed, taken from the later row.
    QCOMPARE(rows[0], QVariantList({"9:0:0", QVariant()}));
    QCOMPARE(rows[1], QVariantList({"9:0:0", "7:0:0"}));
}

// The channeling hours are written for the doctor shown when the dialog opened.
void tst_WeeklyHoursDialog::channelingHoursKeepTheDoctorOfOpening()
{
    TempDatabase db;
    MessageRecorder messages;
    storeDoctor(db, "DOC0007");
    QString id = QStringLiteral("DOC0007"); // the schedule window's box
    frmSetUpChannelingSchedule dlg([&id] { return id; });
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.show();
    dlg.dayBox(2)->click();
    dlg.firstPicker(2)->setTime(QTime(8, 0, 0));
    dlg.secondPicker(2)->setTime(QTime(12, 30, 0));
    // Changing the id after opening must not move the write to the other doctor.
    id = QStringLiteral("DOC0008");
    dlg.cmdSave->click();
    const auto rows = db.rows("SELECT DoctorID, MondayStartTime, WednesdayStartTime, "
                              "WednesdayEndTime, SundayEndTime FROM Doctors_Schedules");
    QCOMPARE(rows.size(), 1);
    // The row is written for DOC0007, with Wednesday's times and nulls for the days not ticked.
    QCOMPARE(rows[0], QVariantList({"DOC0007", QVariant(), "8:0:0", "12:30:0", QVariant()}));
    QVERIFY(messages.messages().isEmpty());
    QVERIFY(!dlg.isVisible());
}

void tst_WeeklyHoursDialog::channelingHoursChecks_data()
{
    QTest::addColumn<QString>("doctorId");
    QTest::addColumn<QTime>("start"); // Tuesday's; invalid: Monday ticked and left untouched
    QTest::addColumn<QTime>("end");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    const QString hours = QStringLiteral("Invalid Channeling Times!");
    QTest::newRow("no doctor")
        << QString() << QTime(9, 0) << QTime(12, 0)
        << QStringLiteral("Error! No Doctor Has Been Selected! Please Select A Doctor First!")
        << QStringLiteral("No Doctor Selected!");
    // Ticking Monday without setting its times leaves its initial start later than its midnight
    // end, and the check rejects that.
    QTest::newRow("Monday's initial times run backwards")
        << "DOC0001" << QTime() << QTime()
        << "Error! The Start Time Of Monday Must Be Before Its End Time!" << hours;
    QTest::newRow("end before start")
        << "DOC0001" << QTime(14, 0) << QTime(9, 0)
        << "Error! The Start Time Of Tuesday Must Be Before Its End Time!" << hours;
    // Equal times fail too, so the start must be strictly before the end.
    QTest::newRow("end equal to start")
        << "DOC0001" << QTime(9, 0) << QTime(9, 0)
        << "Error! The Start Time Of Tuesday Must Be Before Its End Time!" << hours;
}

void tst_WeeklyHoursDialog::channelingHoursChecks()
{
    QFETCH(QString, doctorId);
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(QString, message);
    QFETCH(QString, title);
    TempDatabase db;
    MessageRecorder messages;
    frmSetUpChannelingSchedule dlg([&doctorId] { return doctorId; });
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.show();
    if (start.isValid()) {
        dlg.dayBox(1)->click();
        dlg.firstPicker(1)->setTime(start);
        dlg.secondPicker(1)->setTime(end);
    } else {
        dlg.dayBox(0)->click();
    }
    dlg.cmdSave->click();
    // Each case gives exactly one critical message, writes nothing and leaves the dialog open.
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.last().text, message);
    QCOMPARE(messages.last().title, title);
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Doctors_Schedules").toInt(), 0);
    QVERIFY(dlg.isVisible());
}

void tst_WeeklyHoursDialog::failedWriteKeepsTheDialogOpen()
{
    TempDatabase db;
    MessageRecorder messages;
    storeDoctor(db, "DOC0001");
    frmSetUpChannelingSchedule dlg([] { return QStringLiteral("DOC0001"); });
    showWithFridayMorning(dlg);
    // db.scalar runs the DROP, so the write itself fails after every check has passed.
    db.scalar("DROP TABLE Doctors_Schedules");
    dlg.cmdSave->click();
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QVERIFY(dlg.isVisible());
    // The ticked day survives the failure, so the user can save again.
    QVERIFY(dlg.dayBox(4)->isChecked());
}

// Another program removes the doctor while the week is up: nothing is written for a doctor
// that is no longer there, and the week stays to be set for another.
void tst_WeeklyHoursDialog::channelingHoursRefuseADoctorRemoved()
{
    TempDatabase db;
    MessageRecorder messages;
    storeDoctor(db, "DOC0001");
    frmSetUpChannelingSchedule dlg([] { return QStringLiteral("DOC0001"); });
    showWithFridayMorning(dlg);
    // A second SQLite connection to the same file removes the doctor outside the dialog's own
    // connection.
    sqlite3 *other = nullptr;
    QCOMPARE(
        sqlite3_open_v2(db.path().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    const int removed =
        sqlite3_exec(other, "DELETE FROM Doctors_Maintenance WHERE DoctorID = 'DOC0001'", nullptr,
                     nullptr, nullptr);
    // Closed before the result is checked, so a failed QCOMPARE cannot leave the connection open.
    sqlite3_close(other);
    QCOMPARE(removed, SQLITE_OK);
    dlg.cmdSave->click();
    QCOMPARE(messages.texts(), (QStringList{"Error! The Selected Doctor Has Been Removed! Please "
                                            "Select The Doctor Again!"}));
    QCOMPARE(messages.last().title, QStringLiteral("Doctor Removed!"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Doctors_Schedules").toInt(), 0);
    QVERIFY(dlg.isVisible());
    QVERIFY(dlg.dayBox(4)->isChecked());
}

void tst_WeeklyHoursDialog::visitingDaysRefuseADoctorNotStored_data()
{
    QTest::addColumn<QString>("doctorId");
    // An empty id and an id with no stored doctor row both get the same refusal.
    QTest::newRow("empty doctor id") << QString();
    QTest::newRow("new doctor not saved") << QStringLiteral("DOC0002");
}

void tst_WeeklyHoursDialog::visitingDaysRefuseADoctorNotStored()
{
    QFETCH(QString, doctorId);
    TempDatabase db;
    MessageRecorder messages;
    storeDoctor(db, "DOC0001");
    frmDoctorVisitingDaysWizard dlg([&] { return doctorId; });
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.show();
    dlg.dayBox(0)->click();
    dlg.cmdSave->click();
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.last().text,
             QStringLiteral("The Doctor's Record Must Be Saved First! Please Save The Doctor's "
                            "Record Before Setting Up The Visiting Days!"));
    QCOMPARE(messages.last().title, QStringLiteral("Doctor's Record Not Saved!"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM VisitingDoctors_VisitTimes").toInt(), 0);
    QVERIFY(dlg.isVisible());
    // The refused save keeps Monday ticked for another try.
    QVERIFY(dlg.dayBox(0)->isChecked());
}

void tst_WeeklyHoursDialog::closeWritesNothing()
{
    TempDatabase db;
    storeDoctor(db, "DOC0001");
    // Created on the heap with delete-on-close left on; the QPointer turns null once the dialog
    // has been deleted.
    QPointer<WeeklyHoursDialog> dlg =
        new frmDoctorVisitingDaysWizard([] { return QStringLiteral("DOC0001"); });
    dlg->show();
    dlg->dayBox(0)->click();
    dlg->cmdClose->click();
    // Qt deletes a delete-on-close widget later rather than at once, so the null check comes after
    // flushDeletes.
    flushDeletes();
    QVERIFY(dlg.isNull());
    // Closing after ticking Monday writes no visit row.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM VisitingDoctors_VisitTimes").toInt(), 0);
}

// QTEST_MAIN rather than the GUI-less form, because these tests show widgets and need focus.
QTEST_MAIN(tst_WeeklyHoursDialog)
#include "tst_WeeklyHoursDialog.moc"
