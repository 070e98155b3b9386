/*
 * Shows one table's payments in a grid and filters them by a chosen criterion as the user types.
 * Clearing the search box reopens the recordset, so payments recorded since are listed again. The
 * recordset is opened once in the constructor.
 */
#include "PaymentSearchWindow.h"

#include "common/CloseInterface.h"
#include "common/KeyFilter.h"
#include "common/Messages.h"
#include "common/RecordGrid.h"
#include "common/RecordsetModel.h"
#include "common/Texts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

PaymentSearchWindow::PaymentSearchWindow(QWidget *parent, Setup setup)
    : QWidget(parent), m_setup(std::move(setup))
{
    setObjectName(m_setup.name);
    setWindowTitle(QStringLiteral("Search Payments"));
    auto *lblCriteria = new QLabel(QStringLiteral("Criteria"), this);
    cboSearchType = new QComboBox(this);
    cboSearchType->setObjectName(QStringLiteral("cboSearchType"));
    // Each item carries its column name as data, which search turns into a column index.
    for (const RecordCriterion &c : std::as_const(m_setup.criteria))
        cboSearchType->addItem(c.item, c.column);
    // No criterion starts chosen, so typing filters nothing until one is picked.
    cboSearchType->setCurrentIndex(-1);
    cboSearchType->setMinimumWidth(200);
    lblCriteria->setBuddy(cboSearchType);
    auto *lblSearchFor = new QLabel(QStringLiteral("Search For:"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setMinimumWidth(260);
    KeyFilter::install(txtSearch, KeyFilter::None, {});
    lblSearchFor->setBuddy(txtSearch);
    auto *caption = new QLabel(m_setup.gridCaption, this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    m_model = new RecordsetModel(this);
    grid = makeRecordGrid(this, m_setup.gridName, m_model, [](int) {});
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(closeInterfaceTip);
    connect(txtSearch, &QLineEdit::textChanged, this, &PaymentSearchWindow::search);
    connect(cmdClose, &QPushButton::clicked, this, [this] { askToCloseInterface(this); });

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(lblCriteria);
    searchRow->addWidget(cboSearchType);
    searchRow->addSpacing(12);
    searchRow->addWidget(lblSearchFor);
    searchRow->addWidget(txtSearch);
    searchRow->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(caption);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    // The recordset is opened before fitGridColumns runs, so the grid already holds its rows when
    // the columns are fitted.
    opening();
    fitGridColumns(grid);
}

void PaymentSearchWindow::opening()
{
    // m_rs is assigned only if the open call returns; the model then gets whatever m_rs holds,
    // null if nothing was ever opened.
    runGuarded([this] { m_rs = m_setup.open(); });
    m_model->setRecordset(m_rs);
}

void PaymentSearchWindow::search(const QString &text)
{
    if (text.isEmpty()) {
        opening(); // payments recorded meanwhile show too
        return;
    }
    // With no criterion chosen or no recordset open, the text is ignored and the grid keeps its
    // last filter.
    if (cboSearchType->currentIndex() < 0 || !m_rs)
        return;
    m_rs->setFilter(m_rs->columnIndex(cboSearchType->currentData().toString()), text);
}
