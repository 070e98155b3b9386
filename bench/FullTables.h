// A database file as full as the program lets it be: every table that has identifiers at 9,999
// rows, the most a prefix numbers. The benchmarks of the open and of the start read it.
#pragma once

#include "data/Database.h"
#include "data/Schema.h"

#include <QStringList>
#include <QVariant>

namespace full {
constexpr int Rows = 9999;

inline QVariant valueFor(const TableDef &table, const ColumnDef &column, int i)
{
    if (QLatin1StringView(column.name) == table.identifierColumn())
        return QStringLiteral("%1%2")
            .arg(QLatin1StringView(table.prefix))
            .arg(i, 4, 10, QChar('0'));
    switch (column.kind) {
    case ColumnKind::Number:
    case ColumnKind::YesNo:
        return i % 2 ? i : 0;
    case ColumnKind::Date:
        return QStringLiteral("2024-03-05");
    case ColumnKind::Time:
        return QStringLiteral("09:30:00");
    case ColumnKind::DateTime:
        return QStringLiteral("2024-03-05 09:30:00");
    default:
        return QStringLiteral("%1 %2").arg(QLatin1StringView(column.name)).arg(i);
    }
}

inline void fillEveryPrefixedTable(Database &db)
{
    db.exec("PRAGMA foreign_keys=OFF");
    Transaction t(db);
    for (const TableDef &table : schemaTables()) {
        if (!table.prefix)
            continue;
        QStringList names, marks;
        QList<const ColumnDef *> written;
        for (const ColumnDef &c : table.columns)
            if (!c.databaseSupplied) {
                names << QStringLiteral("\"%1\"").arg(QLatin1StringView(c.name));
                marks << QStringLiteral("?");
                written << &c;
            }
        Statement insert(db,
                         QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                             .arg(QLatin1StringView(table.name), names.join(','), marks.join(',')));
        // The rows the new file holds already (the first account) keep their numbers.
        Statement count(
            db, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1StringView(table.name)));
        const int held = count.step() ? int(count.int64(0)) : 0;
        for (int i = held + 1; i <= Rows; ++i) {
            insert.reset();
            for (int c = 0; c < written.size(); ++c)
                insert.bind(c + 1, valueFor(table, *written[c], i));
            insert.run();
        }
    }
    t.commit();
}
} // namespace full
