#pragma once

#include "Recordset.h"

#include <QTime>
#include <array>
#include <optional>
#include <vector>

// The two tables of weekly hours keep one row per doctor: the row key, DoctorID, then two
// time-text columns (hour:minute:second without leading zeros) for each weekday.
struct WeeklyHoursTable
{
    const char *table;
    const char *firstSuffix;  // the day's start column: "MondayTimeIn", "MondayStartTime"
    const char *secondSuffix; // the day's end column
    QString firstColumn(int day) const;
    QString secondColumn(int day) const;
};

extern const WeeklyHoursTable visitTimesTable;      // VisitingDoctors_VisitTimes
extern const WeeklyHoursTable channelingHoursTable; // Doctors_Schedules

// Monday to Sunday, the order of the columns.
extern const std::array<const char *, 7> weekdayNames;

// A day's two stored values as they stand; a null QVariant is a Null column.
struct StoredDay
{
    QVariant first;
    QVariant second;
};
using StoredWeek = std::array<StoredDay, 7>;

// A day to write: both times for a ticked day, nothing (Null in both columns) otherwise.
using WrittenWeek = std::array<std::optional<std::pair<QTime, QTime>>, 7>;

// Every row whose DoctorID is exactly the id (case-sensitive; a Null id never matches), in
// table order.
std::vector<StoredWeek> weeksOfDoctor(const Recordset &rs, const WeeklyHoursTable &table,
                                      const QString &doctorId);

// Rereads the rows, then writes the week into the doctor's first row, or adds one row for the
// doctor when there is none. One statement either way, so a week is never half written.
void saveWeekOfDoctor(Recordset &rs, const WeeklyHoursTable &table, const QString &doctorId,
                      const WrittenWeek &week);

// Stored time text read back as a time of day; invalid when it is no time.
QTime timeFromStoredText(const QString &text);

// True when a Doctors_Maintenance row carries the identifier.
bool doctorIsStored(const Database &db, const QString &doctorId);

// Deletes the doctor's current row and every visiting-hours row of the identifier in one
// transaction; nothing is deleted unless both are.
void deleteDoctorWithVisitTimes(Recordset &doctors, const QString &doctorId);
