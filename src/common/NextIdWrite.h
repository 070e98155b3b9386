#pragma once

#include "data/NextIdInsert.h"

// A new row written under its table's next identifier, inside the caller's transaction; refused
// (WriteRefused, "No More Records!") when the prefix has no identifier left.
NextId writeUnderNextId(Database &db, const TableDef &table,
                        const std::function<void(const QString &id)> &insert);
SavedRow writeUnderNextId(Database &db, const char *table, const ColumnValues &values);
