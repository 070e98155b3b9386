#pragma once

#include "data/Recordset.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordsetModel;

// Looks through six kinds of stored information without opening their own windows. Reads only.
class frmSearchEngine : public QWidget
{
    Q_OBJECT
public:
    explicit frmSearchEngine(QWidget *parent = nullptr);

    void tableChosen(int index);
    void criterionChosen(int index);
    void searchChanged(const QString &text);

    QComboBox *cboInfoTable;
    QComboBox *cboInfoType;
    QLineEdit *txtSearchData;
    QLabel *lblInformation; // the grid's caption
    QTableView *dgrdInformation;
    QPushButton *cmdClose;

private:
    void openAll();
    void fitGrid();

    std::array<RecordsetPtr, 6> m_rows; // the window's own handles, one per table
    RecordsetModel *m_model;
    int m_table = -1;
    int m_criterion = -1;
};
