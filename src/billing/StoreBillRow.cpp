#include "StoreBillRow.h"

#include "common/WriteRefused.h"

SavedRow storeBillRow(Database &db, const char *table, const BillRow &row)
{
    if (const std::optional<SavedRow> saved = insertWithNextId(db, table, row))
        return *saved;
    throw WriteRefused(QStringLiteral("Error! Nothing More Can Be Saved Here: Every Number Of Its "
                                      "Identifiers Is In Use!"),
                       QStringLiteral("Identifiers Used Up!"));
}
