/*
 * Drives the channeling booking window the way a clerk would: a doctor from the search window, a
 * weekday from the day chooser, a date from the calendar popup, then the patient, Save and Print.
 * Each test builds a temporary database with three doctors, only one of whom has channeling hours,
 * and init pins the clock to a Monday morning so today and the minimum date are fixed.
 * MessageRecorder answers message boxes and a preview handler catches reports, so nothing waits on
 * a person. The steps must come in order, since the window enables the day chooser only after a
 * doctor, the date only after a day, and the patient boxes only once a slot is offered.
 */
#include "ReportSupport.h"
#include "TestSupport.h"
#include "channeling/frmChannelingAppointments.h"
#include "channeling/frmDoctorSearchChanneling.h"
#include "channeling/frmSelectADay.h"
#include "common/RecordWindow.h"
#include "common/Seams.h"
#include "common/WindowBehaviour.h"
#include "data/Clock.h"
#include "data/Variables.h"
#include "reports/Reports.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

// The booking window with its doctor list and day chooser, driven as a clerk would.
class tst_frmChannelingAppointments : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void booksFromDoctorToReceipt();
    void doctorListOffersNoReferringDoctor();
    void dayChooserOffersOnlyTheDoctorsDays();
    void dateMustFallOnTheChosenDay();
    void fullDayClosesTheWindow();
    void twoWindowsNeverBookOneSlotTwice();
    void saveDemandsEveryStep();
    void anotherDoctorEmptiesDayDateAndSlot();
    void theDateChosenAfterASaveStartsAnotherPatient();
    void keyFiltersShowTheirPanels();
    void closeBoxActsAsClose();
};

namespace {

const QDate today(2026, 12, 14); // a Monday
const QDate nextMonday(2026, 12, 21);

// Inserts one doctor row; the surname takes the id's last character so the doctors differ in
// lists. The duration stays text, and an empty one is stored as given.
void doctor(TempDatabase &db, const QString &id, const QString &category, const QString &duration)
{
    db.insert("Doctors_Maintenance", {{"DoctorID", id},
                                      {"FirstName", "Nimal"},
                                      {"Surname", "Perera" + id.right(1)},
                                      {"Specialization", "Cardiology"},
                                      {"DoctorCategory", category},
                                      {"ChannelingCharges", "1500"},
                                      {"AppointmentDuration", duration}});
}

// Monday 9:0:0 to 10:0:0 and Thursday 14:0:0 to 17:30:0.
void schedule(TempDatabase &db, const QString &id)
{
    // Day hours are unpadded hour:minute:second text; the other weekdays are left out of the row.
    db.insert("Doctors_Schedules", {{"DoctorID", id},
                                    {"MondayStartTime", "9:0:0"},
                                    {"MondayEndTime", "10:0:0"},
                                    {"ThursdayStartTime", "14:0:0"},
                                    {"ThursdayEndTime", "17:30:0"}});
}

// DOC0002 is Referring with no duration and DOC0003 Visiting with 45 minutes but no schedule; only
// DOC0001 gets hours, giving two 30-minute Monday slots and a Thursday afternoon.
void fixture(TempDatabase &db)
{
    doctor(db, "DOC0001", "Permanent", "30");
    doctor(db, "DOC0002", "Referring", "");
    doctor(db, "DOC0003", "Visiting", "45");
    schedule(db, "DOC0001");
}

void applyDoctor(frmChannelingAppointments &w, const QString &id)
{
    choosePick(w.cmdLaunchDocSearch, QStringLiteral("frmDoctorSearchChanneling"), id);
}

void chooseDay(frmChannelingAppointments &w, const QString &day)
{
    w.cmdCheckChannelingDays->click();
    // The chooser is its own top-level window, so it is found by object name rather than as a
    // child of the booking window.
    auto *chooser = topLevel<frmSelectADay>(QStringLiteral("frmSelectADay"));
    QVERIFY(chooser);
    // Radio buttons are named "opt" plus the day name, such as optMonday.
    QTest::mouseClick(chooser->findChild<QRadioButton *>("opt" + day), Qt::LeftButton);
    chooser->cmdOK->click();
}

// Opens the calendar with the picker's arrow, picks the date and closes it with Enter.
void chooseDate(frmChannelingAppointments &w, const QDate &date)
{
    QDateEdit *picker = w.dtpChosenDate;
    // The click lands 6 pixels in from the right edge at mid-height, where the drop-down arrow
    // sits, so the date reaches the window through the popup as a user's would.
    QTest::mouseClick(picker, Qt::LeftButton, {},
                      QPoint(picker->width() - 6, picker->height() / 2));
    QCalendarWidget *calendar = picker->calendarWidget();
    QVERIFY(calendar->isVisible());
    calendar->setSelectedDate(date);
    // Return goes to the calendar's internal day table, found by its Qt object name, to confirm
    // the choice and close the popup.
    auto *days = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(days);
    QTest::keyClick(days, Qt::Key_Return);
    // The popup hides asynchronously, so QTRY_VERIFY waits for it; processEvents then lets queued
    // reactions to the new date run before the caller reads the token.
    QTRY_VERIFY(!calendar->isVisible());
    QCoreApplication::processEvents();
}

bool missing(QWidget *box)
{
    // A box counts as flagged when its Base colour equals the colour RecordWindow uses for missing
    // compulsory fields.
    return box->palette().color(QPalette::Base) == RecordWindow::missingColour();
}

void typePatient(frmChannelingAppointments &w)
{
    QTest::keyClicks(w.txtFirstName, "Kamal");
    QTest::keyClicks(w.txtLastName, "Silva");
    QTest::keyClicks(w.txtContactNo, "0771234567");
}

// A window opened, the doctor and Monday applied and the date chosen.
void bookingUpToDate(frmChannelingAppointments &w, const QDate &date)
{
    applyDoctor(w, "DOC0001");
    chooseDay(w, "Monday");
    chooseDate(w, date);
}

} // namespace

void tst_frmChannelingAppointments::init()
{
    // Every test sees the same today at 8:00, so minimum dates and the stored TodaysDate are
    // fixed.
    pinClock(QDateTime(today, QTime(8, 0)));
}

void tst_frmChannelingAppointments::cleanup()
{
    // Clearing the pinned clock and the preview handler keeps one test's setup from reaching the
    // next; closeLeftoverWindows removes windows a failing test left open.
    pinClock({});
    setReportPreviewHandler({});
    closeLeftoverWindows();
}

void tst_frmChannelingAppointments::booksFromDoctorToReceipt()
{
    TempDatabase db;
    fixture(db);
    MessageRecorder messages;
    QStringList previews;
    ShownReports shown;
    // The handler records each preview's title and keeps its pages for inspection; returning
    // nullptr means no preview widget is shown.
    setReportPreviewHandler([&](const QString &title, const auto &pages) -> QWidget * {
        previews << title;
        shown.keep(pages);
        return nullptr;
    });
    // Held through QPointer on the heap because a successful print is expected to delete the
    // window, which the final isNull check relies on.
    QPointer<frmChannelingAppointments> w = new frmChannelingAppointments;
    w->show();
    QCOMPARE(w->windowTitle(), QStringLiteral("Maintain Channeling Appointments"));
    QVERIFY(!w->cmdCheckChannelingDays->isEnabled());
    QVERIFY(!w->dtpChosenDate->isEnabled());
    QVERIFY(!w->txtFirstName->isEnabled());
    QVERIFY(!w->cmdPrint->isEnabled());

    applyDoctor(*w, "DOC0001");
    QCOMPARE(w->txtDoctorID->text(), QStringLiteral("DOC0001"));
    QCOMPARE(w->txtSpecialization->text(), QStringLiteral("Cardiology"));
    QCOMPARE(w->txtChannelingCharges->text(), QStringLiteral("1500"));
    QCOMPARE(w->txtAppointmentDuration->text(), QStringLiteral("30"));
    QVERIFY(w->txtDoctorID->isEnabled() && w->cmdCheckChannelingDays->isEnabled());

    chooseDay(*w, "Monday");
    QCOMPARE(w->txtChosenDay->text(), QStringLiteral("Monday"));
    QCOMPARE(w->dtpStartTime->time(), QTime(9, 0));
    QCOMPARE(w->dtpEndTime->time(), QTime(10, 0));
    QVERIFY(w->dtpChosenDate->isEnabled());
    // Once a day is chosen the date opens at today.
    QCOMPARE(w->dtpChosenDate->date(), today);

    // Another doctor's booking that date does not count.
    db.insert("Channeling_Appointments", {{"DoctorID", "DOC0003"},
                                          {"ChosenDate", "2026-12-21"},
                                          {"TokenNo", 1},
                                          {"AppointmentEndTime", "9:45:0"}});
    chooseDate(*w, nextMonday);
    // DOC0003's booking ending 9:45 is ignored, so DOC0001 still starts at token 1, 9:00 to 9:30.
    QCOMPARE(w->txtTokenNo->text(), QStringLiteral("1"));
    QCOMPARE(w->dtpAppointmentStartTime->time(), QTime(9, 0));
    QCOMPARE(w->dtpAppointmentEndTime->time(), QTime(9, 30));
    QVERIFY(w->txtFirstName->isEnabled() && w->txtContactNo->isEnabled());
    QCOMPARE(w->dgrdChannelingInfo->model()->rowCount(), 0);

    typePatient(*w);
    messages.answer(QMessageBox::Yes);
    w->cmdSave->click();
    QCOMPARE(messages.texts(), QStringList({"Are You Sure You Wish To Save This Record?",
                                            "The Record Was Saved Successfully!"}));
    QCOMPARE(messages.messages()[0].title, QStringLiteral("Save This Record?"));
    QCOMPARE(messages.last().title, QStringLiteral("Succesful Save Procedure"));
    const auto rows = db.rows("SELECT rowid, DoctorID, ChosenDate, TokenNo, Specialization, "
                              "ChannelingCharges, AppointmentDuration, ChosenDay, StartTime, "
                              "EndTime, AppointmentStartTime, AppointmentEndTime, FirstName, "
                              "LastName, ContactNo, TodaysDate FROM Channeling_Appointments "
                              "WHERE DoctorID = 'DOC0001'");
    QCOMPARE(rows.size(), 1);
    // Charges and duration come back as numbers, the doctor's hours padded, the slot times
    // unpadded and TodaysDate as the pinned today.
    QCOMPARE(rows[0].mid(1), QVariantList({"DOC0001", "2026-12-21", 1, "Cardiology", 1500, 30,
                                           "Monday", "09:00:00", "10:00:00", "9:0:0", "9:30:0",
                                           "Kamal", "Silva", "0771234567", "2026-12-14"}));
    // Saved once: Save waits for another date choice; the grid lists the doctor's bookings.
    QVERIFY(!w->cmdSave->isEnabled());
    QVERIFY(w->cmdPrint->isEnabled());
    QCOMPARE(w->dgrdChannelingInfo->model()->rowCount(), 1);
    // savedAppointment holds the stored row's rowid, which Print uses to find the row.
    QCOMPARE(w->savedAppointment(), rows[0][0].toLongLong());

    // A receipt that could not be shown leaves the window open for another try.
    db.rows("UPDATE Channeling_Appointments SET rowid = rowid + 100");
    w->cmdPrint->click();
    QCOMPARE(messages.last().text,
             "The saved row to print was not found." + QString::number(failureWithoutCode));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    flushDeletes();
    QVERIFY(!w.isNull() && w->isVisible() && w->cmdPrint->isEnabled());
    QVERIFY(previews.isEmpty());
    // With the rowids restored Print finds the row: one preview titled DataReport2 holds a single
    // receipt page with the patient's name and token, and the window deletes itself afterwards.
    db.rows("UPDATE Channeling_Appointments SET rowid = rowid - 100");
    w->cmdPrint->click();
    QCOMPARE(previews, QStringList{"DataReport2"});
    const PageModel receipt = shown.last("RptChannelingReceipt");
    QCOMPARE(receipt.pages.size(), 1);
    QCOMPARE(receipt.pages[0].itemsOf("txtFirstName").size(), 1);
    QCOMPARE(receipt.pages[0].itemsOf("txtFirstName")[0].text, QStringLiteral("Kamal"));
    QCOMPARE(receipt.pages[0].itemsOf("txtTokenNo")[0].text, QStringLiteral("1"));
    flushDeletes();
    QVERIFY(w.isNull());
}

void tst_frmChannelingAppointments::doctorListOffersNoReferringDoctor()
{
    TempDatabase db;
    fixture(db);
    MessageRecorder messages;
    frmChannelingAppointments w;
    // A window on the stack turns off delete-on-close so a close never deletes an object the stack
    // still owns.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.cmdLaunchDocSearch->click();
    auto *list = topLevel<frmDoctorSearchChanneling>(QStringLiteral("frmDoctorSearchChanneling"));
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QStringLiteral("Doctor Search Wizard"));
    QCOMPARE(labelOf(list->cboSearchType), QStringLiteral("Criteria :"));
    QCOMPARE(labelOf(list->txtSearch), QStringLiteral("Search For :"));
    // The caption again in bold over the search bar, as plain text rather than a band.
    auto *heading = list->findChild<QLabel *>(QStringLiteral("lblHeading"));
    QVERIFY(heading);
    QCOMPARE(heading->text(), QStringLiteral("Doctor Search Wizard"));
    QVERIFY(heading->font().bold() && !heading->autoFillBackground());
    // The heading must sit above the criteria box, compared in the list window's coordinates.
    QVERIFY(heading->mapTo(list, QPoint()).y() < list->cboSearchType->mapTo(list, QPoint()).y());
    // Three doctors exist but the list shows two, leaving out the Referring DOC0002.
    QCOMPARE(list->grid->model()->rowCount(), 2);
    QCOMPARE(rowWith(list->grid, "DOC0002"), -1);
    // "Doctor Category" and "R": nothing left to apply.
    list->cboSearchType->setCurrentIndex(list->cboSearchType->findText("Doctor Category"));
    QTest::keyClicks(list->txtSearch, "R");
    QCOMPARE(list->grid->model()->rowCount(), 0);
    // Apply with an empty grid has no selected row, so it warns and leaves the booking window
    // untouched.
    list->cmdApply->click();
    QCOMPARE(messages.last().text, QStringLiteral("Please Select a Record First!"));
    QCOMPARE(messages.last().title, QStringLiteral("No Record Selected!"));
    QVERIFY(w.txtDoctorID->text().isEmpty());
    QVERIFY(!w.cmdCheckChannelingDays->isEnabled());
}

void tst_frmChannelingAppointments::dayChooserOffersOnlyTheDoctorsDays()
{
    TempDatabase db;
    fixture(db);
    MessageRecorder messages;
    frmChannelingAppointments w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    applyDoctor(w, "DOC0001");
    w.cmdCheckChannelingDays->click();
    auto *chooser = topLevel<frmSelectADay>(QStringLiteral("frmSelectADay"));
    QVERIFY(chooser);
    QCOMPARE(chooser->windowTitle(), QStringLiteral("Select A Day"));
    QCOMPARE(chooser->findChild<QPushButton *>(QStringLiteral("cmdOK")), chooser->cmdOK);
    QCOMPARE(chooser->cmdOK->text(), QStringLiteral("&OK"));
    QVERIFY(!chooser->findChild<QPushButton *>(QStringLiteral("cmdSave")));
    // Index 0 is Monday and 3 Thursday, the two scheduled days; each day box is checked only for
    // an offered day, none can be changed, and the time pickers are read-only.
    for (int d = 0; d < 7; ++d) {
        const bool offered = d == 0 || d == 3;
        QCOMPARE(chooser->optionButton(d)->isEnabled(), offered);
        // A day not offered looks unavailable: its name is greyed with its button.
        QCOMPARE(chooser->dayLabel(d)->isEnabled(), offered);
        QCOMPARE(chooser->dayBox(d)->isChecked(), offered);
        QVERIFY(!chooser->dayBox(d)->isEnabled());
        QCOMPARE(chooser->firstPicker(d)->isEnabled(), offered);
        QVERIFY(chooser->firstPicker(d)->isReadOnly());
    }
    QCOMPARE(chooser->firstPicker(3)->time(), QTime(14, 0));
    QCOMPARE(chooser->secondPicker(3)->time(), QTime(17, 30));
    // OK without a chosen radio button is refused with a message and the chooser stays open for a
    // choice.
    chooser->cmdOK->click();
    QCOMPARE(messages.last().text,
             QStringLiteral("Error! You have Not Selected An Option Button!"));
    QCOMPARE(messages.last().title, QStringLiteral("Error! No Selection!"));
    QTest::mouseClick(chooser->optionButton(3), Qt::LeftButton);
    chooser->cmdOK->click();
    QCOMPARE(w.txtChosenDay->text(), QStringLiteral("Thursday"));
    QCOMPARE(w.dtpEndTime->time(), QTime(17, 30));

    // Opened again: the day chosen stays chosen.
    w.cmdCheckChannelingDays->click();
    chooser = topLevel<frmSelectADay>(QStringLiteral("frmSelectADay"));
    QVERIFY(chooser->optionButton(3)->isChecked());
    // Close hands nothing back, so the Thursday chosen earlier remains.
    chooser->cmdClose->click();
    QCOMPARE(w.txtChosenDay->text(), QStringLiteral("Thursday"));

    // A doctor without channeling hours: no day is offered, Thursday is not handed over.
    applyDoctor(w, "DOC0003");
    // Pending deletions run before the next chooser is looked up by name.
    flushDeletes();
    w.cmdCheckChannelingDays->click();
    chooser = topLevel<frmSelectADay>(QStringLiteral("frmSelectADay"));
    // DOC0003 has no schedule, so all seven buttons are off and unchecked; the Thursday chosen for
    // DOC0001 is not carried over.
    for (int d = 0; d < 7; ++d)
        QVERIFY(!chooser->optionButton(d)->isEnabled() && !chooser->optionButton(d)->isChecked());
    messages.clear();
    chooser->cmdOK->click();
    QCOMPARE(messages.texts(), QStringList({"Error! You have Not Selected An Option Button!"}));
    QVERIFY(w.txtChosenDay->text().isEmpty());
}

void tst_frmChannelingAppointments::dateMustFallOnTheChosenDay()
{
    TempDatabase db;
    fixture(db);
    MessageRecorder messages;
    frmChannelingAppointments w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    applyDoctor(w, "DOC0001");
    chooseDay(w, "Monday");
    // The calendar cannot go below the pinned today.
    QCOMPARE(w.dtpChosenDate->minimumDate(), today);
    // Two days after a Monday is a Wednesday; the window refuses it, offers no token and keeps the
    // patient boxes off.
    chooseDate(w, nextMonday.addDays(2));
    QCOMPARE(messages.last().text,
             QStringLiteral("The Date You Have Chosen Is Not A Monday! Please Choose A Monday!"));
    QCOMPARE(messages.last().title, QStringLiteral("Incorrect Date!"));
    QVERIFY(w.txtTokenNo->text().isEmpty());
    QVERIFY(!w.txtFirstName->isEnabled());
    // Today is a Monday and can be booked.
    chooseDate(w, today);
    QCOMPARE(w.txtTokenNo->text(), QStringLiteral("1"));
}

void tst_frmChannelingAppointments::fullDayClosesTheWindow()
{
    TempDatabase db;
    fixture(db);
    MessageRecorder messages;
    // Two DOC0001 bookings ending 9:30 and 10:00 fill the Monday's 9:00 to 10:00 with 30-minute
    // slots.
    for (const auto &[token, end] : {std::pair{1, "9:30:0"}, std::pair{2, "10:0:0"}})
        db.insert("Channeling_Appointments", {{"DoctorID", "DOC0001"},
                                              {"ChosenDate", "2026-12-21"},
                                              {"TokenNo", token},
                                              {"AppointmentEndTime", end}});
    QPointer<frmChannelingAppointments> w = new frmChannelingAppointments;
    w->show();
    bookingUpToDate(*w, nextMonday);
    // The full day is found as soon as the date is chosen; after the critical message the window
    // closes and, with delete-on-close left on, is deleted.
    QCOMPARE(messages.last().text,
             QStringLiteral("All Appointment Slots Have Been Booked! Please Choose Another Day!"));
    QCOMPARE(messages.last().title, QStringLiteral("All Slots Booked!"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    flushDeletes();
    QVERIFY(w.isNull());
}

void tst_frmChannelingAppointments::twoWindowsNeverBookOneSlotTwice()
{
    TempDatabase db;
    fixture(db);
    MessageRecorder messages;
    frmChannelingAppointments first, second;
    // Both windows reach the same date before either saves, so both offer token 1.
    for (frmChannelingAppointments *w : {&first, &second}) {
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        bookingUpToDate(*w, nextMonday);
        typePatient(*w);
        QCOMPARE(w->txtTokenNo->text(), QStringLiteral("1"));
    }
    // Saves run one after another; the second works the slot out again at Save and takes token 2,
    // 9:30 to 10:00, which its window then shows.
    for (frmChannelingAppointments *w : {&first, &second}) {
        messages.answer(QMessageBox::Yes);
        w->cmdSave->click();
    }
    QCOMPARE(second.txtTokenNo->text(), QStringLiteral("2"));
    QCOMPARE(second.dtpAppointmentStartTime->time(), QTime(9, 30));
    QCOMPARE(second.dtpAppointmentEndTime->time(), QTime(10, 0));
    QCOMPARE(db.rows("SELECT TokenNo, AppointmentStartTime FROM Channeling_Appointments "
                     "ORDER BY rowid"),
             QList<QVariantList>({{1, "9:0:0"}, {2, "9:30:0"}}));
    // A third Save finds the day full: nothing stored, the window and its patient stay.
    frmChannelingAppointments third;
    third.setAttribute(Qt::WA_DeleteOnClose, false);
    messages.clear();
    third.show();
    applyDoctor(third, "DOC0001");
    chooseDay(third, "Monday");
    chooseDate(third, nextMonday.addDays(7));
    typePatient(third);
    // This row is stored after the third window offered its slot, so the date choice saw an empty
    // day but Save finds an end of 10:00, and 10:00 plus 30 minutes passes the day's end.
    db.insert("Channeling_Appointments", {{"DoctorID", "DOC0001"},
                                          {"ChosenDate", "2026-12-28"},
                                          {"TokenNo", 1},
                                          {"AppointmentEndTime", "10:0:0"}});
    messages.answer(QMessageBox::Yes);
    third.cmdSave->click();
    QCOMPARE(messages.last().title, QStringLiteral("All Slots Booked!"));
    QVERIFY(third.isVisible());
    QCOMPARE(third.txtFirstName->text(), QStringLiteral("Kamal"));
    QVERIFY(third.txtTokenNo->text().isEmpty());
    // Three rows are the two saves and the one just inserted: the refused Save stored nothing.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Channeling_Appointments").toInt(), 3);
}

void tst_frmChannelingAppointments::saveDemandsEveryStep()
{
    TempDatabase db;
    fixture(db);
    MessageRecorder messages;
    frmChannelingAppointments w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    // Save on an empty window gives a single message and highlights all six compulsory inputs at
    // once.
    w.cmdSave->click();
    QCOMPARE(
        messages.texts(),
        QStringList({"Error! Please Fill-in The Highlighted Textfields! They Are Compulsory!"}));
    QCOMPARE(messages.last().title, QStringLiteral("Please Fill Highlighted Textfields"));
    for (QWidget *box :
         std::initializer_list<QWidget *>{w.txtDoctorID, w.txtChosenDay, w.dtpChosenDate,
                                          w.txtFirstName, w.txtLastName, w.txtContactNo})
        QVERIFY2(missing(box), qPrintable(box->objectName()));
    bookingUpToDate(w, nextMonday);
    QTest::keyClicks(w.txtFirstName, "Kamal");
    QTest::keyClicks(w.txtLastName, "Silva");
    messages.clear();
    w.cmdSave->click(); // no contact number
    // With only the contact number missing there is again one message, and only that box stays
    // highlighted while the filled ones lose the colour.
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Please Fill Highlighted Textfields"));
    QVERIFY(missing(w.txtContactNo));
    QVERIFY(!missing(w.txtFirstName) && !missing(w.dtpChosenDate));
    // No: nothing stored, no message; the grid lists the doctor's bookings.
    QTest::keyClicks(w.txtContactNo, "0771234567");
    messages.clear();
    // Answering No to the confirmation stores nothing and shows no further message; Save stays on
    // and Print off.
    messages.answer(QMessageBox::No);
    w.cmdSave->click();
    QCOMPARE(messages.texts(), QStringList({"Are You Sure You Wish To Save This Record?"}));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Channeling_Appointments").toInt(), 0);
    QVERIFY(w.cmdSave->isEnabled());
    QVERIFY(!w.cmdPrint->isEnabled());
}

void tst_frmChannelingAppointments::anotherDoctorEmptiesDayDateAndSlot()
{
    TempDatabase db;
    fixture(db);
    MessageRecorder messages;
    frmChannelingAppointments w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    bookingUpToDate(w, nextMonday);
    QCOMPARE(w.txtTokenNo->text(), QStringLiteral("1"));
    // Choosing another day clears the token and slot and resets the date to today, but keeps the
    // date enabled.
    chooseDay(w, "Thursday");
    QVERIFY(w.txtTokenNo->text().isEmpty());
    QCOMPARE(w.dtpAppointmentStartTime->time(), QTime(0, 0));
    QCOMPARE(w.dtpChosenDate->date(), today);
    QVERIFY(w.dtpChosenDate->isEnabled());
    // The Thursday after gives token 1 from 14:00, and the 30-minute duration ends it at 14:30.
    chooseDate(w, QDate(2026, 12, 17));
    QCOMPARE(w.txtTokenNo->text(), QStringLiteral("1"));
    QCOMPARE(w.dtpAppointmentEndTime->time(), QTime(14, 30));
    // Another doctor clears day, hours and token and disables the date until a day is chosen
    // again.
    applyDoctor(w, "DOC0003");
    QCOMPARE(w.txtDoctorID->text(), QStringLiteral("DOC0003"));
    QVERIFY(w.txtChosenDay->text().isEmpty());
    QCOMPARE(w.dtpStartTime->time(), QTime(0, 0));
    QVERIFY(w.txtTokenNo->text().isEmpty());
    QVERIFY(!w.dtpChosenDate->isEnabled());
}

// The Save keeps the patient for Print; the next date choice starts another patient, while a
// date chosen again before any Save keeps what was typed.
void tst_frmChannelingAppointments::theDateChosenAfterASaveStartsAnotherPatient()
{
    TempDatabase db;
    fixture(db);
    MessageRecorder messages;
    frmChannelingAppointments w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    // The window must be active for the focus check after the second date choice to hold.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    bookingUpToDate(w, nextMonday);
    typePatient(w);
    // A different date before any Save keeps the typed patient.
    chooseDate(w, QDate(2026, 12, 28));
    QCOMPARE(w.txtFirstName->text(), QStringLiteral("Kamal"));
    QCOMPARE(w.txtContactNo->text(), QStringLiteral("0771234567"));
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Saved Successfully!"));
    QCOMPARE(w.txtFirstName->text(), QStringLiteral("Kamal"));
    QCOMPARE(w.txtLastName->text(), QStringLiteral("Silva"));
    QVERIFY(w.cmdPrint->isEnabled());

    // The same date again after a Save counts the stored row, giving token 2, and empties the
    // patient boxes with focus on the first name.
    chooseDate(w, QDate(2026, 12, 28));
    QCOMPARE(w.txtTokenNo->text(), QStringLiteral("2"));
    for (QLineEdit *box : {w.txtFirstName, w.txtLastName, w.txtContactNo})
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    QCOMPARE(w.focusWidget(), w.txtFirstName); // the next patient's name comes next
    // A click in the box, then the name: the new patient's name alone.
    QTest::mouseClick(w.txtFirstName, Qt::LeftButton);
    QTest::keyClicks(w.txtFirstName, "Sunil");
    QCOMPARE(w.txtFirstName->text(), QStringLiteral("Sunil"));
}

void tst_frmChannelingAppointments::keyFiltersShowTheirPanels()
{
    TempDatabase db;
    fixture(db);
    MessageRecorder messages;
    frmChannelingAppointments w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    bookingUpToDate(w, nextMonday);
    // The digit is dropped from the name and the invalid-data panel says why; a letter in the
    // contact number is dropped the same way with its own panel.
    QTest::keyClicks(w.txtFirstName, "Ka1");
    QCOMPARE(w.txtFirstName->text(), QStringLiteral("Ka"));
    QVERIFY(w.picInvalidDataMsg->isVisible());
    QCOMPARE(w.picInvalidDataMsg->text(),
             QStringLiteral("Sorry! You Cannot Type Digits Here! Only Alphabets Are Allowed!"));
    QTest::keyClicks(w.txtContactNo, "07a");
    QCOMPARE(w.txtContactNo->text(), QStringLiteral("07"));
    QVERIFY(w.picInvalidKeypressMsg->isVisible());
    QCOMPARE(w.picInvalidKeypressMsg->text(),
             QStringLiteral("Sorry! You Cannot Type Alphabets Here! Only Digits Are Allowed!"));
    // 2 digits plus 11 more would make 13, but the box keeps 12, so input stops at twelve
    // characters.
    QTest::keyClicks(w.txtContactNo, "12345678901");
    QCOMPARE(w.txtContactNo->text().size(), 12);
    // The timer's slot is called directly so both panels hide without waiting for the timer.
    w.tmrErrMsgTimer();
    QVERIFY(!w.picInvalidDataMsg->isVisible() && !w.picInvalidKeypressMsg->isVisible());
}

// Slots are found through the class's moc data, so closeBoxActsAsClose, defined below, still runs.
QTEST_MAIN(tst_frmChannelingAppointments)
#include "tst_frmChannelingAppointments.moc"

// The frame's close box asks before dropping a slot worked out and not booked, is refused while
// Close is off, and asks nothing once the booking is saved.
void tst_frmChannelingAppointments::closeBoxActsAsClose()
{
    TempDatabase db;
    fixture(db);
    MessageRecorder messages;
    // The close question begins with the current user's full name, so a known name is set first.
    currentUserFullName = "Ann Lee";
    const QStringList asked{"Ann Lee, Are You Sure You Wish To Close This Interface?"};
    QPointer<frmChannelingAppointments> w = new frmChannelingAppointments;
    w->show();
    bookingUpToDate(*w, nextMonday);
    typePatient(*w);
    messages.clear();
    // The question is answered No, so close returns false and the offered token stays.
    QVERIFY(!w->close()); // No
    QCOMPARE(messages.texts(), asked);
    QCOMPARE(w->txtTokenNo->text(), "1");
    // With Close disabled the frame's close box is refused too, and no second question is asked,
    // as the unchanged message list shows.
    w->cmdClose->setEnabled(false);
    QVERIFY(!w->close());
    QCOMPARE(messages.texts(), asked);
    w->cmdClose->setEnabled(true);
    messages.answer(QMessageBox::Yes);
    w->cmdSave->click();
    QCOMPARE(messages.last().text, "The Record Was Saved Successfully!");
    messages.clear();
    // Once the booking is saved there is nothing unbooked to lose, so close succeeds without a
    // question.
    QVERIFY(w->close());
    QVERIFY(messages.messages().isEmpty());
}
