#pragma once

#include "Database.h"
#include "RecordIds.h"
#include "Schema.h"

#include <QList>
#include <QVariant>
#include <functional>
#include <optional>

// A new row's identifier is read and written in one transaction, so that two saves never take
// the same one and a number once saved never comes back.

// Stores a new row of the table under its next identifier: `insert` writes the row with the
// identifier given, inside a transaction (the caller's, when one is open). Nothing is written,
// and nothing comes back, when the prefix has no identifier left.
std::optional<NextId> insertWithNextId(Database &db, const TableDef &table,
                                       const std::function<void(const QString &id)> &insert);

// Column values by name in stored order; the identifier column is not among them.
using ColumnValues = QList<std::pair<const char *, QVariant>>;

// A stored row: its identifier and its key.
struct SavedRow
{
    QString id;
    qint64 rowId = -1;
    bool operator==(const SavedRow &) const = default;
};

// The same for a row given as its values, each bound.
std::optional<SavedRow> insertWithNextId(Database &db, const char *table,
                                         const ColumnValues &values);
