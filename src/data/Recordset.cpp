#include "Recordset.h"

#include "Values.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace {

QString quoted(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

inline char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

} // namespace

Recordset::Recordset(std::shared_ptr<Database> db, const TableDef *table,
                     std::vector<Column> columns)
    : m_db(std::move(db)), m_table(table), m_columns(std::move(columns))
{
}

Recordset::~Recordset() = default;

std::shared_ptr<Recordset> Recordset::openTable(std::shared_ptr<Database> db, const TableDef &table,
                                                const QString &whereColumn,
                                                const QVariant &whereValue,
                                                const QStringList &columns, bool whereNot)
{
    std::vector<Column> cols;
    QStringList selected;
    for (const ColumnDef &c : table.columns) {
        const QString name = QString::fromLatin1(c.name);
        if (!columns.isEmpty() && !columns.contains(name))
            continue;
        cols.push_back({name, c.kind, c.databaseSupplied});
        selected << quoted(name);
    }
    // A subset keeps the order the caller lists.
    if (!columns.isEmpty()) {
        std::vector<Column> ordered;
        selected.clear();
        for (const QString &name : columns) {
            auto it = std::find_if(cols.begin(), cols.end(),
                                   [&](const Column &c) { return c.name == name; });
            if (it == cols.end())
                throw std::logic_error("unknown column " + name.toStdString());
            ordered.push_back(*it);
            selected << quoted(name);
        }
        cols = std::move(ordered);
    }
    std::shared_ptr<Recordset> rs(new Recordset(std::move(db), &table, std::move(cols)));
    rs->m_sql = QStringLiteral("SELECT rowid, %1 FROM %2")
                    .arg(selected.join(QLatin1Char(',')), quoted(QString::fromLatin1(table.name)));
    if (!whereColumn.isEmpty()) {
        if (table.columnIndex(whereColumn) < 0)
            throw std::logic_error("unknown column " + whereColumn.toStdString());
        rs->m_sql += QString::fromLatin1(whereNot ? " WHERE %1 IS NOT ?" : " WHERE %1 = ?")
                         .arg(quoted(whereColumn));
        rs->m_params << whereValue;
    }
    rs->m_sql += QStringLiteral(" ORDER BY rowid");
    rs->load();
    return rs;
}

std::shared_ptr<Recordset> Recordset::openQuery(std::shared_ptr<Database> db, const QString &sql,
                                                const QVariantList &params,
                                                std::vector<Column> columns)
{
    std::shared_ptr<Recordset> rs(new Recordset(std::move(db), nullptr, std::move(columns)));
    rs->m_sql = sql;
    rs->m_params = params;
    rs->load();
    return rs;
}

void Recordset::load()
{
    Statement st(*m_db, m_sql);
    for (int i = 0; i < m_params.size(); ++i)
        st.bind(i + 1, m_params[i]);
    std::vector<char> pool;
    std::vector<quint32> offsets;
    std::vector<Row> rows;
    m_pool.swap(pool);
    m_offsets.swap(offsets);
    m_rows.swap(rows);
    try {
        const int first = m_table ? 1 : 0;
        while (st.step())
            appendRow(m_table ? sqlite3_column_int64(st.handle(), 0) : qint64(m_rows.size()),
                      st.handle(), first);
    } catch (...) {
        // A failed read leaves the snapshot as it was.
        m_pool.swap(pool);
        m_offsets.swap(offsets);
        m_rows.swap(rows);
        throw;
    }
    m_pos = m_rows.empty() ? -1 : 0;
}

void Recordset::appendRow(qint64 rowId, sqlite3_stmt *stmt, int firstCol)
{
    m_rows.push_back({rowId, quint32(m_offsets.size())});
    m_offsets.resize(m_offsets.size() + m_columns.size() + 1);
    storeCells(m_rows.back().cells, stmt, firstCol);
}

// Appends the statement's cells to the pool and points the row's offsets at them; the bytes of
// a row stored before stay unused until the next requery.
void Recordset::storeCells(quint32 base, sqlite3_stmt *stmt, int firstCol)
{
    const int n = columnCount();
    for (int c = 0; c < n; ++c) {
        quint32 start = quint32(m_pool.size());
        if (sqlite3_column_type(stmt, firstCol + c) == SQLITE_NULL) {
            start |= NullBit;
        } else {
            const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, firstCol + c));
            m_pool.insert(m_pool.end(), p, p + sqlite3_column_bytes(stmt, firstCol + c));
        }
        m_offsets[base + quint32(c)] = start;
    }
    m_offsets[base + quint32(n)] = quint32(m_pool.size());
}

size_t Recordset::memoryUsed() const
{
    return m_pool.capacity() + m_offsets.capacity() * sizeof(quint32) +
           m_rows.capacity() * sizeof(Row) +
           (m_visible ? m_visible->capacity() * sizeof(quint32) : 0) + sizeof(*this);
}

int Recordset::recordCount() const
{
    return int(m_visible ? m_visible->size() : m_rows.size());
}

void Recordset::moveFirst()
{
    m_pos = recordCount() ? 0 : -1;
}

void Recordset::moveLast()
{
    m_pos = recordCount() - 1;
}

void Recordset::moveNext()
{
    m_pos = std::min(m_pos + 1, recordCount());
}

void Recordset::movePrevious()
{
    m_pos = std::max(m_pos - 1, -1);
}

void Recordset::moveTo(int position)
{
    m_pos = std::clamp(position, -1, recordCount());
}

bool Recordset::seekRowId(qint64 rowId)
{
    for (int p = 0; p < recordCount(); ++p)
        if (m_rows[physicalRow(p)].rowId == rowId) {
            m_pos = p;
            return true;
        }
    return false;
}

qint64 Recordset::rowId() const
{
    if (bof() || eof())
        return -1;
    return m_rows[physicalRow(m_pos)].rowId;
}

int Recordset::columnIndex(QAnyStringView name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (QAnyStringView::compare(name, m_columns[i].name, Qt::CaseInsensitive) == 0)
            return int(i);
    throw std::logic_error("unknown column " + name.toString().toStdString());
}

size_t Recordset::physicalRow(int position) const
{
    return m_visible ? (*m_visible)[size_t(position)] : size_t(position);
}

bool Recordset::cellNull(size_t physical, int col) const
{
    return m_offsets[m_rows[physical].cells + quint32(col)] & NullBit;
}

QString Recordset::cellText(size_t physical, int col) const
{
    const quint32 base = m_rows[physical].cells + quint32(col);
    const quint32 start = m_offsets[base] & ~NullBit;
    const quint32 end = m_offsets[base + 1] & ~NullBit;
    return QString::fromUtf8(m_pool.data() + start, qsizetype(end - start));
}

QString Recordset::storedAt(int position, int col) const
{
    return cellText(physicalRow(position), col);
}

QString Recordset::textAt(int position, int col) const
{
    const size_t row = physicalRow(position);
    if (cellNull(row, col))
        return {};
    return toDisplay(m_columns[size_t(col)].kind, cellText(row, col));
}

bool Recordset::isNullAt(int position, int col) const
{
    return cellNull(physicalRow(position), col);
}

QString Recordset::text(int col) const
{
    if (col < 0 || col >= columnCount())
        throw std::logic_error("column out of range");
    if (m_adding || (!m_staged.empty() && m_staged[size_t(col)])) {
        if (m_staged.empty() || !m_staged[size_t(col)] || m_staged[size_t(col)]->isNull())
            return {};
        return toDisplay(m_columns[size_t(col)].kind, m_staged[size_t(col)]->toString());
    }
    if (bof() || eof())
        throw DbError(QStringLiteral("Either the first or the last record has been passed: there "
                                     "is no current record."));
    return textAt(m_pos, col);
}

bool Recordset::isNull(int col) const
{
    if (m_adding || (!m_staged.empty() && m_staged[size_t(col)]))
        return m_staged.empty() || !m_staged[size_t(col)] || m_staged[size_t(col)]->isNull();
    if (bof() || eof())
        return true;
    return isNullAt(m_pos, col);
}

QVariant Recordset::value(int col) const
{
    return isNull(col) ? QVariant() : QVariant(text(col));
}

void Recordset::requireTable() const
{
    if (!m_table)
        throw std::logic_error("a query recordset cannot be written");
}

void Recordset::requireCurrent() const
{
    if (bof() || eof())
        throw DbError(QStringLiteral("Either the first or the last record has been passed: there "
                                     "is no current record."));
}

void Recordset::addNew()
{
    requireTable();
    m_adding = true;
    m_staged.assign(m_columns.size(), std::nullopt);
}

void Recordset::setValue(int col, const QVariant &value)
{
    requireTable();
    if (col < 0 || col >= columnCount())
        throw std::logic_error("column out of range");
    if (m_columns[size_t(col)].databaseSupplied)
        return; // the database owns it
    if (!m_adding)
        requireCurrent();
    if (m_staged.empty())
        m_staged.assign(m_columns.size(), std::nullopt);
    m_staged[size_t(col)] = toStorage(m_columns[size_t(col)].kind, value);
}

void Recordset::update()
{
    requireTable();
    const QString table = quoted(QString::fromLatin1(m_table->name));
    QStringList names;
    QVariantList values;
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (!m_staged.empty() && m_staged[c]) {
            names << quoted(m_columns[c].name);
            values << *m_staged[c];
        }
    if (m_adding) {
        const QString sql =
            names.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, names.join(QLatin1Char(',')),
                           QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        Statement st(*m_db, sql);
        for (int i = 0; i < values.size(); ++i)
            st.bind(i + 1, values[i]);
        st.run();
        const qint64 id = m_db->lastInsertRowId();
        emit aboutToChange();
        m_rows.push_back({id, quint32(m_offsets.size())});
        m_offsets.resize(m_offsets.size() + m_columns.size() + 1, quint32(m_pool.size()));
        if (m_visible)
            m_visible->push_back(quint32(m_rows.size() - 1));
        m_adding = false;
        m_staged.clear();
        try {
            reloadRow(m_rows.size() - 1, id);
        } catch (const DbError &) {
            // Written but not reread: the snapshot shows it empty until the next requery.
        }
        m_pos = recordCount() - 1;
        emit changed();
        return;
    }
    requireCurrent();
    if (names.isEmpty())
        return;
    QStringList sets;
    for (const QString &n : names)
        sets << n + QStringLiteral(" = ?");
    Statement st(
        *m_db,
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(QLatin1Char(','))));
    int i = 1;
    for (; i <= values.size(); ++i)
        st.bind(i, values[i - 1]);
    const qint64 id = rowId();
    st.bind(i, id);
    st.run();
    if (m_db->changes() != 1)
        throw DbError(QStringLiteral("The record could not be updated: it no longer exists in "
                                     "the database."));
    m_staged.clear();
    reloadRow(physicalRow(m_pos), id);
    emit rowUpdated(m_pos);
}

void Recordset::reloadRow(size_t physical, qint64 id)
{
    QStringList names;
    for (const Column &c : m_columns)
        names << quoted(c.name);
    Statement st(
        *m_db, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid = ?")
                   .arg(names.join(QLatin1Char(',')), quoted(QString::fromLatin1(m_table->name))));
    st.bind(1, id);
    if (!st.step())
        return;
    storeCells(m_rows[physical].cells, st.handle(), 1);
}

void Recordset::cancelUpdate()
{
    m_adding = false;
    m_staged.clear();
}

void Recordset::deleteCurrent()
{
    requireTable();
    requireCurrent();
    const qint64 id = rowId();
    Statement st(*m_db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?")
                            .arg(quoted(QString::fromLatin1(m_table->name))));
    st.bind(1, id);
    st.run();
    emit aboutToChange();
    const size_t physical = physicalRow(m_pos);
    m_rows.erase(m_rows.begin() + qsizetype(physical));
    if (m_visible) {
        m_visible->erase(m_visible->begin() + m_pos);
        for (quint32 &v : *m_visible)
            if (v > physical)
                --v;
    }
    m_staged.clear();
    m_pos = std::min(m_pos, recordCount());
    emit changed();
}

void Recordset::requery()
{
    emit aboutToChange();
    m_adding = false;
    m_staged.clear();
    try {
        load();
        applyFilter();
    } catch (...) {
        emit changed();
        throw;
    }
    emit changed();
}

void Recordset::setFilter(int col, const QString &prefix)
{
    emit aboutToChange();
    m_filterCol = prefix.isEmpty() ? -1 : col;
    m_filterText = prefix;
    applyFilter();
    emit changed();
}

void Recordset::applyFilter()
{
    if (m_filterCol < 0) {
        m_visible.reset();
        m_pos = m_rows.empty() ? -1 : 0;
        return;
    }
    std::vector<quint32> keep;
    const int col = m_filterCol;
    const ColumnKind kind = m_columns[size_t(col)].kind;
    const QByteArray needle = m_filterText.toUtf8();
    bool ascii = std::all_of(needle.begin(), needle.end(), [](char c) { return uchar(c) < 0x80; });
    const bool displayDiffers = kind == ColumnKind::Date || kind == ColumnKind::Time ||
                                kind == ColumnKind::DateTime || kind == ColumnKind::YesNo;
    QByteArray lowered = needle;
    for (char &c : lowered)
        c = asciiLower(c);
    std::unordered_map<std::string_view, bool> seen;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        if (cellNull(r, col))
            continue;
        const quint32 base = m_rows[r].cells + quint32(col);
        const quint32 start = m_offsets[base] & ~NullBit;
        const quint32 len = (m_offsets[base + 1] & ~NullBit) - start;
        bool match;
        if (ascii && !displayDiffers) {
            match = len >= quint32(lowered.size());
            const char *p = m_pool.data() + start;
            for (qsizetype i = 0; match && i < lowered.size(); ++i)
                match = asciiLower(p[i]) == lowered[i];
        } else if (displayDiffers) {
            // Dates repeat across rows: convert each stored value once.
            const std::string_view stored(m_pool.data() + start, len);
            auto it = seen.find(stored);
            if (it == seen.end())
                it = seen.emplace(stored, toDisplay(kind, cellText(r, col))
                                              .startsWith(m_filterText, Qt::CaseInsensitive))
                         .first;
            match = it->second;
        } else {
            match = cellText(r, col).startsWith(m_filterText, Qt::CaseInsensitive);
        }
        if (match)
            keep.push_back(quint32(r));
    }
    m_visible = std::move(keep);
    m_pos = m_visible->empty() ? -1 : 0;
}
