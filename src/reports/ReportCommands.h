#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The named commands every report, invoice and receipt reads its rows through, over a read-only
// connection of their own to the program's database. A layout binds to one command by name and
// to its result columns by name.

enum class ParameterKind {
    Date, // a calendar day: ISO or the locale's date text; anything else is refused
    Text  // compared with the column under the database's case-insensitive comparison
};

struct ReportCommand
{
    const char *name;
    const char *sql; // every value is a bound "?"; rows always come in a defined order
    std::vector<ParameterKind> parameters;
};

const std::vector<ReportCommand> &reportCommands(); // in their stored order
const ReportCommand *findReportCommand(const QString &name);

// The rows of a command, read whole: each value already in the text a report prints (dates and
// times in the locale's form, yes/no as True/False, null as nothing).
struct ReportResult
{
    QStringList columns;
    QList<QStringList> rows;

    int column(const QString &name) const { return m_index.value(name, -1); }
    void indexColumns();

private:
    QHash<QString, int> m_index;
};

// Runs a command with its parameters in order, on a read-only connection to the program's
// database file that never creates it. Throws DbError with the description a caller shows: the
// file missing or unreadable, a parameter missing, a date parameter that is not a date.
ReportResult runReportCommand(const QString &name, const QStringList &parameters = {});

// The result column names of a command, without running it.
QStringList reportCommandColumns(const QString &name);
