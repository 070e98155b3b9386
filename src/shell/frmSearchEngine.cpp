/*
 * Searches six shared recordsets from one window. The user chooses a table, then one of that
 * table's criterion columns, then types text that filters the rows shown in a single grid through
 * m_model. At construction, openAll opens each table and copies its handle into m_rows, and later
 * choices work on those handles. Typing before both choices are made only warns. Clearing the text
 * reopens the chosen table, and any database error leads to every table being reopened.
 */
#include "frmSearchEngine.h"

#include "common/CloseInterface.h"
#include "common/Messages.h"
#include "common/PatientCriteria.h"
#include "common/RecordGrid.h"
#include "common/RecordsetModel.h"
#include "common/Texts.h"
#include "data/SharedRecordsets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// One entry per searchable table: the text shown in the table list, the shared slot its open
// function fills, that function, and the criteria as pairs of list text and column name.
struct InfoTable
{
    const char *item;
    RecordsetPtr *shared;
    void (*open)();
    QList<RecordCriterion> criteria;
};

// Both payment tables search by the same two columns.
const QList<RecordCriterion> paymentCriteria = {{"Patient ID", "PatientID"},
                                                {"Patient Name", "PatientName"}};

// In the order of the table list.
const std::array<InfoTable, 6> &infoTables()
{
    // Built once, on the first call. The position of each entry is also its index in cboInfoTable
    // and in m_rows, so the order must stay in step with both.
    static const std::array<InfoTable, 6> tables = {{
        {"Inpatient Information", &rsInpatients, openInpatients, patientCriteria()},
        {"Outpatient Information", &rsOutpatients, openOutpatients, patientCriteria()},
        {"Inpatient Payment Details", &rsInpatientBilling, openInpatientBilling, paymentCriteria},
        {"Outpatient Payment Details", &rsOutpatientBilling, openOutpatientBilling,
         paymentCriteria},
        {"Doctor Information",
         &rsDoctors,
         openDoctors,
         {{"Doctor ID", "DoctorID"},
          {"First Name", "FirstName"},
          {"Surname", "Surname"},
          {"Gender", "Gender"},
          {"NIC Number", "NICNumber"},
          {"License Number", "LicenceNo"},
          {"Specialization", "Specialization"}}},
        {"Doctor's Schedule Information",
         &rsDoctorSchedules,
         openDoctorSchedules,
         {{"Doctor ID", "DoctorID"}}},
    }};
    return tables;
}

const QString tableSelect = QStringLiteral("-------------------SELECT---------------------");
const QString criterionSelect = QStringLiteral("--------------------SELECT-------------------");

// A list that shows its text in an edit field; only a pick from the drop-down chooses an item.
QComboBox *pickList(const char *name)
{
    auto *list = new QComboBox;
    list->setObjectName(QLatin1StringView(name));
    // An editable combo whose line edit is read-only can show a SELECT text that is not one of its
    // items. NoInsert keeps any edit text from being added as an item.
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->lineEdit()->setReadOnly(true);
    return list;
}

// Wide enough to show its SELECT text and any item it can hold in full.
void fitWidth(QComboBox *list, const QString &select, const QStringList &items)
{
    int text = list->fontMetrics().horizontalAdvance(select);
    for (const QString &item : items)
        text = std::max(text, list->fontMetrics().horizontalAdvance(item));
    // The minimum width is the widest text, plus the scroll-bar width, plus 24 px. For example, a
    // 210 px widest item and a 16 px scroll bar give 250 px.
    list->setMinimumWidth(text + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24);
}

} // namespace

frmSearchEngine::frmSearchEngine(QWidget *parent)
    : QWidget(parent), cboInfoTable(pickList("cboInfoTable")), cboInfoType(pickList("cboInfoType")),
      txtSearchData(new QLineEdit), lblInformation(new QLabel), dgrdInformation(new QTableView),
      cmdClose(new QPushButton(QStringLiteral("&Close"))), m_model(new RecordsetModel(this))
{
    setObjectName(QStringLiteral("frmSearchEngine"));
    setWindowTitle(QStringLiteral("Search Engine"));
    txtSearchData->setObjectName(QStringLiteral("txtSearchData"));
    lblInformation->setObjectName(QStringLiteral("lblInformation"));
    dgrdInformation->setObjectName(QStringLiteral("dgrdInformation"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(closeInterfaceTip);
    QFont bold = txtSearchData->font();
    bold.setBold(true);
    txtSearchData->setFont(bold);

    for (const InfoTable &t : infoTables())
        cboInfoTable->addItem(QLatin1StringView(t.item));
    QStringList tableItems, criteriaItems;
    for (const InfoTable &t : infoTables()) {
        tableItems << QLatin1StringView(t.item);
        for (const RecordCriterion &c : t.criteria)
            criteriaItems << c.item;
    }
    fitWidth(cboInfoTable, tableSelect, tableItems);
    // The criterion list is sized for the criteria of all six tables at once, so it keeps its
    // width whichever table fills it.
    fitWidth(cboInfoType, criterionSelect, criteriaItems);
    // Index -1 first, so the SELECT text replaces the first item instead of showing beside a
    // current item.
    cboInfoTable->setCurrentIndex(-1);
    cboInfoTable->setEditText(tableSelect);
    cboInfoType->setEditText(criterionSelect);
    cboInfoType->setEnabled(false);
    bindGrid(dgrdInformation, m_model);

    auto *top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Information Table")), 0, 0);
    top->addWidget(cboInfoTable, 1, 0);
    top->addWidget(new QLabel(QStringLiteral("Search Criteria")), 0, 1);
    top->addWidget(cboInfoType, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Search Text")), 0, 2);
    top->addWidget(txtSearchData, 1, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblInformation);
    layout->addWidget(dgrdInformation, 1);
    layout->addLayout(bottom);

    // Tables are opened after the layout is built and before any signal is connected, so no slot
    // can run while m_rows is being filled.
    runGuarded([this] { openAll(); });

    // activated fires only on a pick by the user, so the clear() and setCurrentIndex(-1) calls in
    // tableChosen do not reach criterionChosen.
    connect(cboInfoTable, &QComboBox::activated, this, &frmSearchEngine::tableChosen);
    connect(cboInfoType, &QComboBox::activated, this, &frmSearchEngine::criterionChosen);
    connect(txtSearchData, &QLineEdit::textChanged, this, &frmSearchEngine::searchChanged);
    connect(cmdClose, &QPushButton::clicked, this, [this] { askToCloseInterface(this); });
}

void frmSearchEngine::openAll()
{
    openConnection();
    // For each table, the open function refreshes the shared slot, and its handle is then copied
    // into the matching slot of m_rows.
    for (size_t i = 0; i < infoTables().size(); ++i) {
        infoTables()[i].open();
        m_rows[i] = *infoTables()[i].shared;
    }
}

// The grid takes the window's width, as in the record windows; its columns fit their contents.
void frmSearchEngine::fitGrid()
{
    fitGridColumns(dgrdInformation);
}

void frmSearchEngine::tableChosen(int index)
{
    // Ignores -1 and any index outside the six tables.
    if (index < 0 || index >= int(infoTables().size()))
        return;
    const InfoTable &table = infoTables()[size_t(index)];
    m_table = index;
    // A new table needs a new criterion, so typing right after a table change warns instead of
    // filtering by a column of the previous table.
    m_criterion = -1;
    cboInfoType->clear();
    for (const RecordCriterion &c : table.criteria)
        cboInfoType->addItem(c.item);
    lblInformation->setText(QLatin1StringView(table.item) + QStringLiteral(" Table"));
    RecordsetPtr &rows = m_rows[size_t(index)];
    // Removes a filter left from an earlier search so the grid shows every row. A null handle from
    // a failed open is passed to the model as it is.
    if (rows && rows->isFiltered())
        rows->clearFilter();
    m_model->setRecordset(rows);
    fitGrid();
    txtSearchData->clear();
    cboInfoType->setCurrentIndex(-1);
    cboInfoType->setEditText(criterionSelect);
    cboInfoType->setEnabled(true);
}

void frmSearchEngine::criterionChosen(int index)
{
    m_criterion = index;
}

void frmSearchEngine::searchChanged(const QString &text)
{
    // With no table or no criterion, typing a character clears the box. That clear re-enters this
    // slot with empty text, which shows the warning, so one keystroke gives one warning.
    if (m_table < 0 || m_criterion < 0) {
        if (!text.isEmpty())
            txtSearchData->clear(); // comes back here empty and warns once
        else
            showMessage(QStringLiteral("Please Select A Search Criteria!"),
                        QStringLiteral("No Search Criteria!"), QMessageBox::Warning);
        return;
    }
    const InfoTable &table = infoTables()[size_t(m_table)];
    RecordsetPtr &rows = m_rows[size_t(m_table)];
    try {
        if (!text.isEmpty()) {
            if (!rows)
                throw DbError(QStringLiteral("not open"));
            // m_criterion indexes this table's criteria, since tableChosen filled cboInfoType from
            // the same list in the same order. The criterion's column name is turned into the
            // recordset's column index.
            rows->setFilter(rows->columnIndex(table.criteria[m_criterion].column), text);
        } else {
            // Empty text reopens the table from the database rather than just dropping the filter.
            // Because rows refers into m_rows, the assignment replaces the window's handle, and
            // the model is then bound to it again.
            table.open();
            rows = *table.shared;
            m_model->setRecordset(rows);
            fitGrid();
        }
    } catch (const DbError &) {
        // Not reported: every table is read anew and the window keeps what it shows.
        try {
            // A second failure is also swallowed, leaving m_rows holding whatever handles openAll
            // had copied before it threw.
            openAll();
        } catch (const DbError &) {
        }
    }
}
