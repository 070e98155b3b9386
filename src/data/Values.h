#pragma once

#include "Schema.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

// The one place where values cross between the windows' text and the database's storage:
// dates and times are stored in ISO 8601 and shown in the system locale's short-date and
// long-time text; digit text bound for a number column is stored as a number.

QString displayDateFormat(); // the locale's short date, always with a four-digit year
QString displayTimeFormat(); // the locale's long time, without a time-zone suffix

QString dateText(const QDate &date); // as windows show a date
QString timeText(const QTime &time); // as windows show a time

// Reads what a window shows (display text or ISO) as a date or time; invalid when it is neither.
QDate parseDateText(const QString &text);
QTime parseTimeText(const QString &text);

// Storage text to window text (a figure with the locale's decimal separator).
QString toDisplay(ColumnKind kind, const QString &stored);

// A window value (text, date, time, bool, number, or null) to the value bound for the column.
QVariant toStorage(ColumnKind kind, const QVariant &value);

// "1 0" is 10, blanks only are 0, the locale's decimal separator reads as "."; text that is not a
// plain number is returned unchanged. A number
// the database would not give back digit for digit is refused with a DbError naming it.
QVariant numberFromText(const QString &text);

// Whether a plain decimal ("-12.5") reads back from a number column as it was written. A whole
// number is stored as an integer, so any that fits 64 bits does; one with a fraction is stored
// in binary floating point and read back with 15 significant digits, and below 0.0001 in an
// exponent form no box reads: it must have at most 15 significant digits and be 0.0001 or more.
bool storesExactly(const QString &decimal);
// The refusal of such a figure, naming it ("Unit Price").
QString notStoredExactlyText(const QString &figure);

// How a box's figure stands against what the database stores exactly and a bill can add. A bill
// adds a day's rate times the days of a stay and every treatment of an admission, then its tax,
// so a single figure stays below a thousand million: thousands of them still fit the money range.
// Empty text and "-" (the mark for none) fit; the compulsory check sees to an empty box.
enum class FigureFit { Fits, NotAFigure, TooLarge, Inexact };
FigureFit figureFit(const QString &text);
// Whether a box holds a figure at all ("-" reads as 0), also one too large or too fine to keep
// or compute with: such a figure is refused by its own name, never taken for a box left empty.
bool isFigure(const QString &text);

// Hour, minute and second joined by ":" without leading zeros (9:5:0).
QString hmsText(const QTime &time);
