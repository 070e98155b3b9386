// Saving a channeling appointment with 100,000 appointments stored.
#include "channeling/Booking.h"
#include "channeling/frmChannelingAppointments.h"
#include "common/Messages.h"
#include "data/Clock.h"
#include "data/Connection.h"
#include "data/DatabaseCreation.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int Doctors = 100;
constexpr int PerDoctor = 1000; // 100 Mondays of 10 bookings each
const QDate firstMonday(2027, 1, 4);

Appointment appointment(int doctor, QDate date)
{
    Appointment a;
    a.doctorId = QStringLiteral("DOC%1").arg(doctor, 4, 10, QLatin1Char('0'));
    a.chosenDate = date;
    a.specialization = QStringLiteral("Cardiology");
    a.channelingCharges = QStringLiteral("1500");
    a.appointmentDuration = QStringLiteral("10");
    a.chosenDay = QStringLiteral("Monday");
    a.startTime = QTime(0, 0);
    a.endTime = QTime(23, 59, 59);
    a.firstName = QStringLiteral("Kamal");
    a.lastName = QStringLiteral("Silva");
    a.contactNo = QStringLiteral("0771234567");
    a.todaysDate = firstMonday;
    return a;
}

void fill()
{
    auto db = currentConnection();
    Transaction t(*db);
    for (int d = 1; d <= Doctors; ++d)
        for (int i = 0; i < PerDoctor; ++i) {
            Appointment a = appointment(d, firstMonday.addDays(7 * (i / 10)));
            a.tokenNo = i % 10 + 1;
            a.appointmentStartTime = QTime(0, 0).addSecs(600 * (i % 10));
            a.appointmentEndTime = a.appointmentStartTime.addSecs(600);
            insertAppointment(*db, a);
        }
    t.commit();
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// The physical limit: one row written and committed with full sync, nothing read.
void BM_BaselineInsertAndCommit(benchmark::State &state)
{
    auto db = currentConnection();
    static int n = 0; // the benchmark runs this more than once
    for (auto _ : state) {
        Transaction t(*db);
        Appointment a = appointment(Doctors + 1, firstMonday);
        a.tokenNo = ++n;
        insertAppointment(*db, a);
        t.commit();
    }
}
BENCHMARK(BM_BaselineInsertAndCommit)->Unit(benchmark::kMillisecond);

// Token and slot worked out again from the date's bookings, and the row stored, in one
// transaction.
void BM_BookAppointment(benchmark::State &state)
{
    auto db = currentConnection();
    static QDate date = firstMonday; // kept across the benchmark's runs: every run books
    static int booked = 10;
    for (auto _ : state) {
        if (++booked > 140) { // the day is full: the next Monday
            date = date.addDays(7);
            booked = 11;
        }
        benchmark::DoNotOptimize(bookAppointment(*db, appointment(2, date)).key);
    }
}
BENCHMARK(BM_BookAppointment)->Unit(benchmark::kMillisecond);

// The window's Save as the user presses it: the booking, then the grid of the doctor's
// appointments (about 1,000 rows) read again.
void BM_SaveInWindow(benchmark::State &state)
{
    frmChannelingAppointments w;
    w.applyDoctor(QStringLiteral("DOC0003"), QStringLiteral("Cardiology"), QStringLiteral("1500"),
                  QStringLiteral("10"));
    w.applyDay(QStringLiteral("Monday"), QTime(0, 0), QTime(23, 59, 59));
    w.txtFirstName->setText(QStringLiteral("Kamal"));
    w.txtLastName->setText(QStringLiteral("Silva"));
    w.txtContactNo->setText(QStringLiteral("0771234567"));
    static QDate date = firstMonday; // kept across the benchmark's runs: every run books
    static int booked = 10;
    for (auto _ : state) {
        state.PauseTiming();
        if (++booked > 140) {
            date = date.addDays(7);
            booked = 11;
        }
        w.dtpChosenDate->setDate(date);
        w.dateChosen();
        state.ResumeTiming();
        w.save();
    }
}
BENCHMARK(BM_SaveInWindow)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setMessageHandler([](const QString &, const QString &, QMessageBox::Icon,
                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) {
        return buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok;
    });
    pinClock(QDateTime(firstMonday, QTime(8, 0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kvr.mdb"));
    createDatabase(path, QStringLiteral("admin"), QStringLiteral("bench-only"));
    setDatabasePath(path);
    openConnection();
    fill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
