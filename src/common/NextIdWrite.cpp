/*
 * Turns insertWithNextId's empty result into a thrown WriteRefused, so a caller under runGuarded
 * shows "No More Records!" and the new row comes back otherwise.
 */
#include "NextIdWrite.h"

#include "WriteRefused.h"

NextId writeUnderNextId(Database &db, const TableDef &table,
                        const std::function<void(const QString &id)> &insert)
{
    if (const std::optional<NextId> next = insertWithNextId(db, table, insert))
        return *next;
    throw noMoreRecordNumbers();
}

SavedRow writeUnderNextId(Database &db, const char *table, const ColumnValues &values)
{
    if (const std::optional<SavedRow> saved = insertWithNextId(db, table, values))
        return *saved;
    throw noMoreRecordNumbers();
}
