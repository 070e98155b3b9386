#pragma once

#include "Database.h"
#include "Schema.h"

#include <QString>
#include <optional>

// The prefix and n written as four digits with leading zeros; nothing when n is out of 1..9999.
std::optional<QString> generateNextID(const QString &prefix, int n);

// The highest number stored under the table's prefix (0 for none). The next identifier continues
// after it, so an identifier never repeats after a delete.
int highestIdNumber(const Database &db, const TableDef &table);

struct NextId
{
    QString id;
    int number = 0;
};
// The next identifier of the table, or nothing when its prefix has no room left (9,999 used).
std::optional<NextId> nextIdentifier(const Database &db, const TableDef &table);
