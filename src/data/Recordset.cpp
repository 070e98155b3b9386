/*
 * Keeps a snapshot of a table's or query's rows in memory and lets a grid browse, filter and edit
 * it. Each row's cells are UTF-8 bytes in one pool, reached through a run of offsets: one per
 * column plus an end, with a null flag folded into the offset. Rows dropped from the snapshot are
 * marked and listed in m_removed until dropRemoved compacts them, and a filter limits what is
 * shown to the row indexes in m_visible. Edits are staged by addNew and setValue and written by
 * update or deleteCurrent. They reach the snapshot through a RowWrite deferred to the database,
 * while readAdded and dropDeleted catch up with rows written elsewhere.
 */
#include "Recordset.h"

#include "Values.h"

#include <QHash>
#include <QPointer>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <sqlite3.h>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace {

// Doubles each inner quote and wraps the name, so a name holding a quote stays one SQL identifier:
// a"b becomes "a""b".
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

// The sizes of the last read of each query, so the next read reserves its arrays once instead
// of growing them by copying.
struct ReadSizes
{
    size_t rows = 0;
    size_t pool = 0;
};

// Shared by every recordset and keyed by the full SELECT text, so recordsets with the same query
// and condition share one size record.
QHash<QString, ReadSizes> &lastReads()
{
    static QHash<QString, ReadSizes> sizes;
    return sizes;
}

// Columns of these kinds are read as text whatever SQLite stored, so their nulls are told by the
// text call alone (see storeCells).
bool storedAsText(ColumnKind kind)
{
    return kind == ColumnKind::Text || kind == ColumnKind::Date || kind == ColumnKind::Time ||
           kind == ColumnKind::DateTime;
}

} // namespace

// A write made inside a transaction, shown by the snapshot once the transaction commits.
class Recordset::RowWrite : public PendingChange
{
public:
    enum class Kind { Insert, Update, Delete };
    RowWrite(Recordset *owner, Kind what, qint64 id, size_t at, Pending was)
        : rs(owner), kind(what), rowId(id), hint(at), before(std::move(was))
    {
    }
    // Reads the inserted or updated row back into the recordset's pool for apply to use. A row
    // outside the recordset's condition comes back not found, and a delete needs nothing read.
    void prepare() override
    {
        if (rs && kind != Kind::Delete)
            found = rs->readRow(rowId, offsets);
    }
    void apply() override
    {
        if (rs)
            rs->applyWrite(*this);
    }
    // Puts back the staged edits and the current row as they stood when the write was deferred.
    void undo() override
    {
        if (rs)
            rs->restore(before);
    }

    // A QPointer, so once the recordset is destroyed, prepare, apply and undo do nothing.
    QPointer<Recordset> rs;
    Kind kind;
    qint64 rowId;
    size_t hint; // where the row was in the snapshot when written
    // The adding flag, staged values, rowid and position taken by pending() before update or
    // deleteCurrent cleared them.
    Pending before;
    bool found = false;
    std::vector<quint32> offsets; // the row as read back, in the recordset's pool
};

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
        // Each column keeps its name, its kind and whether the database supplies it; setValue
        // ignores columns the database supplies.
        cols.push_back({name, c.kind, c.databaseSupplied});
        selected << quoted(name);
    }
    // A subset keeps the order the caller lists.
    if (!columns.isEmpty()) {
        std::vector<Column> ordered;
        selected.clear();
        for (const QString &name : columns) {
            // Each listed name is looked up among the columns kept above; a name the table lacks
            // throws.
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
    for (const Column &c : rs->m_columns)
        rs->m_textOnly.push_back(storedAsText(c.kind));
    // Column 0 of every SELECT is the rowid, so cells start at result column 1 in load, readRow
    // and readAdded.
    rs->m_sql = QStringLiteral("SELECT rowid, %1 FROM %2")
                    .arg(selected.join(QLatin1Char(',')), quoted(QString::fromLatin1(table.name)));
    // m_rowSql and m_addedSql take the rowid as parameter 1, so their condition value binds at 2;
    // m_sql, m_countSql and m_keysSql bind it at 1.
    rs->m_rowSql = rs->m_sql + QStringLiteral(" WHERE rowid = ?");
    rs->m_addedSql = rs->m_sql + QStringLiteral(" WHERE rowid > ?");
    const QString tableName = quoted(QString::fromLatin1(table.name));
    rs->m_countSql = QStringLiteral("SELECT count(*) FROM %1").arg(tableName);
    rs->m_keysSql = QStringLiteral("SELECT rowid FROM %1").arg(tableName);
    if (!whereColumn.isEmpty()) {
        if (table.columnIndex(whereColumn) < 0)
            throw std::logic_error("unknown column " + whereColumn.toStdString());
        // "Not that value" keeps out rows with no value at all, Null or empty, as "equal" does.
        const QString condition =
            QString::fromLatin1(whereNot ? "(%1 <> ? AND %1 <> '')" : "%1 = ?")
                .arg(quoted(whereColumn));
        // Example: with whereColumn Ward and whereNot set, the condition is ("Ward" <> ? AND
        // "Ward" <> ''). The same text goes into all five statements, so they agree on which rows
        // belong.
        rs->m_sql += QStringLiteral(" WHERE ") + condition;
        rs->m_rowSql += QStringLiteral(" AND ") + condition;
        rs->m_addedSql += QStringLiteral(" AND ") + condition;
        rs->m_countSql += QStringLiteral(" WHERE ") + condition;
        rs->m_keysSql += QStringLiteral(" WHERE ") + condition;
        rs->m_params << whereValue;
    }
    rs->m_sql += QStringLiteral(" ORDER BY rowid");
    rs->m_addedSql += QStringLiteral(" ORDER BY rowid");
    // Ordered by rowid because dropDeleted binary-searches the keys it reads.
    rs->m_keysSql += QStringLiteral(" ORDER BY rowid");
    rs->load();
    return rs;
}

std::shared_ptr<Recordset> Recordset::openQuery(std::shared_ptr<Database> db, const QString &sql,
                                                const QVariantList &params,
                                                std::vector<Column> columns)
{
    // With a null table, requireTable refuses every write, cells start at result column 0, and
    // each row's id is its position in the read.
    std::shared_ptr<Recordset> rs(new Recordset(std::move(db), nullptr, std::move(columns)));
    rs->m_textOnly.assign(rs->m_columns.size(), 0); // a query may compute numbers in any column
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
    const size_t n = m_columns.size();
    // Sizes from the previous read of the same SQL, zero the first time. Example: 320 rows and
    // 100000 pool bytes lead to reserving 346 rows and 104149 bytes below.
    ReadSizes last = lastReads().value(m_sql);
    // A little room over the last read, so a few new rows do not double the arrays.
    last.rows += last.rows / 32 + 16;
    last.pool += last.pool / 32 + 1024;
    std::vector<char> pool;
    Offsets offsets;
    std::vector<Row> rows;
    pool.reserve(last.pool);
    // Each row takes one offset per column plus one end offset.
    offsets.reserve(last.rows * (n + 1));
    rows.reserve(last.rows);
    // Built apart and swapped in only once read whole, so a failed read leaves the snapshot
    // as it was.
    m_pool.swap(pool);
    try {
        sqlite3_stmt *stmt = st.handle();
        const int first = m_table ? 1 : 0;
        while (st.step()) {
            // A query row's id is its index in this read, which findRow and seekRowId then treat
            // as its key.
            const qint64 id = m_table ? sqlite3_column_int64(stmt, 0) : qint64(rows.size());
            rows.push_back({id, quint32(offsets.size()), false});
            offsets.resize(offsets.size() + n + 1);
            storeCells(offsets.data() + rows.back().cells, stmt, first);
        }
    } catch (...) {
        m_pool.swap(pool);
        throw;
    }
    m_offsets.swap(offsets);
    m_rows.swap(rows);
    m_removed.clear();
    m_rowsOrdered = true; // by rowid for a table, by position for a query
    // readAdded asks only for rowids above this one.
    m_highestRead = m_table && !m_rows.empty() ? m_rows.back().rowId : 0;
    if (m_table)
        m_deletesSeen = m_db->changeMark();
    // The hash index, the filter keys and their column describe the old rows, so they are cleared
    // to be rebuilt on demand.
    m_index.clear();
    m_keysCol = -1;
    m_keys.clear();
    // The last read may have been of another value of the same condition and far larger.
    const auto fit = [](auto &v) {
        // Example: after a read of 100 rows, a capacity of 5000 exceeds 2*100+4096 and is shrunk,
        // while 4200 is kept.
        if (v.capacity() > 2 * v.size() + 4096)
            v.shrink_to_fit();
    };
    fit(m_pool);
    fit(m_offsets);
    fit(m_rows);
    lastReads()[m_sql] = {m_rows.size(), m_pool.size()};
    m_pos = m_rows.empty() ? -1 : 0;
}

// Appends the statement's cells to the pool and points the offsets at them.
void Recordset::storeCells(quint32 *offsets, sqlite3_stmt *stmt, int firstCol)
{
    const int n = columnCount();
    for (int c = 0; c < n; ++c) {
        const int col = firstCol + c;
        // start is the pool size before this cell, so an empty text and a null both take no bytes
        // and differ only by NullBit.
        quint32 start = quint32(m_pool.size());
        const char *p = nullptr;
        int bytes = 0;
        if (m_textOnly[size_t(c)]) {
            // Text storage: the text call alone tells a null (no text) from a value.
            p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
            if (p)
                bytes = sqlite3_column_bytes(stmt, col);
        } else {
            // In other columns the stored type decides. Null leaves p null, an integer is written
            // as its digits, and anything else is taken as SQLite's text of it.
            switch (sqlite3_column_type(stmt, col)) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER: {
                // Written here as SQLite would write it, without its conversion's allocation.
                char digits[24];
                // 24 bytes hold any int64 in decimal with its sign, which takes at most 20
                // characters.
                const auto end =
                    std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(stmt, col))
                        .ptr;
                m_pool.insert(m_pool.end(), digits, end);
                offsets[c] = start;
                continue;
            }
            default:
                p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
                bytes = sqlite3_column_bytes(stmt, col);
                // A null pointer for a value whose type is not null is stored as an empty value,
                // so only SQLITE_NULL sets NullBit.
                if (!p)
                    p = "";
            }
        }
        if (p)
            m_pool.insert(m_pool.end(), p, p + bytes);
        else
            start |= NullBit;
        offsets[c] = start;
    }
    // The end offset closes the last cell; each earlier cell ends where the next one begins.
    offsets[n] = quint32(m_pool.size());
}

// Reads the row (within the recordset's condition) into the pool; false when there is none.
bool Recordset::readRow(qint64 id, std::vector<quint32> &offsets)
{
    // Binds the rowid at 1 and the condition values after it, as m_rowSql expects; a row outside
    // the condition reads as not found.
    Statement st(*m_db, m_rowSql);
    st.bind(1, id);
    for (int i = 0; i < m_params.size(); ++i)
        st.bind(i + 2, m_params[i]);
    if (!st.step())
        return false;
    offsets.assign(m_columns.size() + 1, 0);
    // The cells are appended to m_pool, and offsets then point at them, ready to be copied into a
    // row's slot or appended.
    storeCells(offsets.data(), st.handle(), 1);
    return true;
}

void Recordset::appendRow(qint64 id, const std::vector<quint32> &offsets, bool visible)
{
    // A rowid not above the last one breaks ascending order, so lookups move from binary search to
    // the hash index, emptied here so findRow rebuilds it.
    if (m_rowsOrdered && !m_rows.empty() && m_rows.back().rowId >= id) {
        m_rowsOrdered = false;
        m_index.clear();
    }
    m_rows.push_back({id, quint32(m_offsets.size()), false});
    m_offsets.insert(m_offsets.end(), offsets.begin(), offsets.end());
    keepKey(m_rows.size() - 1);
    if (!m_rowsOrdered && !m_index.empty())
        m_index.emplace(id, quint32(m_rows.size() - 1));
    // A visible list exists only while a filter is set; passing visible as false lets readAdded
    // decide by the filter first.
    if (m_visible && visible)
        m_visible->push_back(quint32(m_rows.size() - 1));
}

// Appends the row as the last visible one, telling the grid of that one row only.
void Recordset::showAppended(qint64 id, const std::vector<quint32> &offsets)
{
    // The new row's position is the current count, since it goes last.
    emit aboutToInsertRow(recordCount());
    appendRow(id, offsets);
    emit rowInserted();
}

void Recordset::removeShown(size_t physical)
{
    // The position is taken before removal; -1 means the row is not shown, and then the grid hears
    // nothing.
    const int position = positionOf(physical);
    if (position >= 0)
        emit aboutToRemoveRow(position);
    removeRow(physical);
    if (position >= 0)
        emit rowRemoved();
}

void Recordset::removeRow(size_t physical)
{
    const int position = positionOf(physical);
    if (!m_index.empty())
        m_index.erase(m_rows[physical].rowId);
    if (physical + 1 == m_rows.size()) {
        // The last row, and any marked rows it leaves last, go at once: nothing moves.
        m_rows.pop_back();
        while (!m_rows.empty() && m_rows.back().removed) {
            m_rows.pop_back();
            // Trailing marked rows are the largest entries of the sorted m_removed, so each one
            // pops from its end.
            m_removed.pop_back();
        }
    } else {
        // Any other row stays in place with its flag set, and its index goes into m_removed in
        // ascending order.
        m_rows[physical].removed = true;
        m_removed.insert(std::upper_bound(m_removed.begin(), m_removed.end(), quint32(physical)),
                         quint32(physical));
    }
    // Filter keys past the last row belong to rows just popped.
    if (m_keys.size() > m_rows.size())
        m_keys.resize(m_rows.size());
    if (m_visible && position >= 0)
        m_visible->erase(m_visible->begin() + position);
    // Removing a row before the current one shifts the current position back by one; removing the
    // current row itself leaves the next row at that position.
    if (position >= 0 && position < m_pos)
        --m_pos;
    // Example for the check below: with 6400 rows, a 357th marked row triggers dropRemoved.
    m_pos = std::min(m_pos, recordCount());
    // Few enough marked rows keep lookups short; dropping them costs one pass over the rows.
    if (m_removed.size() > 256 + m_rows.size() / 64)
        dropRemoved();
}

void Recordset::dropRemoved()
{
    // Each visible index drops by the number of marked rows below it. Example: 6, with marked rows
    // 2 and 5, becomes 4, its place once they are erased.
    if (m_visible)
        for (quint32 &v : *m_visible)
            v -= quint32(std::lower_bound(m_removed.begin(), m_removed.end(), v) -
                         m_removed.begin());
    // Only the Row entries go; their cells stay in the pool and offsets, which the other rows
    // still index into.
    std::erase_if(m_rows, [](const Row &r) { return r.removed; });
    m_removed.clear();
    // The index and keys hold old row numbers, so they are cleared to be rebuilt.
    m_index.clear();
    m_keysCol = -1;
    m_keys.clear();
}

long Recordset::findRow(qint64 id, size_t hint) const
{
    // The hint is the row's index when it was last known; m_rows.size() as the hint means there is
    // none.
    if (hint < m_rows.size() && m_rows[hint].rowId == id && !m_rows[hint].removed)
        return long(hint);
    // Marked rows stay in rowid order too, so a binary search may land on one, which still reports
    // -1.
    if (m_rowsOrdered) {
        const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), id,
                                         [](const Row &r, qint64 v) { return r.rowId < v; });
        return it != m_rows.end() && it->rowId == id && !it->removed ? long(it - m_rows.begin())
                                                                     : -1;
    }
    // Otherwise a hash from rowid to index is built on the first lookup after it was cleared, with
    // marked rows left out; this is done inside a const method.
    if (m_index.empty())
        for (size_t r = 0; r < m_rows.size(); ++r)
            if (!m_rows[r].removed)
                m_index.emplace(m_rows[r].rowId, quint32(r));
    const auto it = m_index.find(id);
    return it == m_index.end() ? -1 : long(it->second);
}

int Recordset::positionOf(size_t physical) const
{
    // Without a filter every unmarked row is shown in order. Example: physical 6, with marked rows
    // 2 and 5, is at position 4.
    if (!m_visible) {
        if (physical >= m_rows.size() || m_rows[physical].removed)
            return -1;
        // Less the marked rows before it.
        return int(physical -
                   size_t(std::lower_bound(m_removed.begin(), m_removed.end(), quint32(physical)) -
                          m_removed.begin()));
    }
    // In the code here, only adoptRow appends an index out of order; while the list stays
    // ascending, a sorted search is used.
    const auto it = m_visibleOrdered
                        ? std::lower_bound(m_visible->begin(), m_visible->end(), quint32(physical))
                        : std::find(m_visible->begin(), m_visible->end(), quint32(physical));
    return it == m_visible->end() || *it != quint32(physical) ? -1 : int(it - m_visible->begin());
}

size_t Recordset::memoryUsed() const
{
    // An estimate from capacities, so room reserved but not used counts as well.
    return m_pool.capacity() + m_offsets.capacity() * sizeof(quint32) +
           m_rows.capacity() * sizeof(Row) +
           (m_visible ? m_visible->capacity() * sizeof(quint32) : 0) +
           m_removed.capacity() * sizeof(quint32) + m_keys.capacity() * sizeof(quint64) +
           sizeof(*this);
}

int Recordset::recordCount() const
{
    // With a filter only the visible list counts; otherwise it is every row not marked removed.
    return int(m_visible ? m_visible->size() : m_rows.size() - m_removed.size());
}

void Recordset::moveFirst()
{
    // Positions run from -1, before the first row, to recordCount(), past the last; the move calls
    // keep m_pos in that range.
    m_pos = recordCount() ? 0 : -1;
}

void Recordset::moveLast()
{
    // With no rows this gives -1, before the first.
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
    // A negative rowid never takes this shortcut, since rowId() gives -1 when no row is current.
    if (rowId >= 0 && this->rowId() == rowId)
        return true; // most often the row already current
    // m_rows.size() as the hint means no hint. A held row that the filter hides gives position -1
    // and false, leaving the current row alone.
    const long physical = findRow(rowId, m_rows.size());
    const int position = physical < 0 ? -1 : positionOf(size_t(physical));
    if (position < 0)
        return false;
    m_pos = position;
    return true;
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
    if (m_visible)
        return (*m_visible)[size_t(position)];
    // The j-th marked row has (m_removed[j] - j) rows shown before it: the position lies past
    // every marked row with no more than that many before it.
    const auto past = std::upper_bound(m_removed.begin(), m_removed.end(), size_t(position),
                                       [this](size_t p, const quint32 &marked) {
                                           return p < marked - size_t(&marked - m_removed.data());
                                       });
    // Example: marked rows 2 and 5 give thresholds 2 and 4. Position 4 is past both and maps to
    // physical 6; position 2 is past only the first and maps to 3.
    return size_t(position) + size_t(past - m_removed.begin());
}

bool Recordset::cellNull(size_t physical, int col) const
{
    // NullBit is carried in the cell's start offset.
    return m_offsets[m_rows[physical].cells + quint32(col)] & NullBit;
}

QString Recordset::cellText(size_t physical, int col) const
{
    const quint32 base = m_rows[physical].cells + quint32(col);
    // Both offsets are masked, since either one may carry NullBit.
    const quint32 start = m_offsets[base] & ~NullBit;
    const quint32 end = m_offsets[base + 1] & ~NullBit;
    return QString::fromUtf8(m_pool.data() + start, qsizetype(end - start));
}

QString Recordset::storedAt(int position, int col) const
{
    // Gives the raw stored text, where textAt maps null to empty and converts the value for
    // display.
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
    // While adding, or once this column has a staged value, the staged value is shown instead of
    // the stored one; an unstaged column of a new row reads empty.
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
    // Unlike text(), an absent row reads as null instead of throwing, so value() at either end
    // gives an empty QVariant.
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
    // A write to a column the database supplies is dropped without error, so no INSERT or UPDATE
    // names it.
    if (m_columns[size_t(col)].databaseSupplied)
        return; // the database owns it
    if (!m_adding)
        requireCurrent();
    if (m_staged.empty())
        m_staged.assign(m_columns.size(), std::nullopt);
    // The value is turned into its stored form now, so update binds it as it is and compares it
    // with the stored text.
    m_staged[size_t(col)] = toStorage(m_columns[size_t(col)].kind, value);
}

Recordset::Pending Recordset::pending() const
{
    // The rowid is -1 while no row is current, which restore takes as a cue to go by position.
    return {m_adding, m_staged, rowId(), m_pos};
}

void Recordset::update()
{
    requireTable();
    if (!m_adding)
        requireCurrent();
    const QString table = quoted(QString::fromLatin1(m_table->name));
    QStringList names;
    QVariantList values;
    // A change writes only what differs from the row shown, so an unchanged key or indexed
    // column costs no index write. Compared with exactly what the database gave for the row,
    // never its display form (which may drop a part, as a date's time).
    const auto sameAsShown = [this](int col, const QVariant &stored) {
        // Example: a stored 12 staged again as 12 is skipped; a null staged over an empty text is
        // written, since null and empty differ here.
        const size_t row = physicalRow(m_pos);
        if (stored.isNull() || cellNull(row, col))
            return stored.isNull() && cellNull(row, col);
        return cellText(row, col) == stored.toString();
    };
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (!m_staged.empty() && m_staged[c]) {
            if (!m_adding && sameAsShown(int(c), *m_staged[c]))
                continue;
            names << quoted(m_columns[c].name);
            values << *m_staged[c];
        }
    // A change that alters nothing writes nothing and drops the staged values, while an add with
    // no values still inserts a row of defaults.
    if (!m_adding && names.isEmpty()) {
        m_staged.clear(); // nothing differs from the stored row
        return;
    }
    Transaction transaction(*m_db, Transaction::Writes::OneStatement);
    qint64 id;
    // m_rows.size() means no hint, since a new row has no place yet.
    size_t hint = m_rows.size();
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
        // The new row's rowid, for the deferred write to read back.
        id = m_db->lastInsertRowId();
    } else {
        QStringList sets;
        for (const QString &n : names)
            sets << n + QStringLiteral(" = ?");
        Statement st(*m_db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                .arg(table, sets.join(QLatin1Char(','))));
        int i = 1;
        for (; i <= values.size(); ++i)
            st.bind(i, values[i - 1]);
        id = rowId();
        // The current row's index, so that applyWrite finds the row without a search.
        hint = physicalRow(m_pos);
        st.bind(i, id);
        st.run();
        // No changed row means the row was deleted since the snapshot was read.
        if (m_db->changes() != 1)
            throw DbError(QStringLiteral("The record could not be updated: it no longer exists "
                                         "in the database."));
    }
    // The snapshot is not touched here: the deferred RowWrite reads the row back and applies it,
    // or undo restores the state pending() captured.
    m_db->defer(std::make_unique<RowWrite>(
        this, m_adding ? RowWrite::Kind::Insert : RowWrite::Kind::Update, id, hint, pending()));
    // Cleared only after pending() captured the staged values, so an undo can put them back.
    m_adding = false;
    m_staged.clear();
    transaction.commit();
}

void Recordset::applyWrite(const RowWrite &write)
{
    const long physical =
        write.kind == RowWrite::Kind::Insert ? -1 : findRow(write.rowId, write.hint);
    if (write.kind == RowWrite::Kind::Insert) {
        if (!write.found)
            return; // removed again before the commit
        showAppended(write.rowId, write.offsets);
        // The inserted row is shown last and becomes current.
        m_pos = recordCount() - 1;
    } else if (physical < 0) {
        // A row no longer in the snapshot is left alone.
        return;
    } else if (write.kind == RowWrite::Kind::Update && write.found) {
        // The read-back offsets replace the row's own; its earlier bytes stay in the pool without
        // a reference.
        std::copy(write.offsets.begin(), write.offsets.end(),
                  m_offsets.begin() + m_rows[size_t(physical)].cells);
        keepKey(size_t(physical));
        // A changed row that the filter hides sets m_hiddenChanged, which stops the next setFilter
        // from narrowing.
        const int position = positionOf(size_t(physical));
        if (position >= 0)
            emit rowUpdated(position);
        else
            m_hiddenChanged = true;
    } else {
        // A delete, or an update whose row no longer meets the condition, takes the row out of the
        // snapshot.
        removeShown(size_t(physical));
    }
}

void Recordset::restore(const Pending &state)
{
    m_adding = state.adding;
    m_staged = state.staged;
    // The row that was current is sought again; if it is gone, the position is left where it is.
    if (state.rowId >= 0 && rowId() != state.rowId && !seekRowId(state.rowId))
        return;
    // With no row current before, the old position comes back, clamped to the count now.
    if (state.rowId < 0)
        m_pos = std::clamp(state.position, -1, recordCount());
}

bool Recordset::adoptRow(qint64 id)
{
    requireTable();
    std::vector<quint32> offsets;
    // Reads the row as stored now; when it is gone or outside the condition, any copy held is
    // removed and false comes back.
    const bool found = readRow(id, offsets);
    const long physical = findRow(id, m_rows.size());
    if (!found) {
        if (physical >= 0)
            removeShown(size_t(physical));
        return false;
    }
    m_adding = false;
    m_staged.clear();
    // A held and shown row is refreshed in place. A held row that the filter hides is appended to
    // the visible list and shown anyway. A row not held is appended to the snapshot.
    int position = physical >= 0 ? positionOf(size_t(physical)) : -1;
    if (physical >= 0) {
        std::copy(offsets.begin(), offsets.end(),
                  m_offsets.begin() + m_rows[size_t(physical)].cells);
        keepKey(size_t(physical));
    }
    if (physical >= 0 && position >= 0) {
        emit rowUpdated(position);
    } else if (physical >= 0) {
        m_hiddenChanged = true;
        emit aboutToInsertRow(recordCount());
        // Appending an index below the last breaks ascending order, so positionOf falls back to a
        // linear search.
        if (!m_visible->empty() && m_visible->back() > quint32(physical))
            m_visibleOrdered = false;
        m_visible->push_back(quint32(physical)); // kept apart by the filter: shown anyway
        emit rowInserted();
        position = recordCount() - 1;
    } else {
        showAppended(id, offsets);
        position = recordCount() - 1;
    }
    // The adopted row becomes current.
    m_pos = position;
    return true;
}

bool Recordset::currentRowAsStored() const
{
    // A query recordset has no rowid to read back, so its rows never count as stored.
    if (!m_table || bof() || eof())
        return false;
    const size_t row = physicalRow(m_pos);
    Statement st(*m_db, m_rowSql);
    st.bind(1, m_rows[row].rowId);
    for (int i = 0; i < m_params.size(); ++i)
        st.bind(i + 2, m_params[i]);
    if (!st.step())
        return false;
    // Compared byte for byte with the text the snapshot holds, which is SQLite's own text of
    // the value (see storeCells).
    sqlite3_stmt *stmt = st.handle();
    for (int c = 0; c < columnCount(); ++c) {
        // Result column c + 1 follows the rowid in column 0.
        const bool null = sqlite3_column_type(stmt, c + 1) == SQLITE_NULL;
        if (null != cellNull(row, c))
            return false;
        if (null)
            continue;
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c + 1));
        const auto bytes = quint32(sqlite3_column_bytes(stmt, c + 1));
        const quint32 base = m_rows[row].cells + quint32(c);
        const quint32 start = m_offsets[base] & ~NullBit;
        // Example: a stored integer 7 reads back as the one byte "7", the same byte storeCells
        // wrote with to_chars.
        if ((m_offsets[base + 1] & ~NullBit) - start != bytes ||
            (bytes && std::memcmp(p, m_pool.data() + start, bytes) != 0))
            return false;
    }
    return true;
}

int Recordset::readAdded()
{
    if (!m_table)
        return 0;
    Statement st(*m_db, m_addedSql);
    // Only rowids above the highest one read so far are asked for.
    st.bind(1, m_highestRead);
    for (int i = 0; i < m_params.size(); ++i)
        st.bind(i + 2, m_params[i]);
    int added = 0;
    std::vector<quint32> offsets(m_columns.size() + 1);
    while (st.step()) {
        const qint64 id = sqlite3_column_int64(st.handle(), 0);
        m_highestRead = std::max(m_highestRead, id);
        if (findRow(id, m_rows.size()) >= 0)
            continue; // written through this recordset and already held
        storeCells(offsets.data(), st.handle(), 1);
        ++added;
        const size_t physical = m_rows.size();
        // Appended hidden first, then put in the visible list only when the filter keeps it, so
        // the grid hears of a row only when it is shown.
        appendRow(id, offsets, false);
        if (!m_visible || filterKeeps(physical)) {
            emit aboutToInsertRow(recordCount());
            if (m_visible)
                m_visible->push_back(quint32(physical));
            emit rowInserted();
        }
    }
    return added;
}

int Recordset::dropDeleted()
{
    if (!m_table)
        return 0;
    const auto withParams = [this](const QString &sql) {
        auto st = std::make_unique<Statement>(*m_db, sql);
        for (int i = 0; i < m_params.size(); ++i)
            st->bind(i + 1, m_params[i]);
        return st;
    };
    // Nothing deleted since the rows were last known whole: no need to read the table.
    const Database::ChangeMark now = m_db->changeMark();
    if (now == m_deletesSeen)
        return 0;
    m_deletesSeen = now;
    const auto held = qint64(m_rows.size() - m_removed.size());
    // When the stored count is not below the rows held, the method stops here. Example: with 10
    // held and 9 stored, the keys are read and compared.
    if (auto count = withParams(m_countSql); !count->step() || count->int64(0) >= held)
        return 0;
    std::vector<qint64> stored;
    for (auto keys = withParams(m_keysSql); keys->step();)
        stored.push_back(keys->int64(0));
    std::vector<qint64> gone;
    // Each held row whose rowid is absent from the sorted stored keys is gone.
    for (const Row &r : m_rows)
        if (!r.removed && !std::binary_search(stored.begin(), stored.end(), r.rowId))
            gone.push_back(r.rowId);
    // Removed only after all are collected, since removeShown may compact the rows and shift their
    // indexes; each one is found again by rowid.
    for (qint64 id : gone)
        if (const long physical = findRow(id, m_rows.size()); physical >= 0)
            removeShown(size_t(physical));
    return int(gone.size());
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
    Transaction transaction(*m_db, Transaction::Writes::OneStatement);
    Statement st(*m_db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?")
                            .arg(quoted(QString::fromLatin1(m_table->name))));
    st.bind(1, id);
    st.run();
    m_db->defer(std::make_unique<RowWrite>(this, RowWrite::Kind::Delete, id, physicalRow(m_pos),
                                           pending()));
    m_staged.clear();
    transaction.commit();
}

void Recordset::requery()
{
    // aboutToChange and changed come in pairs even when the load throws, so the grid is never left
    // mid-change.
    emit aboutToChange();
    m_adding = false;
    m_staged.clear();
    try {
        load();
        // The filter is applied again to the new rows, which also picks the first row as current.
        applyFilter();
    } catch (...) {
        emit changed();
        throw;
    }
    emit changed();
}

void Recordset::setFilter(int col, const QString &prefix)
{
    // A text that extends the last one keeps a subset of the rows it kept (letter case is
    // ignored alike in both): only those are looked at again. The rows must be as the last full
    // look left them: in their order, and none hidden changed since.
    const bool narrow = !prefix.isEmpty() && col == m_filterCol && m_visible && m_visibleOrdered &&
                        !m_hiddenChanged && prefix.startsWith(m_filterText, Qt::CaseInsensitive);
    emit aboutToChange();
    m_filterCol = prefix.isEmpty() ? -1 : col;
    m_filterText = prefix;
    // A narrowed filter erases from the visible list in place; otherwise every row is looked at.
    applyFilter(narrow);
    emit changed();
}

namespace {
// Kinds whose display text differs from the stored text, so a filter matches them against the
// display form.
bool displayDiffers(ColumnKind kind)
{
    return kind == ColumnKind::Date || kind == ColumnKind::Time || kind == ColumnKind::DateTime ||
           kind == ColumnKind::YesNo;
}
} // namespace

// Tests one row without keys or a cache, for the rows that readAdded brings in.
bool Recordset::filterKeeps(size_t physical) const
{
    if (m_filterCol < 0)
        return true;
    // A null cell never passes a filter.
    if (cellNull(physical, m_filterCol))
        return false;
    const ColumnKind kind = m_columns[size_t(m_filterCol)].kind;
    const QString stored = cellText(physical, m_filterCol);
    return (displayDiffers(kind) ? toDisplay(kind, stored) : stored)
        .startsWith(m_filterText, Qt::CaseInsensitive);
}

namespace {
constexpr quint64 SlowKey = ~quint64(0); // no ASCII letter lowers to 0xFF
} // namespace

// The cell's first eight bytes, ASCII lowered and padded with zero bytes; SlowKey for a null cell
// or one whose first bytes hold a zero byte or a letter beyond ASCII.
quint64 Recordset::keyOf(size_t physical, int col) const
{
    const quint32 base = m_rows[physical].cells + quint32(col);
    if (m_offsets[base] & NullBit)
        return SlowKey;
    const quint32 start = m_offsets[base];
    const quint32 len = std::min((m_offsets[base + 1] & ~NullBit) - start, 8u);
    quint64 key = 0;
    // Example: a cell "Abc" gives a, b and c in the three lowest bytes and zeros above; a cell
    // "Zoë" reaches a byte of 0x80 or more and gives SlowKey.
    for (quint32 i = 0; i < len; ++i) {
        const uchar c = uchar(asciiLower(m_pool[start + i]));
        // A zero byte would look like padding, so it also forces the slow path.
        if (c == 0 || c >= 0x80)
            return SlowKey;
        key |= quint64(c) << (8 * i);
    }
    return key;
}

void Recordset::keepKey(size_t physical)
{
    // Keys are kept in step only after applyFilter has built them for a column.
    if (m_keysCol < 0)
        return;
    if (physical < m_keys.size())
        m_keys[physical] = keyOf(physical, m_keysCol);
    else if (physical == m_keys.size())
        m_keys.push_back(keyOf(physical, m_keysCol));
    else
        m_keysCol = -1;
}

void Recordset::applyFilter(bool narrow)
{
    // A fresh list is built ascending, and no hidden row has changed since.
    m_visibleOrdered = true;
    m_hiddenChanged = false;
    if (m_filterCol < 0) {
        m_visible.reset();
        m_pos = recordCount() ? 0 : -1;
        return;
    }
    const int col = m_filterCol;
    const ColumnKind kind = m_columns[size_t(col)].kind;
    const QByteArray needle = m_filterText.toUtf8();
    // Only an all-ASCII needle can use the byte-wise comparisons.
    bool ascii = std::all_of(needle.begin(), needle.end(), [](char c) { return uchar(c) < 0x80; });
    const bool converted = displayDiffers(kind);
    QByteArray lowered = needle;
    for (char &c : lowered)
        c = asciiLower(c);
    // The keys hold the first eight bytes; a longer text is checked on in the cell.
    const bool keyed = ascii && !converted && !lowered.contains('\0');
    quint64 needleKey = 0, mask = 0;
    if (keyed) {
        // Keys are rebuilt for the whole snapshot when another column was keyed or the row count
        // has changed.
        if (m_keysCol != col || m_keys.size() != m_rows.size()) {
            m_keys.resize(m_rows.size());
            for (size_t r = 0; r < m_rows.size(); ++r)
                m_keys[r] = keyOf(r, col);
            m_keysCol = col;
        }
        // Example: the needle "ab" gives needleKey with a and b in its two low bytes and mask
        // 0xFFFF, so a key matches when its first two bytes do.
        for (qsizetype i = 0; i < std::min<qsizetype>(lowered.size(), 8); ++i) {
            needleKey |= quint64(uchar(lowered[i])) << (8 * i);
            mask |= quint64(0xFF) << (8 * i);
        }
    }
    // Results of display conversion by stored bytes, viewed in m_pool, kept for this pass only.
    std::unordered_map<std::string_view, bool> seen;
    // Whether the cell's text begins with the needle from its byte `from` on, the bytes before
    // matched already.
    const auto asciiMatch = [&](size_t r, qsizetype from) {
        const quint32 base = m_rows[r].cells + quint32(col);
        const quint32 start = m_offsets[base] & ~NullBit;
        const quint32 len = (m_offsets[base + 1] & ~NullBit) - start;
        // A cell shorter than the needle cannot begin with it.
        if (len < quint32(lowered.size()))
            return false;
        const char *p = m_pool.data() + start;
        for (qsizetype i = from; i < lowered.size(); ++i) {
            if (uchar(p[i]) >= 0x80) // a few letters beyond ASCII fold to ASCII ones
                return cellText(r, col).startsWith(m_filterText, Qt::CaseInsensitive);
            if (asciiLower(p[i]) != lowered[i])
                return false;
        }
        return true;
    };
    const auto keeps = [&](size_t r) {
        // A key match still needs the row unmarked and, for a needle over eight bytes, the rest
        // checked from byte 8.
        if (keyed && m_keys[r] != SlowKey)
            return (m_keys[r] & mask) == needleKey && !m_rows[r].removed &&
                   (lowered.size() <= 8 || asciiMatch(r, 8));
        // Rows with SlowKey, or every row when nothing is keyed, come here.
        if (m_rows[r].removed || cellNull(r, col))
            return false;
        if (ascii && !converted)
            return asciiMatch(r, 0);
        if (converted) {
            // Dates repeat across rows: convert each stored value once.
            const quint32 base = m_rows[r].cells + quint32(col);
            const quint32 start = m_offsets[base] & ~NullBit;
            const std::string_view stored(m_pool.data() + start,
                                          (m_offsets[base + 1] & ~NullBit) - start);
            auto it = seen.find(stored);
            if (it == seen.end())
                it = seen.emplace(stored, toDisplay(kind, cellText(r, col))
                                              .startsWith(m_filterText, Qt::CaseInsensitive))
                         .first;
            return it->second;
        }
        // A needle beyond ASCII on a plain text column is compared as text, with Qt folding letter
        // case.
        return cellText(r, col).startsWith(m_filterText, Qt::CaseInsensitive);
    };
    if (narrow) {
        // Narrowing only drops rows, so the list stays ascending.
        std::erase_if(*m_visible, [&](quint32 r) { return !keeps(r); });
    } else {
        std::vector<quint32> keep;
        if (keyed) {
            // The keys alone rule out most rows in one pass over them: only a row whose key
            // matches, or that has none, is looked at further.
            const quint64 *keys = m_keys.data();
            // SlowKey rows pass the first test, so keeps checks them in full.
            for (size_t r = 0, n = m_rows.size(); r < n; ++r)
                if (((keys[r] & mask) == needleKey || keys[r] == SlowKey) && keeps(r))
                    keep.push_back(quint32(r));
        } else {
            for (size_t r = 0; r < m_rows.size(); ++r)
                if (keeps(r))
                    keep.push_back(quint32(r));
        }
        m_visible = std::move(keep);
    }
    // The first kept row becomes current, or -1 when none is kept.
    m_pos = m_visible->empty() ? -1 : 0;
}
