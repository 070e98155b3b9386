#pragma once

#include <QString>
#include <functional>
#include <memory>

class QTableView;
class QWidget;
class Recordset;
class RecordsetModel;

// A grid bound to the model: the row the user makes current (click, keys, Tab into the grid)
// becomes the recordset's current row before onRowChosen runs.
QTableView *makeRecordGrid(QWidget *parent, const QString &name, RecordsetModel *model,
                           std::function<void(int)> onRowChosen);

// Makes the row the grid's current row as the window's own move, not as the user's choice.
void setGridRow(QTableView *grid, int row);

// Sizes the grid's columns to their contents (a long column kept to a readable width) and gives
// back the width the grid needs to show them all, frame, row numbers and scroll bar included.
int fitGridColumns(QTableView *grid);

// Shows other rows in the grid, its columns fitted to them: measured once, rather than first
// widened as for rows read afresh and then fitted.
void showRowsFitted(QTableView *grid, RecordsetModel *model, std::shared_ptr<Recordset> rows);

// Shows other rows in the grid, each column as wide as its contents while they all fit its
// width; when they do not (a small screen, a resize) the widest give way first, down to a floor,
// so the last ones (the amounts) show without scrolling.
void showRowsInRoom(QTableView *grid, RecordsetModel *model, std::shared_ptr<Recordset> rows);
