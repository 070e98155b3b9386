/*
 * Inserts a row under its table's next identifier. The identifier is chosen and the row inserted
 * within one transaction, committed only after the insert returns. The column-value overload
 * builds a parameterised INSERT from the schema and passes it to the callback overload, which
 * supplies the identifier as the first bound value.
 */
#include "NextIdInsert.h"

#include "Values.h"

std::optional<NextId> insertWithNextId(Database &db, const TableDef &table,
                                       const std::function<void(const QString &id)> &insert)
{
    Transaction tx(db);
    const std::optional<NextId> next = nextIdentifier(db, table);
    // With no next identifier, nothing is inserted and the transaction is left without commit.
    if (!next)
        return std::nullopt;
    insert(next->id);
    tx.commit();
    return next;
}

std::optional<SavedRow> insertWithNextId(Database &db, const char *table,
                                         const ColumnValues &values)
{
    const TableDef &def = tableDef(QLatin1StringView(table));
    // Column names come from the schema, never from input; every value is bound.
    QStringList names{QLatin1Char('"') + def.identifierColumn() + QLatin1Char('"')};
    // Placeholder for the identifier, which is only known inside the transaction.
    QVariantList bound{QVariant()};
    for (const auto &[column, value] : values) {
        const int col = def.columnIndex(QLatin1StringView(column));
        // An unknown column throws before any transaction starts.
        if (col < 0)
            throw DbError(QStringLiteral("Unknown column %1 of %2")
                              .arg(QLatin1StringView(column), QLatin1StringView(table)));
        names << QLatin1Char('"') + QLatin1StringView(column) + QLatin1Char('"');
        bound << toStorage(def.columns[size_t(col)].kind, value);
    }
    const QString sql =
        QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
            .arg(QLatin1StringView(table), names.join(QLatin1Char(',')),
                 QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    qint64 rowId = -1;
    const auto next = insertWithNextId(db, def, [&](const QString &id) {
        bound[0] = id;
        Statement st(db, sql);
        for (int i = 0; i < bound.size(); ++i)
            st.bind(i + 1, bound[i]);
        st.run();
        // Read right after this statement runs, before anything else inserts on the connection.
        rowId = db.lastInsertRowId();
    });
    if (!next)
        return std::nullopt;
    return SavedRow{next->id, rowId};
}
