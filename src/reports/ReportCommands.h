#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

// The named commands every report, invoice and receipt reads its rows through, on the program's
// connection and only ever reading. A layout binds to one command by name and to its result
// columns by name.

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

// The rows of a command, one at a time, each value already in the text a report prints (dates
// and times in the locale's form, yes/no as True/False, null as nothing).
class ReportRows
{
public:
    virtual ~ReportRows() = default;
    virtual const QStringList &columns() const = 0;
    virtual int column(const QString &name) const = 0; // -1 when the result has no such column
    virtual qsizetype count() = 0;                     // every row, known before the first is read
    virtual const QStringList *next() = 0; // nullptr after the last; valid until the next
};

// The rows of a command, read whole.
struct ReportResult
{
    QStringList columns;
    QList<QStringList> rows;

    int column(const QString &name) const { return m_index.value(name, -1); }
    void indexColumns();

private:
    QHash<QString, int> m_index;
};

// A result read whole, read again from its first row.
class ResultRows : public ReportRows
{
public:
    explicit ResultRows(const ReportResult &result) : m_result(result) {}
    const QStringList &columns() const override { return m_result.columns; }
    int column(const QString &name) const override { return m_result.column(name); }
    qsizetype count() override { return m_result.rows.size(); }
    const QStringList *next() override
    {
        return m_next < m_result.rows.size() ? &m_result.rows[m_next++] : nullptr;
    }

private:
    const ReportResult &m_result;
    qsizetype m_next = 0;
};

// Rows read once and held compactly, then read again from any row: what a preview keeps to lay
// out the page in view, and prints. Values are kept as UTF-8 text, each after its length, in
// blocks of rows compressed as they fill; only the block being read is kept open.
class HeldRows : public ReportRows
{
public:
    explicit HeldRows(ReportRows &source);
    const QStringList &columns() const override { return m_columns; }
    int column(const QString &name) const override { return m_index.value(name, -1); }
    qsizetype count() override { return m_count; }
    const QStringList *next() override;
    void seek(qsizetype row) { m_next = std::clamp<qsizetype>(row, 0, m_count); }

private:
    struct Block
    {
        qsizetype firstRow;
        QByteArray packed;
    };
    void store(QByteArray &rows, qsizetype firstRow);
    void open(qsizetype row);

    QStringList m_columns;
    QHash<QString, int> m_index;
    std::vector<Block> m_blocks;
    qsizetype m_count = 0;
    qsizetype m_next = 0;
    // The block being read, unpacked, and the row its reading stands at.
    qsizetype m_openBlock = -1;
    QByteArray m_open;
    qsizetype m_openRow = 0;
    qsizetype m_at = 0;
    QStringList m_row;
};

// Runs a command with its parameters in order and steps through its rows, holding one at a time.
// It reads through the program's connection inside a read transaction (a savepoint when a
// transaction is already open), so the count and every row come from one state of the file;
// the transaction ends with the query, and no write may begin on the connection while it
// lives: keep one for the length of one report. Throws DbError with the description a caller
// shows: the file missing or unreadable, a parameter missing, a date parameter that is not a date.
class ReportQuery : public ReportRows
{
public:
    explicit ReportQuery(const QString &name, const QStringList &parameters = {});
    ~ReportQuery() override;
    ReportQuery(const ReportQuery &) = delete;
    ReportQuery &operator=(const ReportQuery &) = delete;

    const QStringList &columns() const override;
    int column(const QString &name) const override;
    qsizetype count() override;
    const QStringList *next() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Every row of a command at once, as ReportQuery reads them.
ReportResult runReportCommand(const QString &name, const QStringList &parameters = {});

// The result column names of a command, without running it.
QStringList reportCommandColumns(const QString &name);
