/*
 * Decides whether an opened file is this program's database by reading its tables, each table's
 * columns and its triggers, and comparing them with the schema. The checks run in a fixed order
 * and stop at the first difference: missing tables, then for each table its missing columns before
 * its unknown ones, then missing triggers. Each failure is raised as a DbError that names the
 * file.
 */
#include "Database.h"
#include "DatabaseInternal.h"
#include "Schema.h"

#include <sqlite3.h>

namespace {

QString listed(const QStringList &names)
{
    return names.join(QStringLiteral(", "));
}

} // namespace

// A file is this program's database only when it holds every table with exactly the columns of
// the schema and the triggers that keep the identifier numbers; anything else is refused before
// a query can read a missing column in some other way.
void checkSchema(const Database &db, const QStringList &present)
{
    const QString name = db.path();
    // Builds, without throwing, the error that each failed check throws: the file's path followed
    // by the reason.
    const auto foreign = [&name](const QString &what) {
        return DbError(QStringLiteral("The database file \"%1\" is not a database of this program: "
                                      "%2.")
                           .arg(name, what));
    };
    QList<const TableDef *> tables;
    for (const TableDef &t : schemaTables())
        tables << &t;
    // IdentifierNumbers is not among schemaTables, so it is added here to get the same table and
    // column checks.
    tables << &identifierNumbersTable();
    QStringList missing;
    for (const TableDef *t : std::as_const(tables))
        if (!present.contains(QLatin1StringView(t->name)))
            missing << QLatin1StringView(t->name);
    // All missing tables are reported together: one gives "the table X is missing", two give "the
    // tables X, Y are missing".
    if (!missing.isEmpty())
        throw foreign(QStringLiteral("the table%1 %2 %3 missing")
                          .arg(missing.size() > 1 ? "s" : "", listed(missing),
                               missing.size() > 1 ? "are" : "is"));

    // Prepared once and reset for each table; the table name is bound rather than pasted into the
    // SQL.
    Statement columns(db, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    for (const TableDef *t : std::as_const(tables)) {
        columns.reset();
        columns.bindText(1, QString::fromLatin1(t->name));
        QStringList stored;
        while (columns.step())
            stored << columns.text(0);
        // Columns are matched in both directions ignoring letter case, so a column that differs
        // only in case passes.
        QStringList lacking;
        for (const ColumnDef &c : t->columns)
            if (!stored.contains(QLatin1StringView(c.name), Qt::CaseInsensitive))
                lacking << QLatin1StringView(c.name);
        QStringList unknown;
        for (const QString &c : std::as_const(stored))
            if (t->columnIndex(c) < 0)
                unknown << c;
        if (!lacking.isEmpty())
            throw foreign(QStringLiteral("the table %1 lacks the column%2 %3")
                              .arg(QLatin1StringView(t->name), lacking.size() > 1 ? "s" : "",
                                   listed(lacking)));
        if (!unknown.isEmpty())
            throw foreign(QStringLiteral("the table %1 has the column%2 %3, which this program "
                                         "does not know")
                              .arg(QLatin1StringView(t->name), unknown.size() > 1 ? "s" : "",
                                   listed(unknown)));
    }

    // Every trigger in the file is read, and extra ones are allowed. Only the two per prefixed
    // table are required, compared by exact name.
    Statement triggers(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"));
    QStringList presentTriggers;
    while (triggers.step())
        presentTriggers << triggers.text(0);
    QStringList lackingTriggers;
    for (const TableDef &t : schemaTables())
        if (t.prefix)
            for (const bool onUpdate : {false, true})
                if (!presentTriggers.contains(identifierTriggerName(t, onUpdate)))
                    lackingTriggers << identifierTriggerName(t, onUpdate);
    if (!lackingTriggers.isEmpty())
        throw foreign(QStringLiteral("the trigger%1 %2 %3 missing")
                          .arg(lackingTriggers.size() > 1 ? "s" : "", listed(lackingTriggers),
                               lackingTriggers.size() > 1 ? "are" : "is"));
}
