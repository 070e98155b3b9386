#pragma once

#include "Database.h"
#include "Schema.h"

#include <QString>
#include <optional>

// The prefix and n written as four digits with leading zeros; nothing when n is out of 1..9999.
std::optional<QString> generateNextID(const QString &prefix, int n);

// The highest number stored under the table's prefix (0 for none), rows brought in from
// elsewhere included.
int highestIdNumber(const Database &db, const TableDef &table);

// The highest number ever saved under the table's prefix, deleted rows included (0 for none).
// The database raises it itself: a trigger on the table does so in the very statement that
// inserts the row (or changes its identifier), so it commits or rolls back with the row and the
// save path calls nothing for it.
int highestIdNumberSaved(const Database &db, const TableDef &table);

struct NextId
{
    QString id;
    int number = 0;
};
// The next identifier of the table: one more than the larger of the two numbers above, so an
// identifier never repeats after a delete; asking again before a save gives the same one.
// Nothing when its prefix has no room left (9,999 used).
std::optional<NextId> nextIdentifier(const Database &db, const TableDef &table);
