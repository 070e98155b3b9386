#pragma once

#include "Database.h"
#include "Schema.h"

#include <QObject>
#include <QVariant>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

// A client-side snapshot of a query: every row is read at open. Rows are identified by the
// database's rowid, never by the visible identifier. Values are read and written as the
// windows show them; conversion to storage happens in Values.
//
// Writes (update of a new or current row, deleteCurrent) go to the database at once, but the
// snapshot shows them only when the outermost transaction open on the connection commits (at
// once when none is open); only the touched row is read back. Until then the snapshot shows the
// rows as they were. When the write is rolled back, the recordset returns to what it was before
// the write: a new row stays pending with its staged values, the current row stays current.
class Recordset : public QObject
{
    Q_OBJECT
public:
    struct Column
    {
        QString name;
        ColumnKind kind = ColumnKind::Text;
        bool databaseSupplied = false;
    };

    // All rows of a table (or those whose column equals the value), in insertion order.
    static std::shared_ptr<Recordset> openTable(std::shared_ptr<Database> db, const TableDef &table,
                                                const QString &whereColumn = {},
                                                const QVariant &whereValue = {},
                                                const QStringList &columns = {},
                                                bool whereNot = false);
    // A read-only query; the first result column must not be a rowid.
    static std::shared_ptr<Recordset> openQuery(std::shared_ptr<Database> db, const QString &sql,
                                                const QVariantList &params,
                                                std::vector<Column> columns);

    ~Recordset() override;

    // Rows and position (over the rows the filter leaves visible).
    int recordCount() const;
    bool bof() const { return m_pos < 0 || recordCount() == 0; }
    bool eof() const { return m_pos >= recordCount() || recordCount() == 0; }
    int absolutePosition() const { return m_pos; } // 0-based; -1 before first
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void moveTo(int position); // clamps to before-first / after-last
    bool seekRowId(qint64 rowId);
    qint64 rowId() const; // current row's key, or -1

    // Columns.
    int columnCount() const { return int(m_columns.size()); }
    QString columnName(int col) const { return m_columns[size_t(col)].name; }
    ColumnKind columnKind(int col) const { return m_columns[size_t(col)].kind; }
    int columnIndex(QAnyStringView name) const;
    QString tableName() const { return m_table ? QString::fromLatin1(m_table->name) : QString(); }

    // Values of the current row (or of the pending new row while adding), as windows show them.
    QString text(int col) const;
    QString text(QAnyStringView column) const { return text(columnIndex(column)); }
    bool isNull(int col) const;
    QVariant value(int col) const; // null, or the display text
    // Any visible row, for grids.
    QString textAt(int position, int col) const;
    bool isNullAt(int position, int col) const;
    QString storedAt(int position, int col) const; // raw storage text

    // Shows the row of this recordset's table whose rowid is given, as it now stands in the
    // database: found in the snapshot or read in from the database and appended (shown even
    // when a filter would hide it). A pending new row and staged values are dropped and the row
    // becomes current. False, with nothing changed, when the database holds no such row among
    // this recordset's rows (a row of the snapshot the database no longer holds is removed).
    bool adoptRow(qint64 rowId);
    // The current row still stands in the database as this snapshot read it: nobody has changed
    // or deleted it since, nor moved it out of the recordset's rows. False with no current row.
    bool currentRowAsStored() const;
    // Brings in the rows of this recordset's table stored since the last read (a rowid above the
    // highest read), each after the others, shown when the filter keeps it; rows already held
    // are left as they are. Costs only the new rows. Returns how many came in; 0 for a query.
    int readAdded();
    // Lets go of the rows held that the database no longer holds within the recordset's
    // condition (deleted elsewhere). Reads nothing unless a row was deleted on the connection or
    // another connection committed since the rows were last known whole; then one count of the
    // stored rows tells whether any went, and only then are their keys read. Returns how many
    // went; 0 for a query.
    int dropDeleted();

    // Writing. setValue stages a value on the pending row or the current row; update writes it.
    void addNew();
    bool isAdding() const { return m_adding; }
    void setValue(int col, const QVariant &value);
    void setValue(QAnyStringView column, const QVariant &value)
    {
        setValue(columnIndex(column), value);
    }
    void update();
    void cancelUpdate();
    void deleteCurrent();
    void requery();

    // Keeps only the rows whose column begins with the text, ignoring letter case; the text is
    // literal (no wildcards). An empty text shows every row again.
    void setFilter(int col, const QString &prefix);
    void clearFilter() { setFilter(-1, QString()); }
    bool isFiltered() const { return m_visible.has_value(); }

    std::shared_ptr<Database> database() const { return m_db; }
    size_t memoryUsed() const;

signals:
    void aboutToChange(); // rows are about to be reread or filtered afresh
    void changed();
    void rowUpdated(int position);
    // One row shown or no longer shown at a visible position; the others keep their order.
    void aboutToInsertRow(int position);
    void rowInserted();
    void aboutToRemoveRow(int position);
    void rowRemoved();

private:
    class RowWrite;
    // Grows by resize without zeroing first: every element is written at once after.
    template <class T> struct Unfilled : std::allocator<T>
    {
        template <class U> struct rebind
        {
            using other = Unfilled<U>;
        };
        Unfilled() = default;
        template <class U> Unfilled(const Unfilled<U> &) noexcept {}
        template <class U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
        template <class U, class... A> void construct(U *p, A &&...args)
        {
            ::new (static_cast<void *>(p)) U(std::forward<A>(args)...);
        }
    };
    using Offsets = std::vector<quint32, Unfilled<quint32>>;
    struct Pending
    {
        bool adding;
        std::vector<std::optional<QVariant>> staged;
        qint64 rowId;
        int position;
    };

    Recordset(std::shared_ptr<Database> db, const TableDef *table, std::vector<Column> columns);
    void load();
    void storeCells(quint32 *offsets, struct sqlite3_stmt *stmt, int firstCol);
    bool readRow(qint64 rowId, std::vector<quint32> &offsets);
    void appendRow(qint64 rowId, const std::vector<quint32> &offsets, bool visible = true);
    void showAppended(qint64 rowId, const std::vector<quint32> &offsets);
    void removeShown(size_t physical);
    void removeRow(size_t physical);
    void dropRemoved();
    void applyWrite(const RowWrite &write);
    void restore(const Pending &state);
    Pending pending() const;
    long findRow(qint64 rowId, size_t hint) const; // physical index, or -1
    int positionOf(size_t physical) const;         // visible position, or -1
    size_t physicalRow(int position) const;
    QString cellText(size_t physical, int col) const;
    bool cellNull(size_t physical, int col) const;
    void applyFilter(bool narrow = false);
    bool filterKeeps(size_t physical) const;
    quint64 keyOf(size_t physical, int col) const;
    void keepKey(size_t physical);
    void requireTable() const;
    void requireCurrent() const;

    struct Row
    {
        qint64 rowId;
        quint32 cells;        // index of the row's first offset in m_offsets
        bool removed = false; // gone from the database, left in place until dropRemoved
    };
    static constexpr quint32 NullBit = 0x80000000u;

    std::shared_ptr<Database> m_db;
    const TableDef *m_table;
    std::vector<Column> m_columns;
    QString m_sql;
    QVariantList m_params;
    QString m_rowSql;   // one row by rowid, within the recordset's condition
    QString m_addedSql; // the rows above a rowid, within the recordset's condition
    QString m_countSql; // how many rows the condition holds
    QString m_keysSql;  // their keys, in order
    qint64 m_highestRead = 0;
    Database::ChangeMark m_deletesSeen; // as the rows held were last known whole
    std::vector<char> m_textOnly;       // per column: stored as text or null, never as a number

    std::vector<char> m_pool; // every cell's UTF-8 storage text, back to back
    Offsets m_offsets;        // per row: columnCount + 1 starts; NullBit marks a null cell
    std::vector<Row> m_rows;
    std::optional<std::vector<quint32>> m_visible;
    // A row removed is marked where it stands instead of moving every later row up, so a
    // delete costs the same at any size; these are the marked rows, ascending. The marked rows
    // are dropped together once they are many.
    std::vector<quint32> m_removed;
    // Rows read by a query are in rowid order and stay so while rows are only appended with a
    // higher rowid, and the visible rows in physical order: lookups then search in halves. A row
    // brought in out of order switches to a rowid index built when first needed.
    bool m_rowsOrdered = true;
    bool m_visibleOrdered = true;
    mutable std::unordered_map<qint64, quint32> m_index;
    int m_filterCol = -1;
    QString m_filterText;
    // A row the filter hides was changed since the filter was applied, so it may match now: a
    // narrower text cannot then be applied to the visible rows alone.
    bool m_hiddenChanged = false;
    // Per row, the first eight bytes of the searched column's text in lower case, so a search
    // reads eight bytes a row rather than the row's cells (SlowKey: look at the cell itself).
    // Made at the first search of a column and kept as rows change.
    std::vector<quint64> m_keys;
    int m_keysCol = -1;
    int m_pos = -1;

    bool m_adding = false;
    std::vector<std::optional<QVariant>> m_staged; // storage values by column
};

using RecordsetPtr = std::shared_ptr<Recordset>;
