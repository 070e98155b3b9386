/*
 * Refuses a birth date after today or equal to the placeholder.
 */
#include "BirthDate.h"

QDate placeholderBirthDate()
{
    return QDate(2008, 4, 14);
}

bool birthDateRefused(const QDate &date, const QDate &today)
{
    return date > today || date == placeholderBirthDate();
}
