#pragma once

#include <QDateTime>

// "Now" and "today" for every window, so tests can pin the clock.
QDateTime currentDateTime();
QDate currentDate();
QTime currentTime();
void pinClock(const QDateTime &at); // an invalid value lets the real clock run again
