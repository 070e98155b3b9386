/*
 * Wraps SQLite prepared statements around a per-database cache of prepared ones. A Statement takes
 * one of the same SQL text from the cache or prepares a new one, binds values, steps through rows
 * and reads columns; its destructor hands it back. The cache keeps one statement per text and
 * finalizes the least recently returned one when full. columnKind maps a result column back to the
 * schema's kind.
 */
#include "Database.h"
#include "Schema.h"

#include <algorithm>
#include <sqlite3.h>

sqlite3_stmt *StatementCache::take(const QByteArray &sql)
{
    // A taken statement leaves the cache, so two live Statements of the same text each get their
    // own, and the second one handed back is finalized.
    const auto it = m_kept.constFind(sql);
    if (it == m_kept.cend())
        return nullptr;
    sqlite3_stmt *stmt = it->stmt;
    m_kept.erase(it);
    return stmt;
}

void StatementCache::give(const QByteArray &sql, sqlite3_stmt *stmt)
{
    if (!stmt)
        return;
    // Reset, it holds no read of the file and no value of its last run.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (m_kept.contains(sql)) { // another of the same text is kept already
        sqlite3_finalize(stmt);
        return;
    }
    // Evicts the entry with the smallest stamp, the one handed back longest ago; each give stamps
    // with ++m_clock, so stamps 3, 7 and 9 lose the 3.
    if (m_kept.size() >= Capacity) {
        auto oldest = m_kept.begin();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        sqlite3_finalize(oldest->stmt);
        m_kept.erase(oldest);
    }
    m_kept.insert(sql, {stmt, ++m_clock});
}

void StatementCache::clear()
{
    for (const Kept &k : std::as_const(m_kept))
        sqlite3_finalize(k.stmt);
    m_kept.clear();
}

Statement::Statement(const Database &db, const QString &sql) : Statement(db, sql.toUtf8()) {}

Statement::Statement(const Database &db, const QByteArray &utf8Sql) : m_db(db), m_sql(utf8Sql)
{
    m_stmt = db.statements().take(m_sql);
    if (m_stmt)
        return;
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be reused many times, as the cache
    // does.
    if (sqlite3_prepare_v3(db.handle(), m_sql.constData(), int(m_sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK) {
        // m_stmt is left null, and give() skips a null statement when this Statement is destroyed.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        db.fail(QStringLiteral("The database could not run a query"));
    }
}

Statement::~Statement()
{
    m_db.statements().give(m_sql, m_stmt);
}

// A value SQLite did not take (no such parameter, too big) would run the statement with the
// parameter's old value or none.
void Statement::bound(int rc) const
{
    if (rc != SQLITE_OK)
        m_db.fail(QStringLiteral("The database could not take a value of a query"));
}

void Statement::bindText(int index, QStringView text)
{
    // Most values are short and plain ASCII: those go as they are, without a converted copy.
    constexpr qsizetype Short = 64;
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the stack buffer may end after the call. An
    // ASCII identifier such as "WRD0003" takes this path; a 65-character or accented value is
    // converted to UTF-8.
    if (text.size() <= Short &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        char ascii[Short];
        std::transform(text.begin(), text.end(), ascii, [](QChar c) { return char(c.unicode()); });
        bound(sqlite3_bind_text(m_stmt, index, ascii, int(text.size()), SQLITE_TRANSIENT));
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    bound(sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void Statement::bindNull(int index)
{
    bound(sqlite3_bind_null(m_stmt, index));
}

void Statement::bind(int index, const QVariant &value)
{
    if (value.isNull()) {
        bindNull(index);
        return;
    }
    switch (value.typeId()) {
    // Bool binds as 0 or 1 and every integer type as 64-bit. Any other type, dates included, binds
    // as its toString() text.
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        bound(sqlite3_bind_int64(m_stmt, index, value.toLongLong()));
        break;
    case QMetaType::Double:
        bound(sqlite3_bind_double(m_stmt, index, value.toDouble()));
        break;
    default:
        bindText(index, value.toString());
    }
}

bool Statement::step()
{
    return m_db.step(m_stmt, "The database refused the operation");
}

void Statement::run()
{
    // Steps to the end and discards any rows, so the whole statement takes effect.
    while (step()) {
    }
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

bool Statement::isNull(int col) const
{
    return sqlite3_column_type(m_stmt, col) == SQLITE_NULL;
}

QString Statement::text(int col) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
    // The byte count is read after sqlite3_column_text, so it counts UTF-8 bytes; SQL NULL gives a
    // null QString.
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col)) : QString();
}

qint64 Statement::int64(int col) const
{
    return sqlite3_column_int64(m_stmt, col);
}

double Statement::real(int col) const
{
    return sqlite3_column_double(m_stmt, col);
}

QVariant Statement::value(int col) const
{
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(int64(col));
    case SQLITE_FLOAT:
        return QVariant(real(col));
    default:
        return QVariant(text(col));
    }
}

QString Statement::columnName(int col) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, col));
}

ColumnKind Statement::columnKind(int col) const
{
    // Both names are null for an expression column. Such columns, columns of tables outside
    // schemaTables and unknown column names all read as Text.
    const char *table = sqlite3_column_table_name(m_stmt, col);
    const char *column = sqlite3_column_origin_name(m_stmt, col);
    const TableDef *def = table && column ? findTable(QLatin1StringView(table)) : nullptr;
    const int i = def ? def->columnIndex(QLatin1StringView(column)) : -1;
    return i < 0 ? ColumnKind::Text : def->columns[size_t(i)].kind;
}
