// Saving a channeling appointment with 100,000 appointments stored, the booking alone and the
// window's Save, each against the bare INSERT of the same row taken in turn with it.
#include "WriteTurns.h"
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
}

qint64 lastAppointment()
{
    Statement st(*currentConnection(),
                 QStringLiteral("SELECT MAX(rowid) FROM Channeling_Appointments"));
    return st.step() ? st.int64(0) : 0;
}

// The bare INSERT of one appointment in a transaction of its own, to another doctor, whose
// tokens never run out; true when it stored its row.
bool bareBooking(turns::WriteTimes &times)
{
    static int token = 0; // kept across the benchmark's runs: every token is new
    Appointment a = appointment(Doctors + 1, firstMonday);
    a.tokenNo = ++token;
    auto db = currentConnection();
    times.start();
    Transaction t(*db);
    const qint64 key = insertAppointment(*db, a);
    t.commit();
    times.stop();
    return key > 0;
}

// The next free booking of a doctor's Mondays, kept across the benchmark's runs so every run
// books: a day whose slots are all taken moves on to the next Monday.
QDate nextBookingDate(QDate &date, int &booked)
{
    if (++booked > 140) {
        date = date.addDays(7);
        booked = 11;
    }
    return date;
}

// Token and slot worked out again from the date's bookings, and the row stored, in one
// transaction.
void BM_BookAppointment(benchmark::State &state)
{
    auto db = currentConnection();
    static QDate date = firstMonday;
    static int booked = 10;
    turns::WriteTimes booking, bare;
    turns::loopInTurns(
        state,
        [&] {
            const Appointment a = appointment(2, nextBookingDate(date, booked));
            booking.start();
            const Booking b = bookAppointment(*db, a);
            booking.stop();
            return b.key > 0;
        },
        [&] { return bareBooking(bare); }, "an appointment was not booked");
    booking.report(state, QStringLiteral("booking"), "booking_");
    bare.report(state, QStringLiteral("booking bare"), "bare_");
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
    static QDate date = firstMonday;
    static int booked = 10;
    turns::WriteTimes window, bare;
    turns::loopInTurns(
        state,
        [&] {
            w.dtpChosenDate->setDate(nextBookingDate(date, booked));
            w.dateChosen();
            const qint64 before = lastAppointment();
            window.start();
            w.save();
            window.stop();
            return lastAppointment() > before;
        },
        [&] { return bareBooking(bare); }, "an appointment was not saved");
    window.report(state, QStringLiteral("window"), "window_");
    bare.report(state, QStringLiteral("window bare"), "bare_");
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
    turns::printHeading("A booking");
    turns::printRatio("the booking alone:", QStringLiteral("booking"),
                      QStringLiteral("booking bare"));
    turns::printRatio("the window's Save:", QStringLiteral("window"),
                      QStringLiteral("window bare"));
    return 0;
}
