/*
 * A pinned QDateTime, invalid until pinClock sets a valid one, stands in for the system clock for
 * date and time alike.
 */
#include "Clock.h"

namespace {
QDateTime &pinned()
{
    static QDateTime at;
    return at;
}
} // namespace

QDateTime currentDateTime()
{
    return pinned().isValid() ? pinned() : QDateTime::currentDateTime();
}

QDate currentDate()
{
    return currentDateTime().date();
}

QTime currentTime()
{
    return currentDateTime().time();
}

void pinClock(const QDateTime &at)
{
    pinned() = at;
}
