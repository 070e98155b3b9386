/*
 * Works out the next appointment slot of a day and checks whether a date may be booked. Times are
 * counted in whole seconds of the day.
 */
#include "AppointmentSlot.h"

#include "data/WeeklyHours.h"

namespace {

// Milliseconds are dropped, so 09:30:00.750 counts as 34200 seconds.
int secondsOf(QTime t)
{
    return t.msecsSinceStartOfDay() / 1000;
}

} // namespace

int durationMinutes(const QString &duration)
{
    const QString text = duration.trimmed();
    qsizetype digits = 0;
    // Only up to four leading digits are read. For example, "30 mins" gives 30, "12345" gives
    // 1234, and a text with no leading digit gives 0.
    while (digits < text.size() && digits < 4 && text[digits].isDigit())
        ++digits;
    return text.left(digits).toInt();
}

NextSlot nextSlot(const QStringList &bookedEnds, QTime dayStart, QTime dayEnd,
                  const QString &duration)
{
    NextSlot slot;
    // The token is the booking count plus one, and it is set even when no slot is offered.
    slot.token = int(bookedEnds.size()) + 1;
    const int minutes = durationMinutes(duration);
    // With no minutes, the outcome stays at its default, NoDuration.
    if (minutes <= 0)
        return slot;
    // Counting in seconds of the day keeps a slot that would pass midnight from wrapping round.
    int start = secondsOf(dayStart);
    // Stored end times that do not parse are skipped, and the latest valid one moves the start.
    for (const QString &stored : bookedEnds) {
        const QTime end = timeFromStoredText(stored);
        if (end.isValid())
            start = std::max(start, secondsOf(end));
    }
    const int end = start + minutes * 60;
    // Example: the day runs 09:00 to 10:00, the bookings end at 09:30 and the length is "15 min".
    // The slot then runs from 09:30 to 09:45. A slot that ends exactly at dayEnd is still offered.
    if (end > secondsOf(dayEnd)) {
        slot.outcome = NextSlot::DayFull;
        return slot;
    }
    slot.outcome = NextSlot::Offered;
    slot.start = QTime::fromMSecsSinceStartOfDay(start * 1000);
    slot.end = QTime::fromMSecsSinceStartOfDay(end * 1000);
    return slot;
}

DateRefusal refuseDate(QDate date, const QString &chosenDay, QDate today)
{
    if (date < today)
        return DateRefusal::BeforeToday;
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so subtracting one indexes weekdayNames
    // from 0.
    if (chosenDay != QLatin1String(weekdayNames[size_t(date.dayOfWeek() - 1)]))
        return DateRefusal::OtherWeekday;
    return DateRefusal::None;
}
