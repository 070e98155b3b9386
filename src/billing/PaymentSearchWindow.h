#pragma once

#include "common/RecordCriterion.h"
#include "common/SharedRows.h"
#include "data/Recordset.h"

#include <functional>

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordsetModel;

// Lists the recorded payments of one table and narrows the list as the user types. Nothing is
// picked or written.
class PaymentSearchWindow : public QWidget
{
    Q_OBJECT
public:
    struct Setup
    {
        QString name = {};
        std::function<RecordsetPtr()> open = {};
        QString gridName = {};
        QString gridCaption = {};
        QList<RecordCriterion> criteria = {};
    };

    void search(const QString &text);

    QComboBox *cboSearchType;
    QLineEdit *txtSearch;
    QTableView *grid;
    QPushButton *cmdClose;

protected:
    PaymentSearchWindow(QWidget *parent, Setup setup);

private:
    void opening();

    Setup m_setup;
    RecordsetPtr m_rs;
    RecordsetModel *m_model;
};
