#pragma once

#include "data/Recordset.h"

#include <QAbstractTableModel>
#include <QPointer>

class QTableView;

// A grid over a Recordset, headed by its column names. Painting is lazy, so a large table costs
// no more to show than a screenful.
class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RecordsetModel(QObject *parent = nullptr);

    void setRecordset(RecordsetPtr rows); // binds the grid to the recordset of this moment
    RecordsetPtr recordset() const { return m_rs; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The clicked grid row becomes the recordset's current row.
    void makeCurrent(int row);
    // A row is being added or removed: the grid's current row may move with it, but that move is
    // no one's choice.
    bool changingRows() const { return m_changingRows; }

private:
    RecordsetPtr m_rs;
    QList<QMetaObject::Connection> m_connections;
    bool m_changingRows = false;
};

// Binds a grid to the model: whole-row selection, Tab leaving the grid, the rows' look. Which
// row the user chooses is makeRecordGrid's (RecordGrid.h), for every grid that has one.
void bindGrid(QTableView *grid, RecordsetModel *model);
