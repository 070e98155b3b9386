#pragma once

#include <QDate>
#include <QStringList>
#include <QTime>

// The next appointment of a doctor's date, from what is already booked on that date.
struct NextSlot
{
    enum Outcome {
        Offered,    // token, start and end hold the next appointment
        DayFull,    // the next slot would end after the day's end time
        NoDuration, // the doctor's appointment length holds no number of minutes
    };
    Outcome outcome = NoDuration;
    int token = 0;
    QTime start;
    QTime end;
};

// Tokens number a date's bookings 1, 2, 3...; each slot lasts the appointment length and starts
// where the latest booked slot ends (the day's start time for the first). bookedEnds holds the
// stored end times of the date's bookings; duration is the length's text as the doctor's record
// keeps it.
NextSlot nextSlot(const QStringList &bookedEnds, QTime dayStart, QTime dayEnd,
                  const QString &duration);

// The minutes an appointment length's text begins with; 0 when it begins with no number.
int durationMinutes(const QString &duration);

// Why a date cannot be booked under a chosen weekday.
enum class DateRefusal { None, BeforeToday, OtherWeekday };
DateRefusal refuseDate(QDate date, const QString &chosenDay, QDate today);
