/*
 * Tests the doctor schedule window: picking a doctor through its search list, refusing a referring
 * doctor, requiring a doctor before channeling hours can be set up, and asking before closing.
 * Each test builds a temporary database with three doctors of different categories, only one of
 * whom has visit times. A message recorder captures the message boxes and answers them. Each
 * window lives on the stack with delete-on-close turned off, and cleanup closes any windows a test
 * leaves open.
 */
#include "TestSupport.h"
#include "channeling/frmDoctorScheduleMaintenance.h"
#include "channeling/frmDoctorSearchWizardSchedule.h"
#include "reference/WeeklyHoursDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

// The schedule window, its doctor list and the channeling hours it opens.
class tst_frmDoctorScheduleMaintenance : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void applyShowsVisitTimesOfAVisitingDoctor();
    void referringDoctorIsRefused();
    void channelingTimesNeedADoctor();
    void closeAsksFirst();
};

namespace {

// Every doctor gets the same surname; only the category differs, and the window's handling of a
// pick depends on it.
void doctor(TempDatabase &db, const QString &id, const QString &category)
{
    db.insert("Doctors_Maintenance",
              {{"DoctorID", id}, {"Surname", "Perera"}, {"DoctorCategory", category}});
}

// Only DOC0001 has a visit-times row, so picking it fills the grid with one row and picking either
// other doctor leaves it empty.
void fixture(TempDatabase &db)
{
    doctor(db, "DOC0001", "Visiting");
    doctor(db, "DOC0002", "Permanent");
    doctor(db, "DOC0003", "Referring");
    db.insert("VisitingDoctors_VisitTimes",
              {{"DoctorID", "DOC0001"}, {"FridayTimeIn", "10:0:0"}, {"FridayTimeOut", "12:0:0"}});
}

// Picks the given ID from the list opened by the window's search-wizard button; the returned
// pointer lets a test check whether that list is still open.
QPointer<frmDoctorSearchWizardSchedule> pickDoctor(frmDoctorScheduleMaintenance &w,
                                                   const QString &id)
{
    return choosePick<frmDoctorSearchWizardSchedule>(
        w.cmdDoctorSearchWizard, QStringLiteral("frmDoctorSearchWizardSchedule"), id);
}

} // namespace

void tst_frmDoctorScheduleMaintenance::cleanup()
{
    closeLeftoverWindows();
}

void tst_frmDoctorScheduleMaintenance::applyShowsVisitTimesOfAVisitingDoctor()
{
    TempDatabase db;
    fixture(db);
    MessageRecorder messages;
    frmDoctorScheduleMaintenance w;
    // Closing must not delete a window that lives on the stack, and the window is still checked
    // after it closes.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(w.windowTitle(), QStringLiteral("Maintain Doctor's Schedule Module"));
    QVERIFY(w.txtDoctorID->isReadOnly());
    pickDoctor(w, "DOC0001");
    QCOMPARE(w.txtDoctorID->text(), QStringLiteral("DOC0001"));
    QAbstractItemModel *grid = w.dgrdVisitingDoctorsVisitSchedule->model();
    QCOMPARE(grid->rowCount(), 1);
    // The grid shows all sixteen columns of the visit-times table; column 10 holds the Friday
    // arrival time as stored, e.g. "10:0:0".
    QCOMPARE(grid->columnCount(), 16);
    QCOMPARE(grid->headerData(10, Qt::Horizontal).toString(), QStringLiteral("FridayTimeIn"));
    QCOMPARE(grid->index(0, 10).data().toString(), QStringLiteral("10:0:0"));
    QVERIFY(!shownWindow<frmDoctorSearchWizardSchedule>());
    pickDoctor(w, "DOC0002");
    QCOMPARE(w.txtDoctorID->text(), QStringLiteral("DOC0002"));
    // The grid's model is the same object after the second pick: it is refilled for DOC0002, who
    // has no visit times, rather than replaced.
    QCOMPARE(grid->rowCount(), 0);
    QVERIFY(messages.messages().isEmpty());
}

void tst_frmDoctorScheduleMaintenance::referringDoctorIsRefused()
{
    TempDatabase db;
    fixture(db);
    MessageRecorder messages;
    frmDoctorScheduleMaintenance w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    pickDoctor(w, "DOC0001");
    // A refused pick leaves the list open and keeps the doctor and visit times already on screen.
    QPointer<frmDoctorSearchWizardSchedule> list = pickDoctor(w, "DOC0003");
    QVERIFY(list);
    QCOMPARE(messages.last().text,
             QStringLiteral("This Doctor Is A Referring Doctor! You Cannot Set Up A Channeling "
                            "Schedule For A Referring Doctor!"));
    QCOMPARE(messages.last().title, QStringLiteral("Invalid Doctor Category!"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    QVERIFY(list->isVisible());
    QCOMPARE(w.txtDoctorID->text(), QStringLiteral("DOC0001"));
    QCOMPARE(w.dgrdVisitingDoctorsVisitSchedule->model()->rowCount(), 1);
}

void tst_frmDoctorScheduleMaintenance::channelingTimesNeedADoctor()
{
    TempDatabase db;
    fixture(db);
    MessageRecorder messages;
    frmDoctorScheduleMaintenance w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.cmdSetUpChannelingTimes->click();
    QCOMPARE(messages.texts(),
             QStringList({QStringLiteral(
                 "Error! No Doctor Has Been Selected! Please Select A Doctor First!")}));
    QVERIFY(!shownWindow<WeeklyHoursDialog>());

    pickDoctor(w, "DOC0002");
    w.cmdSetUpChannelingTimes->click();
    auto *setUp = topLevel<WeeklyHoursDialog>(QStringLiteral("frmSetUpChannelingSchedule"));
    QVERIFY(setUp);
    // Day 1 is Tuesday: the times set here are stored in the Tuesday columns, unpadded, as "9:0:0"
    // and "12:0:0".
    setUp->dayBox(1)->click();
    setUp->firstPicker(1)->setTime(QTime(9, 0));
    setUp->secondPicker(1)->setTime(QTime(12, 0));
    // Another doctor chosen meanwhile does not take over the hours on screen.
    pickDoctor(w, "DOC0001");
    // The hours are saved for DOC0002, the doctor chosen when the dialog opened, even though
    // DOC0001 is picked before Save.
    setUp->cmdSave->click();
    QCOMPARE(db.rows("SELECT DoctorID, TuesdayStartTime, TuesdayEndTime FROM Doctors_Schedules"),
             QList<QVariantList>({{"DOC0002", "9:0:0", "12:0:0"}}));
    // Storing hours leaves the visit times shown.
    QCOMPARE(w.dgrdVisitingDoctorsVisitSchedule->model()->rowCount(), 1);
}

void tst_frmDoctorScheduleMaintenance::closeAsksFirst()
{
    TempDatabase db;
    fixture(db);
    MessageRecorder messages;
    frmDoctorScheduleMaintenance w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    pickDoctor(w, "DOC0001");
    // The question starts with the current user's name, which this test leaves empty, hence the
    // leading comma; answering No keeps the window open with its doctor.
    messages.answer(QMessageBox::No);
    w.cmdClose->click();
    QCOMPARE(messages.last().text,
             QStringLiteral(", Are You Sure You Wish To Close This Interface?"));
    QCOMPARE(messages.last().title, QStringLiteral("Close Interface?"));
    QVERIFY(w.isVisible());
    QCOMPARE(w.txtDoctorID->text(), QStringLiteral("DOC0001"));
    messages.answer(QMessageBox::Yes);
    w.cmdClose->click();
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(tst_frmDoctorScheduleMaintenance)
#include "tst_frmDoctorScheduleMaintenance.moc"
