#pragma once

#include <QDate>

// The placeholder date an empty birth-date picker holds, and the rule that refuses it: a date of
// birth is never the placeholder and never after today.
QDate placeholderBirthDate();
bool birthDateRefused(const QDate &date, const QDate &today);
