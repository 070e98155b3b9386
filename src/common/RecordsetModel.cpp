#include "RecordsetModel.h"

#include <QHeaderView>
#include <QTableView>

namespace {

// The row numbers beside a grid. A grid's rows are numbered by place, all of one height, and
// never hidden or moved, so a row removed anywhere leaves this header as if its last row had
// gone: it drops its last section alone, where Qt's own handling of a removal walks every
// section, a cost that grows with the table.
class RowNumbers : public QHeaderView
{
public:
    explicit RowNumbers(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
    {
        // As the grid's own header is set up.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    void setModel(QAbstractItemModel *model) override
    {
        if (model == this->model())
            return;
        disconnect(m_removals);
        QHeaderView::setModel(model);
        // Qt's handler is taken off by name; should it not be found, it stays and this one is
        // not added, so each removal is still counted once.
        if (model && disconnect(model, SIGNAL(rowsRemoved(QModelIndex, int, int)), this,
                                SLOT(_q_sectionsRemoved(QModelIndex, int, int))))
            m_removals =
                connect(model, &QAbstractItemModel::rowsRemoved, this, &RowNumbers::dropLast);
    }

private:
    void dropLast(const QModelIndex &parent, int first, int last)
    {
        if (parent.isValid())
            return;
        const int left = count() - (last - first + 1);
        if (left > 0)
            initializeSections(left - 1, left - 1); // keeps the sections before it
        else
            initializeSections(); // none left
        viewport()->update();
    }

    QMetaObject::Connection m_removals;
};

} // namespace

RecordsetModel::RecordsetModel(QObject *parent) : QAbstractTableModel(parent) {}

void RecordsetModel::setRecordset(RecordsetPtr rows)
{
    beginResetModel();
    if (m_rs)
        for (const QMetaObject::Connection &c : m_connections)
            disconnect(c);
    m_connections.clear();
    m_rs = std::move(rows);
    if (m_rs) {
        const Recordset *rs = m_rs.get();
        m_connections = {
            connect(rs, &Recordset::aboutToChange, this, [this] { beginResetModel(); }),
            connect(rs, &Recordset::changed, this, [this] { endResetModel(); }),
            connect(rs, &Recordset::rowUpdated, this,
                    [this](int row) {
                        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
                    }),
            // A row written is told as that row alone, so the grid keeps its place and
            // measures nothing else.
            connect(rs, &Recordset::aboutToInsertRow, this,
                    [this](int row) {
                        m_changingRows = true;
                        beginInsertRows({}, row, row);
                    }),
            connect(rs, &Recordset::rowInserted, this,
                    [this] {
                        endInsertRows();
                        m_changingRows = false;
                    }),
            connect(rs, &Recordset::aboutToRemoveRow, this,
                    [this](int row) {
                        m_changingRows = true;
                        beginRemoveRows({}, row, row);
                    }),
            connect(rs, &Recordset::rowRemoved, this,
                    [this] {
                        endRemoveRows();
                        m_changingRows = false;
                    }),
        };
    }
    endResetModel();
}

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_rs ? 0 : m_rs->recordCount();
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_rs ? 0 : m_rs->columnCount();
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!m_rs || !index.isValid() || index.row() >= m_rs->recordCount() ||
        index.column() >= m_rs->columnCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_rs->textAt(index.row(), index.column());
    return {};
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_rs)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section < m_rs->columnCount() ? QVariant(m_rs->columnName(section)) : QVariant();
    return QVariant(section + 1);
}

void RecordsetModel::makeCurrent(int row)
{
    if (m_rs)
        m_rs->moveTo(row);
}

void bindGrid(QTableView *grid, RecordsetModel *model)
{
    grid->setVerticalHeader(new RowNumbers(grid));
    // A row leaving the grid takes the highlight with it. The grid would move it on to the next
    // row, which is not the record shown (a window whose record is deleted goes idle, and takes
    // that away again). Connected before the grid's own handler, so it runs first.
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, grid,
                     [grid](const QModelIndex &, int first, int last) {
                         const int row = grid->currentIndex().row();
                         if (row >= first && row <= last)
                             grid->selectionModel()->clearCurrentIndex();
                     });
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab leave the grid along the window's order, as from any other control; the
    // arrows, Page Up/Down and Ctrl+Home/End move between the rows.
    grid->setTabKeyNavigation(false);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setStretchLastSection(true);
}
