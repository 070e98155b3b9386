/*
 * Writes under the next identifier and throws the refusal when none is left.
 */
#include "StoreBillRow.h"

#include "common/WriteRefused.h"

SavedRow storeBillRow(Database &db, const char *table, const BillRow &row)
{
    if (const std::optional<SavedRow> saved = insertWithNextId(db, table, row))
        return *saved;
    throw noMoreRecordNumbers();
}
