/*
 * Checks the slot rule nextSlot and the weekday rule refuseDate through data tables, then the
 * booking calls bookAppointment and insertAppointment against a temporary database. Each slot row
 * gives stored end times, the day's hours and a duration as text, and expects an outcome, a token
 * and the slot's start and end. The booking tests save the same draft more than once, so each Save
 * has to work the slot out again from the rows already stored for that doctor and date.
 */
#include "TestSupport.h"
#include "channeling/Booking.h"

#include <QtTest>

// The token and slot rule, the weekday rule, and the booking that applies them at Save.
class tst_AppointmentSlot : public QObject
{
    Q_OBJECT
private slots:
    void slotRule_data();
    void slotRule();
    void dateRule_data();
    void dateRule();
    void twoSavesOfOneSlotGetTwoTokens();
    void tableRefusesATokenTwice();
    void fullDayStoresNothing();
};

void tst_AppointmentSlot::slotRule_data()
{
    // The booked column holds stored appointment end times as unpadded hour:minute:second text;
    // the token is one more than their count, and the start is the latest one that parses, or the
    // day start when none does.
    QTest::addColumn<QStringList>("booked");
    QTest::addColumn<QTime>("dayStart");
    QTest::addColumn<QTime>("dayEnd");
    QTest::addColumn<QString>("duration");
    // Outcome and token are plain ints so the table can hold the NextSlot values and the check can
    // compare them with a cast.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("token");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    const QTime nine(9, 0), noon(12, 0);
    const int offered = NextSlot::Offered, full = NextSlot::DayFull,
              noDuration = NextSlot::NoDuration;
    QTest::newRow("first slot, 15 minutes")
        << QStringList() << nine << noon << "15" << offered << 1 << nine << QTime(9, 15);
    // Worked case: ends 9:20 and 9:40 give token 3 and a start of 9:40, and 20 minutes more gives
    // 10:00.
    QTest::newRow("20 minutes after two") << QStringList{"9:20:0", "9:40:0"} << nine << noon << "20"
                                          << offered << 3 << QTime(9, 40) << QTime(10, 0);
    QTest::newRow("30 minutes from 9:45 run past the hour")
        << QStringList() << QTime(9, 45) << noon << "30" << offered << 1 << QTime(9, 45)
        << QTime(10, 15);
    QTest::newRow("45 minutes: the second slot lasts 45 too")
        << QStringList{"9:45:0"} << nine << noon << "45" << offered << 2 << QTime(9, 45)
        << QTime(10, 30);
    // An end equal to the day's end is still offered: 11:00 plus 60 minutes reaches noon exactly.
    QTest::newRow("60 minutes, last slot ends on the day's end")
        << QStringList{"10:0:0", "11:0:0"} << nine << noon << "60" << offered << 3 << QTime(11, 0)
        << noon;
    // A full day still reports the token the next booking would have had, here 4, with null times.
    QTest::newRow("60 minutes, day full") << QStringList{"10:0:0", "11:0:0", "12:0:0"} << nine
                                          << noon << "60" << full << 4 << QTime() << QTime();
    // 11:45 plus 15 gives 12:00, past an 11:50 end, so the day is full although 5 minutes remain.
    QTest::newRow("15 minutes would pass an end of 11:50")
        << QStringList{"11:45:0"} << nine << QTime(11, 50) << "15" << full << 2 << QTime()
        << QTime();
    QTest::newRow("first slot longer than the day")
        << QStringList() << nine << QTime(9, 30) << "45" << full << 1 << QTime() << QTime();
    // 23:30 plus 45 minutes wraps to 0:15; the rule must treat that as past the end, not as an
    // early time.
    QTest::newRow("slot would pass midnight")
        << QStringList{"23:30:0"} << QTime(22, 0) << QTime(23, 59, 59) << "45" << full << 2
        << QTime() << QTime();
    QTest::newRow("end before start: no slot")
        << QStringList() << QTime(14, 0) << QTime(13, 0) << "10" << full << 1 << QTime() << QTime();
    QTest::newRow("latest booking, not the last stored, sets the start")
        << QStringList{"10:0:0", "9:30:0"} << nine << noon << "30" << offered << 3 << QTime(10, 0)
        << QTime(10, 30);
    // "nonsense" cannot be read as a time, so the start falls back to the day start while the
    // token still counts it.
    QTest::newRow("an unreadable stored end still counts for the token")
        << QStringList{"nonsense"} << nine << noon << "20" << offered << 2 << nine << QTime(9, 20);
    QTest::newRow("seconds of the day start are kept")
        << QStringList() << QTime(12, 59, 56) << QTime(14, 0) << "10" << offered << 1
        << QTime(12, 59, 56) << QTime(13, 9, 56);
    // An empty, dash or zero duration gives NoDuration with null times, yet the token is still
    // counted: 1 with no bookings, 2 with one.
    QTest::newRow("empty duration refused")
        << QStringList() << nine << noon << "" << noDuration << 1 << QTime() << QTime();
    QTest::newRow("dash duration refused")
        << QStringList() << nine << noon << "-" << noDuration << 1 << QTime() << QTime();
    QTest::newRow("zero duration refused")
        << QStringList{"9:0:0"} << nine << noon << "0" << noDuration << 2 << QTime() << QTime();
}

void tst_AppointmentSlot::slotRule()
{
    QFETCH(QStringList, booked);
    QFETCH(QTime, dayStart);
    QFETCH(QTime, dayEnd);
    QFETCH(QString, duration);
    QFETCH(int, outcome);
    QFETCH(int, token);
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    const NextSlot slot = nextSlot(booked, dayStart, dayEnd, duration);
    QCOMPARE(int(slot.outcome), outcome);
    QCOMPARE(slot.token, token);
    QCOMPARE(slot.start, start);
    QCOMPARE(slot.end, end);
}

void tst_AppointmentSlot::dateRule_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("refusal");
    // 14 December 2026 is a Monday.
    QTest::newRow("today, its weekday")
        << QDate(2026, 12, 14) << "Monday" << int(DateRefusal::None);
    QTest::newRow("a later Thursday")
        << QDate(2026, 12, 24) << "Thursday" << int(DateRefusal::None);
    QTest::newRow("Wednesday under Monday")
        << QDate(2026, 12, 16) << "Monday" << int(DateRefusal::OtherWeekday);
    QTest::newRow("a past Monday")
        << QDate(2026, 12, 7) << "Monday" << int(DateRefusal::BeforeToday);
    QTest::newRow("no day chosen") << QDate(2026, 12, 14) << "" << int(DateRefusal::OtherWeekday);
}

void tst_AppointmentSlot::dateRule()
{
    QFETCH(QDate, date);
    QFETCH(QString, day);
    QFETCH(int, refusal);
    // Today is passed as refuseDate's third argument, so the rule is checked against a fixed day
    // rather than the clock.
    QCOMPARE(int(refuseDate(date, day, QDate(2026, 12, 14))), refusal);
}

namespace {

// Builds a booking with what the form would fill, leaving token and slot times unset; its
// 30-minute duration against Monday hours of 9:00 to 10:00 leaves room for exactly two slots,
// which the save tests rely on.
Appointment draft(const QString &doctor, QDate date)
{
    Appointment a;
    a.doctorId = doctor;
    a.chosenDate = date;
    a.specialization = QStringLiteral("Cardiology");
    a.channelingCharges = QStringLiteral("1500");
    a.appointmentDuration = QStringLiteral("30");
    a.chosenDay = QStringLiteral("Monday");
    a.startTime = QTime(9, 0);
    a.endTime = QTime(10, 0);
    a.firstName = QStringLiteral("Nimal");
    a.lastName = QStringLiteral("Silva");
    a.contactNo = QStringLiteral("0771234567");
    a.todaysDate = QDate(2026, 12, 14);
    return a;
}

} // namespace

void tst_AppointmentSlot::twoSavesOfOneSlotGetTwoTokens()
{
    TempDatabase db;
    Database &conn = *currentConnection();
    const QDate monday(2026, 12, 21);
    // Another doctor's and another date's bookings do not count.
    bookAppointment(conn, draft(QStringLiteral("DOC0002"), monday));
    bookAppointment(conn, draft(QStringLiteral("DOC0001"), monday.addDays(7)));
    // Only the two DOC0001 bookings on the first Monday share a day, so they take tokens 1 and 2.
    const Booking first = bookAppointment(conn, draft(QStringLiteral("DOC0001"), monday));
    const Booking second = bookAppointment(conn, draft(QStringLiteral("DOC0001"), monday));
    // Keys grow with each insert; the last check shows a key is the stored row's rowid.
    QVERIFY(first.key > 0 && second.key > first.key);
    const auto rows = db.rows(
        QStringLiteral("SELECT TokenNo, AppointmentStartTime, AppointmentEndTime, ChosenDate, "
                       "StartTime, EndTime, TodaysDate FROM Channeling_Appointments "
                       "WHERE DoctorID = 'DOC0001' AND ChosenDate = '2026-12-21' ORDER BY rowid"));
    QCOMPARE(rows.size(), 2);
    // Slot times are stored unpadded while the doctor's hours use padded times and the dates ISO
    // form; the row check pins both formats.
    QCOMPARE(rows[0], (QVariantList{1, "9:0:0", "9:30:0", "2026-12-21", "09:00:00", "10:00:00",
                                    "2026-12-14"}));
    QCOMPARE(rows[1].mid(0, 3), (QVariantList{2, "9:30:0", "10:0:0"}));
    QCOMPARE(db.scalar(QStringLiteral("SELECT rowid FROM Channeling_Appointments WHERE TokenNo = 2 "
                                      "AND DoctorID = 'DOC0001'")),
             QVariant(second.key));
}

void tst_AppointmentSlot::tableRefusesATokenTwice()
{
    TempDatabase db;
    Appointment a = draft(QStringLiteral("DOC0001"), QDate(2026, 12, 21));
    // insertAppointment is handed the token directly instead of working out a slot.
    a.tokenNo = 1;
    insertAppointment(*currentConnection(), a);
    // Repeating doctor, date and token must throw DbError; changing only the doctor is then
    // accepted, so the refusal depends on the doctor as well as the token.
    QVERIFY_THROWS_EXCEPTION(DbError, insertAppointment(*currentConnection(), a));
    a.doctorId = QStringLiteral("DOC0002");
    insertAppointment(*currentConnection(), a);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Channeling_Appointments")),
             QVariant(2));
}

void tst_AppointmentSlot::fullDayStoresNothing()
{
    TempDatabase db;
    const QDate monday(2026, 12, 21);
    Appointment a = draft(QStringLiteral("DOC0001"), monday);
    // The same appointment is saved three times: a 30-minute duration in a one-hour day gives two
    // offered slots and a full third.
    QCOMPARE(int(bookAppointment(*currentConnection(), a).slot.outcome), int(NextSlot::Offered));
    QCOMPARE(int(bookAppointment(*currentConnection(), a).slot.outcome), int(NextSlot::Offered));
    const Booking third = bookAppointment(*currentConnection(), a);
    QCOMPARE(int(third.slot.outcome), int(NextSlot::DayFull));
    // A refused booking returns key -1 and stores no row.
    QCOMPARE(third.key, qint64(-1));
    // Clearing the duration gives NoDuration, also without a row, so the count stays at the two
    // successful saves.
    a.appointmentDuration = QString();
    QCOMPARE(int(bookAppointment(*currentConnection(), a).slot.outcome), int(NextSlot::NoDuration));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Channeling_Appointments")),
             QVariant(2));
}

QTEST_GUILESS_MAIN(tst_AppointmentSlot)
#include "tst_AppointmentSlot.moc"
