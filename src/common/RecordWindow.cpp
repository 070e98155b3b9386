#include "RecordWindow.h"

#include "CloseInterface.h"

#include "BoxText.h"
#include "Messages.h"
#include "data/Connection.h"
#include "data/Variables.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
constexpr int BoxWidth = 280;

QPushButton *pictureButton(QWidget *parent, const char *name, const QString &tip,
                           QStyle::StandardPixmap icon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1StringView(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setMinimumSize(44, 40);
    return b;
}

bool isTextBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}
} // namespace

RecordWindow::RecordWindow(QWidget *parent, Setup setup)
    : QWidget(parent), m_setup(std::move(setup))
{
    m_table = &tableDef(QLatin1StringView(m_setup.table));
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);

    m_boxArea = new QGroupBox(m_setup.boxAreaTitle, this);
    m_boxArea->setObjectName(QStringLiteral("fraInformation"));
    m_boxGrid = new QGridLayout(m_boxArea);
    m_boxGrid->setColumnMinimumWidth(3, 460); // room for the message panels beside the boxes
    m_boxGrid->setColumnStretch(3, 1);

    cmdAddNew = pictureButton(this, "cmdAddNew", tr("Add New"), QStyle::SP_FileIcon);
    cmdSave = pictureButton(this, "cmdSave", tr("Save"), QStyle::SP_DialogSaveButton);
    cmdUpdate = pictureButton(this, "cmdUpdate", tr("Update"), QStyle::SP_BrowserReload);
    cmdDelete = pictureButton(this, "cmdDelete", tr("Delete"), QStyle::SP_TrashIcon);
    cmdClose = pictureButton(this, "cmdClose", tr("Close"), QStyle::SP_DialogCloseButton);
    cmdFirst = pictureButton(this, "cmdFirst", tr("First"), QStyle::SP_MediaSkipBackward);
    cmdPrevious = pictureButton(this, "cmdPrevious", tr("Previous"), QStyle::SP_MediaSeekBackward);
    cmdNext = pictureButton(this, "cmdNext", tr("Next"), QStyle::SP_MediaSeekForward);
    cmdLast = pictureButton(this, "cmdLast", tr("Last"), QStyle::SP_MediaSkipForward);
    connect(cmdAddNew, &QPushButton::clicked, this, &RecordWindow::addNew);
    connect(cmdSave, &QPushButton::clicked, this, &RecordWindow::save);
    connect(cmdUpdate, &QPushButton::clicked, this, &RecordWindow::update);
    connect(cmdDelete, &QPushButton::clicked, this, &RecordWindow::deleteRecord);
    connect(cmdClose, &QPushButton::clicked, this, &RecordWindow::closeInterface);
    connect(cmdFirst, &QPushButton::clicked, this, &RecordWindow::moveFirst);
    connect(cmdPrevious, &QPushButton::clicked, this, &RecordWindow::movePrevious);
    connect(cmdNext, &QPushButton::clicked, this, &RecordWindow::moveNext);
    connect(cmdLast, &QPushButton::clicked, this, &RecordWindow::moveLast);

    lblMessage = new QLabel(
        QStringLiteral(
            "***Please Note That All Non-Compulsory Fields Have Been Marked With An Asterisk"),
        this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));

    if (!m_setup.gridName.isEmpty()) {
        lblCriteria = new QLabel(QStringLiteral("Criteria"), this);
        lblCriteria->setObjectName(QStringLiteral("lblCriteria"));
        cboSearchType = new QComboBox(this);
        cboSearchType->setObjectName(QStringLiteral("cboSearchType"));
        for (const Criterion &c : std::as_const(m_setup.criteria))
            cboSearchType->addItem(c.item, c.column);
        cboSearchType->setCurrentIndex(-1);
        cboSearchType->setMinimumWidth(200);
        lblSearchFor = new QLabel(QStringLiteral("Search For:"), this);
        lblSearchFor->setObjectName(QStringLiteral("lblSearchFor"));
        txtSearch = new QLineEdit(this);
        txtSearch->setObjectName(QStringLiteral("txtSearch"));
        txtSearch->setMinimumWidth(BoxWidth);
        lblCriteria->setBuddy(cboSearchType);
        lblSearchFor->setBuddy(txtSearch);
        connect(txtSearch, &QLineEdit::textChanged, this, &RecordWindow::search);

        m_gridCaption = new QLabel(m_setup.gridCaption, this);
        m_gridCaption->setObjectName(QStringLiteral("lblGridCaption"));
        QFont f = m_gridCaption->font();
        f.setBold(true);
        m_gridCaption->setFont(f);
        m_model = new RecordsetModel(this);
        grid = makeRecordGrid(this, m_setup.gridName, m_model, [this](int row) { pickRow(row); });
    }

    tmrErrMsg = new QTimer(this);
    tmrErrMsg->setObjectName(QStringLiteral("tmrErrMsg"));
    tmrErrMsg->setInterval(1000);
    connect(tmrErrMsg, &QTimer::timeout, this, &RecordWindow::tmrErrMsgTimer);
}

QTableView *makeRecordGrid(QWidget *parent, const QString &name, RecordsetModel *model,
                           std::function<void(int)> onRowChosen)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->setResizeContentsPrecision(50);
    bindGrid(grid, model, onRowChosen);
    // Keyboard users pick the current grid row with Enter.
    QObject::connect(grid, &QTableView::activated, grid,
                     [model, onRowChosen](const QModelIndex &index) {
                         if (!index.isValid())
                             return;
                         model->makeCurrent(index.row());
                         onRowChosen(index.row());
                     });
    return grid;
}

int fitGridColumns(QTableView *grid)
{
    constexpr int LongestColumn = 320; // notes and other long texts wrap no further than this
    grid->resizeColumnsToContents();
    int width = grid->verticalHeader()->sizeHint().width() + 2 * grid->frameWidth() +
                grid->verticalScrollBar()->sizeHint().width();
    const int columns = grid->model()->columnCount();
    for (int c = 0; c < columns; ++c) {
        if (grid->columnWidth(c) > LongestColumn)
            grid->setColumnWidth(c, LongestColumn);
        width += grid->columnWidth(c);
    }
    // The stretched last column never shrinks below the header's default size.
    if (columns > 0 && grid->horizontalHeader()->stretchLastSection())
        width += std::max(0, grid->horizontalHeader()->defaultSectionSize() -
                                 grid->columnWidth(columns - 1));
    return width;
}

RecordCheck chosenCheck(QLineEdit *box, QWidget *partner, QWidget *button, const QString &message,
                        const QString &title, bool onUpdate)
{
    return {.passes = [box] { return !box->text().isEmpty(); },
            .message = message,
            .title = title,
            .mark = {box, partner},
            .focus = button,
            .onUpdate = onUpdate};
}

RecordWindow::~RecordWindow()
{
    if (m_rs && m_rs->isAdding())
        m_rs->cancelUpdate();
}

void RecordWindow::finishSetup()
{
    buildLayout();
    tmrErrMsg->start();
    opening();
}

// ---- declaring --------------------------------------------------------------------------------

void RecordWindow::addEntry(QWidget *box, const QString &label, const BoxOptions &options)
{
    int column = -1;
    if (!options.column.isEmpty()) {
        column = m_table->columnIndex(options.column);
    } else {
        column = m_nextColumn;
    }
    if (column < 0 || column >= int(m_table->columns.size()))
        column = -1;
    else
        m_nextColumn = column + 1;

    box->setParent(m_boxArea);
    auto *lbl = new QLabel(label, m_boxArea);
    lbl->setObjectName(QStringLiteral("lbl") + box->objectName().mid(3));
    lbl->setBuddy(box);
    if (options.flags & (Box::Identifier | Box::Locked)) {
        if (auto *e = qobject_cast<QLineEdit *>(box))
            e->setReadOnly(true);
        if (auto *e = qobject_cast<QPlainTextEdit *>(box))
            e->setReadOnly(true);
    }
    if (options.flags & Box::Identifier)
        if (auto *e = qobject_cast<QLineEdit *>(box))
            e->setAlignment(Qt::AlignCenter);
    if (options.flags & Box::DashPlaceholder)
        box->installEventFilter(this);
    if (options.filter != KeyFilter::None) {
        QLabel *panel = options.panel;
        KeyFilter::install(box, options.filter, [this, panel, box] {
            if (panel)
                showPanel(panel, box);
        });
    }
    if (options.extra) {
        options.extra->setParent(m_boxArea);
        m_extras << options.extra;
    }
    m_boxes.append({box, lbl, column, options.flags, options.filter, options.panel, options.extra});
}

QLineEdit *RecordWindow::addLineBox(const QString &name, const QString &label, BoxOptions options)
{
    auto *e = new QLineEdit(m_boxArea);
    e->setObjectName(name);
    e->setFixedWidth(BoxWidth);
    addEntry(e, label, options);
    return e;
}

QPlainTextEdit *RecordWindow::addNotesBox(const QString &name, const QString &label,
                                          BoxOptions options)
{
    auto *e = new QPlainTextEdit(m_boxArea);
    e->setObjectName(name);
    e->setFixedWidth(BoxWidth);
    e->setFixedHeight(e->fontMetrics().lineSpacing() * 4 + 12);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setTabChangesFocus(true); // keyboard users leave the notes with Tab
    addEntry(e, label, options);
    return e;
}

QComboBox *RecordWindow::addListBox(const QString &name, const QString &label,
                                    const QStringList &items, BoxOptions options)
{
    auto *c = new QComboBox(m_boxArea);
    c->setObjectName(name);
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setFixedWidth(BoxWidth);
    addEntry(c, label, options);
    return c;
}

QDateEdit *RecordWindow::addDateBox(const QString &name, const QString &label, BoxOptions options)
{
    auto *d = new QDateEdit(m_boxArea);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setFixedWidth(BoxWidth);
    addEntry(d, label, options);
    return d;
}

void RecordWindow::addBox(QWidget *box, const QString &label, BoxOptions options)
{
    addEntry(box, label, options);
}

QLabel *RecordWindow::addPanel(const QString &name, const QString &text)
{
    auto *panel = new QLabel(text, m_boxArea);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, missingColour());
    pal.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
    panel->setPalette(pal);
    panel->setFrameShape(QFrame::Box);
    panel->setMargin(3);
    panel->hide();
    m_panels << panel;
    return panel;
}

QPushButton *RecordWindow::addWizardButton(const QString &name, const QString &toolTip)
{
    auto *b = new QPushButton(QStringLiteral("..."), m_boxArea);
    b->setObjectName(name);
    b->setToolTip(toolTip);
    b->setAccessibleName(toolTip);
    b->setFixedWidth(32);
    return b;
}

void RecordWindow::addExtra(QWidget *control)
{
    m_extras << control;
}

void RecordWindow::addCheck(Check check)
{
    m_checks << std::move(check);
}

void RecordWindow::setDeleteQuestion(std::function<QString()> question)
{
    m_deleteQuestion = std::move(question);
}

void RecordWindow::buildLayout()
{
    int row = 0;
    for (const BoxEntry &e : std::as_const(m_boxes)) {
        const bool tall = qobject_cast<QPlainTextEdit *>(e.box);
        m_boxGrid->addWidget(e.label, row, 0, tall ? Qt::AlignTop : Qt::Alignment());
        m_boxGrid->addWidget(e.box, row, 1);
        if (e.extra)
            m_boxGrid->addWidget(e.extra, row, 2);
        ++row;
    }
    m_boxGrid->setRowStretch(row, 1);

    auto *records = new QVBoxLayout;
    for (QPushButton *b : {cmdAddNew, cmdSave, cmdUpdate, cmdDelete, cmdClose})
        records->addWidget(b);
    records->addStretch();
    auto *top = new QHBoxLayout;
    // The record buttons stay beside the boxes and their panels, however wide the screen.
    top->addWidget(m_boxArea);
    top->addLayout(records);
    top->addStretch(1);

    auto *moves = new QHBoxLayout;
    for (QPushButton *b : {cmdFirst, cmdPrevious, cmdNext, cmdLast})
        moves->addWidget(b);
    moves->addStretch();

    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(lblMessage);
    main->addLayout(moves);
    if (grid) {
        auto *searchRow = new QHBoxLayout;
        searchRow->addWidget(lblCriteria);
        searchRow->addWidget(cboSearchType);
        searchRow->addSpacing(16);
        searchRow->addWidget(lblSearchFor);
        searchRow->addWidget(txtSearch);
        searchRow->addStretch();
        main->addLayout(searchRow);
        main->addWidget(m_gridCaption);
        auto *gridRow = new QHBoxLayout;
        gridRow->addWidget(grid, 1);
        gridRow->addStretch(0);
        main->addLayout(gridRow, 1);
    } else {
        main->addStretch();
    }

    // Keyboard order: the boxes top to bottom, the record buttons, the moves, the search, the grid.
    QList<QWidget *> order;
    for (const BoxEntry &e : std::as_const(m_boxes)) {
        order << e.box;
        if (e.extra)
            order << e.extra;
    }
    order << cmdAddNew << cmdSave << cmdUpdate << cmdDelete << cmdClose << cmdFirst << cmdPrevious
          << cmdNext << cmdLast;
    if (grid)
        order << cboSearchType << txtSearch << grid;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---- routine family ---------------------------------------------------------------------------

void RecordWindow::setEnabledSafe(QWidget *w, bool on)
{
    if (w)
        w->setEnabled(on);
}

void RecordWindow::clearAllFields()
{
    for (const BoxEntry &e : std::as_const(m_boxes)) {
        if (isTextBox(e.box))
            setBoxText(e.box, QString());
        else if (auto *c = qobject_cast<QComboBox *>(e.box))
            c->setCurrentIndex(-1);
    }
    if (txtSearch)
        txtSearch->clear(); // runs the search when it held text
}

void RecordWindow::enableAllFields()
{
    for (const BoxEntry &e : std::as_const(m_boxes))
        setEnabledSafe(e.box, true);
    for (QWidget *w : std::as_const(m_extras))
        setEnabledSafe(w, true);
    setEnabledSafe(cboSearchType, true);
    setEnabledSafe(txtSearch, true);
}

void RecordWindow::disableAllFields()
{
    for (const BoxEntry &e : std::as_const(m_boxes))
        setEnabledSafe(e.box, false);
    for (QWidget *w : std::as_const(m_extras))
        setEnabledSafe(w, false);
    setEnabledSafe(cboSearchType, false);
    setEnabledSafe(txtSearch, false);
}

void RecordWindow::enableAllButtons()
{
    for (QPushButton *b : {cmdAddNew, cmdSave, cmdUpdate, cmdDelete, cmdClose, cmdFirst,
                           cmdPrevious, cmdNext, cmdLast})
        b->setEnabled(true);
}

void RecordWindow::disableAllButtons()
{
    for (QPushButton *b : {cmdAddNew, cmdSave, cmdUpdate, cmdDelete, cmdClose, cmdFirst,
                           cmdPrevious, cmdNext, cmdLast})
        b->setEnabled(false);
}

QColor RecordWindow::missingColour()
{
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

QColor RecordWindow::filledColour()
{
    return QApplication::palette("QMenu").color(QPalette::Window);
}

void RecordWindow::colourBox(QWidget *box, const QColor &colour)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, colour);
    // A list that takes no typing paints its face with the button colour.
    if (qobject_cast<QComboBox *>(box))
        pal.setColor(QPalette::Button, colour);
    box->setPalette(pal);
}

bool RecordWindow::textfieldsValidations()
{
    bool missing = false;
    for (const BoxEntry &e : std::as_const(m_boxes)) {
        if (!(e.flags & Box::Compulsory))
            continue;
        const bool empty = boxText(e.box).isEmpty(); // blanks count as filled
        colourBox(e.box, empty ? missingColour() : filledColour());
        missing = missing || empty;
    }
    if (missing)
        showMessage(QStringLiteral(
                        "Error! Please Fill-in The Highlighted Textfields! They Are Compulsory!"),
                    QStringLiteral("Please Fill Highlighted Textfields"), QMessageBox::Critical);
    return missing;
}

// ---- hooks ------------------------------------------------------------------------------------

bool RecordWindow::checksPass(Operation op)
{
    const bool anyCompulsory = std::any_of(m_boxes.cbegin(), m_boxes.cend(), [](const BoxEntry &e) {
        return bool(e.flags & Box::Compulsory);
    });
    if (anyCompulsory && textfieldsValidations())
        return false;
    for (const Check &c : std::as_const(m_checks)) {
        if ((op == Operation::Save && !c.onSave) || (op == Operation::Update && !c.onUpdate))
            continue;
        const bool ok = c.passes();
        for (QWidget *w : c.mark)
            colourBox(w, ok ? filledColour() : missingColour());
        if (!ok) {
            showMessage(c.message, c.title, c.icon);
            if (c.focus)
                c.focus->setFocus();
            return false;
        }
    }
    return true;
}

void RecordWindow::newRecordStarted(const NextId &) {}

void RecordWindow::writeRecord(Recordset &rs, Operation)
{
    for (const BoxEntry &e : std::as_const(m_boxes))
        if (e.column >= 0 && !(e.flags & Box::NotWritten))
            rs.setValue(e.column, boxValue(e.box));
}

void RecordWindow::storeRecord(Recordset &rs, Operation)
{
    rs.update();
}

bool RecordWindow::deleteAllowed()
{
    return true;
}

void RecordWindow::removeRecord(Recordset &rs)
{
    rs.deleteCurrent();
}

void RecordWindow::recordShown() {}

void RecordWindow::recordStored(Operation) {}

void RecordWindow::modeChanged(Mode) {}

int RecordWindow::columnOf(const QWidget *box) const
{
    for (const BoxEntry &e : m_boxes)
        if (e.box == box)
            return e.column;
    return -1;
}

QList<QWidget *> RecordWindow::boxes() const
{
    QList<QWidget *> out;
    for (const BoxEntry &e : m_boxes)
        out << e.box;
    return out;
}

void RecordWindow::setMode(Mode mode)
{
    m_mode = mode;
    modeChanged(mode);
}

// ---- operations -------------------------------------------------------------------------------

void RecordWindow::reopenRows()
{
    if (!m_setup.open)
        return;
    runGuarded([this] {
        RecordsetPtr rs = m_setup.open();
        if (m_rs && m_rs != rs && m_rs->isAdding())
            m_rs->cancelUpdate();
        m_rs = std::move(rs);
    });
    if (m_model && m_model->recordset() != m_rs) {
        m_model->setRecordset(m_rs);
        // The grid is as wide as its columns, not the window; the rest of the row stays empty.
        grid->setMaximumWidth(fitGridColumns(grid));
    }
}

void RecordWindow::opening()
{
    reopenRows();
    disableAllFields();
    disableAllButtons();
    for (QPushButton *b : {cmdFirst, cmdLast, cmdAddNew, cmdClose})
        b->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(lblCriteria), static_cast<QWidget *>(cboSearchType),
                       static_cast<QWidget *>(lblSearchFor), static_cast<QWidget *>(txtSearch),
                       static_cast<QWidget *>(grid)})
        setEnabledSafe(w, true);
    m_shownRowId = -1;
    setMode(Mode::Idle);
}

void RecordWindow::afterChange()
{
    opening();
    clearAllFields();
}

void RecordWindow::selectGridRow()
{
    if (!grid || !m_rs || m_rs->bof() || m_rs->eof())
        return;
    const QModelIndex index = m_model->index(m_rs->absolutePosition(), 0);
    grid->setCurrentIndex(index);
    grid->scrollTo(index);
}

void RecordWindow::showCurrentRow()
{
    if (!m_rs || m_rs->bof() || m_rs->eof())
        return;
    for (const BoxEntry &e : std::as_const(m_boxes))
        if (e.column >= 0)
            setBoxText(e.box, m_rs->isNull(e.column) ? QString() : m_rs->text(e.column));
    m_shownRowId = m_rs->rowId();
    selectGridRow();
    setMode(Mode::Showing);
    recordShown();
}

void RecordWindow::loadRecord(const Recordset &rs)
{
    if (rs.bof() || rs.eof())
        return;
    for (const BoxEntry &e : std::as_const(m_boxes)) {
        if (e.column < 0)
            continue;
        const int col = rs.columnIndex(QLatin1StringView(m_table->columns[size_t(e.column)].name));
        setBoxText(e.box, rs.isNull(col) ? QString() : rs.text(col));
    }
    m_shownRowId = rs.rowId();
    setMode(Mode::Showing);
    recordShown();
}

bool RecordWindow::showStoredRow(qint64 rowId)
{
    if (!m_rs)
        reopenRows();
    if (!m_rs || rowId < 0 || m_rs->isAdding())
        return false;
    bool found = false;
    runGuarded([&] {
        found = m_rs->seekRowId(rowId);
        if (!found && txtSearch && !txtSearch->text().isEmpty()) {
            txtSearch->clear(); // the search hid it: every row again
            found = m_rs->seekRowId(rowId);
        }
        if (!found) {
            m_rs->clearFilter();
            m_rs->requery();
            found = m_rs->seekRowId(rowId);
        }
    });
    if (found)
        showCurrentRow();
    return found;
}

void RecordWindow::pickRow(int)
{
    if (!m_rs || m_rs->bof() || m_rs->eof())
        return;
    for (QPushButton *b : {cmdUpdate, cmdDelete, cmdFirst, cmdPrevious, cmdNext, cmdLast})
        b->setEnabled(true);
    showCurrentRow();
    enableAllFields();
}

// Every move shows the whole table again first, then steps and shows the row it reaches.
void RecordWindow::move(const std::function<void()> &step)
{
    if (txtSearch)
        txtSearch->clear();
    if (!m_rs || m_rs->recordCount() == 0)
        return;
    step();
    showCurrentRow();
    cmdUpdate->setEnabled(true);
    cmdDelete->setEnabled(true);
    enableAllFields();
}

void RecordWindow::moveFirst()
{
    move([this] {
        cmdFirst->setEnabled(false);
        cmdPrevious->setEnabled(false);
        cmdLast->setEnabled(true);
        cmdNext->setEnabled(true);
        m_rs->moveFirst();
    });
}

void RecordWindow::movePrevious()
{
    move([this] {
        cmdNext->setEnabled(true);
        cmdLast->setEnabled(true);
        m_rs->movePrevious();
        if (m_rs->bof()) {
            showMessage(QStringLiteral("This is the first record!"), QStringLiteral("First Record"),
                        QMessageBox::Information);
            m_rs->moveFirst();
        }
    });
}

void RecordWindow::moveNext()
{
    move([this] {
        cmdPrevious->setEnabled(true);
        cmdFirst->setEnabled(true);
        m_rs->moveNext();
        if (m_rs->eof()) {
            showMessage(QStringLiteral("This is the last record!"), QStringLiteral("Last Record"),
                        QMessageBox::Information);
            m_rs->moveLast();
        }
    });
}

void RecordWindow::moveLast()
{
    move([this] {
        cmdLast->setEnabled(false);
        cmdNext->setEnabled(false);
        cmdFirst->setEnabled(true);
        cmdPrevious->setEnabled(true);
        m_rs->moveLast();
    });
}

void RecordWindow::addNew()
{
    // The identifier comes first: at the limit nothing changes and no row is started.
    std::optional<NextId> id;
    if (!runGuarded([&] { id = nextIdentifier(*currentConnection(), *m_table); }))
        return;
    if (!id) {
        showMessage(QStringLiteral("Sorry! No New Record Can Be Added: All 9999 Record Numbers Of "
                                   "This Table Have Been Used!"),
                    QStringLiteral("No More Records!"), QMessageBox::Critical);
        return;
    }
    enableAllFields();
    clearAllFields();
    disableAllButtons();
    cmdSave->setEnabled(true);
    cmdClose->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(lblCriteria), static_cast<QWidget *>(cboSearchType),
                       static_cast<QWidget *>(lblSearchFor), static_cast<QWidget *>(txtSearch),
                       static_cast<QWidget *>(grid)})
        setEnabledSafe(w, false);
    // The identifier comes from the database, not the row count: the rows the window holds
    // take the new row as they are, and a large table is not read again for it.
    if (!m_rs)
        reopenRows();
    if (!m_rs || !runGuarded([this] { m_rs->addNew(); })) {
        opening();
        return;
    }
    m_newId = id;
    enableAllFields();
    setEnabledSafe(cboSearchType, false);
    setEnabledSafe(txtSearch, false);
    for (const BoxEntry &e : std::as_const(m_boxes)) {
        if (e.flags & Box::Identifier)
            setBoxText(e.box, id->id);
        if (e.flags & Box::DashPlaceholder)
            setBoxText(e.box, QStringLiteral("-"));
    }
    m_shownRowId = -1;
    setMode(Mode::Adding);
    newRecordStarted(*id);
}

void RecordWindow::applyDashes()
{
    for (const BoxEntry &e : std::as_const(m_boxes))
        if ((e.flags & Box::DashWhenEmpty) && boxText(e.box).isEmpty())
            setBoxText(e.box, QStringLiteral("-"));
}

bool RecordWindow::seekShown()
{
    if (!m_rs || m_shownRowId < 0)
        return false;
    if (m_rs->seekRowId(m_shownRowId))
        return true;
    m_rs->clearFilter(); // the record shown may lie outside the search's rows
    return m_rs->seekRowId(m_shownRowId);
}

void RecordWindow::save()
{
    if (m_mode != Mode::Adding || !m_rs || !m_rs->isAdding())
        return;
    if (!checksPass(Operation::Save))
        return;
    if (askYesNo(QStringLiteral("Are You Sure You Wish To Save This Record?"),
                 QStringLiteral("Save This Record?"))) {
        applyDashes();
        if (!runGuarded([this] {
                writeRecord(*m_rs, Operation::Save);
                storeRecord(*m_rs, Operation::Save);
            }))
            return;
        showMessage(m_setup.texts.saveDone, m_setup.texts.saveDoneTitle, QMessageBox::Information);
        recordStored(Operation::Save);
        if (m_closed)
            return; // handed on and closed: nothing left to reset
    } else {
        showMessage(QStringLiteral("No Modifications Have Taken Place!"),
                    QStringLiteral("No Modifications!"), QMessageBox::Information);
        m_rs->cancelUpdate();
    }
    afterChange();
}

void RecordWindow::update()
{
    if (m_mode != Mode::Showing || m_shownRowId < 0)
        return;
    if (!checksPass(Operation::Update))
        return;
    if (askYesNo(m_setup.texts.updateQuestion, m_setup.texts.updateQuestionTitle)) {
        applyDashes();
        if (!runGuarded([this] {
                if (!seekShown())
                    throw DbError(
                        QStringLiteral("The record shown no longer exists in the database."));
                writeRecord(*m_rs, Operation::Update);
                storeRecord(*m_rs, Operation::Update);
            }))
            return;
        showMessage(m_setup.texts.updateDone, m_setup.texts.updateDoneTitle,
                    QMessageBox::Information);
        recordStored(Operation::Update);
    } else {
        showMessage(QStringLiteral("No Modifications Have Taken Place!"),
                    QStringLiteral("No Modifications!"), QMessageBox::Information);
        if (m_setup.keepRecordWhenUpdateDeclined)
            return;
    }
    afterChange();
}

void RecordWindow::deleteRecord()
{
    QWidget *idBox = nullptr;
    for (const BoxEntry &e : std::as_const(m_boxes))
        if (e.flags & Box::Identifier) {
            idBox = e.box;
            break;
        }
    if (!idBox && !m_boxes.isEmpty())
        idBox = m_boxes.first().box;
    if (!idBox || boxText(idBox).isEmpty() || m_shownRowId < 0) {
        showMessage(QStringLiteral("Error! No Record Has Been Selected"),
                    QStringLiteral("No Record Selected!"), QMessageBox::Critical);
        return;
    }
    if (!deleteAllowed())
        return;
    const QString question = m_deleteQuestion ? m_deleteQuestion() : QString();
    if (askYesNo(question, QStringLiteral("Delete Record?"))) {
        if (!runGuarded([this] {
                if (!seekShown())
                    throw DbError(
                        QStringLiteral("The record shown no longer exists in the database."));
                removeRecord(*m_rs);
            }))
            return;
        showMessage(QStringLiteral("The Record Has Been Deleted Successfully!"),
                    QStringLiteral("Successful Delete Procedure!"), QMessageBox::Information);
    } else {
        showMessage(QStringLiteral("The Delete Procedure Was Cancelled!"),
                    QStringLiteral("Delete Procedure Cancelled!"), QMessageBox::Warning);
    }
    afterChange();
}

void RecordWindow::closeInterface()
{
    askToCloseInterface(this);
}

void RecordWindow::closeEvent(QCloseEvent *event)
{
    // Closing drops an unsaved new record, whichever way the window closes.
    if (m_rs && m_rs->isAdding())
        m_rs->cancelUpdate();
    tmrErrMsg->stop();
    m_closed = true;
    event->accept();
}

void RecordWindow::search(const QString &text)
{
    if (text.isEmpty()) {
        clearAllFields();
        disableAllFields();
        cmdUpdate->setEnabled(false);
        cmdDelete->setEnabled(false);
        setEnabledSafe(cboSearchType, true);
        setEnabledSafe(txtSearch, true);
        reopenRows();
        m_shownRowId = -1;
        setMode(Mode::Idle);
        return;
    }
    if (!cboSearchType || cboSearchType->currentIndex() < 0 || !m_rs)
        return;
    const QString column = cboSearchType->currentData().toString();
    m_rs->setFilter(m_rs->columnIndex(column), text);
}

void RecordWindow::showPanel(QLabel *panel, QWidget *box)
{
    QWidget *host = panel->parentWidget();
    QWidget *right = box;
    for (const BoxEntry &e : std::as_const(m_boxes))
        if (e.box == box && e.extra)
            right = e.extra;
    const QPoint top = box->mapTo(host, QPoint(0, 0));
    const QPoint end = right->mapTo(host, QPoint(right->width(), 0));
    panel->adjustSize();
    panel->move(end.x() + 10, top.y());
    panel->raise();
    panel->show();
    tmrErrMsg->start();
}

void RecordWindow::tmrErrMsgTimer()
{
    for (QLabel *p : std::as_const(m_panels))
        p->hide();
    tmrErrMsg->stop();
}

bool RecordWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto *box = qobject_cast<QWidget *>(watched);
        for (const BoxEntry &e : std::as_const(m_boxes)) {
            if (e.box != box || !(e.flags & Box::DashPlaceholder))
                continue;
            const QString text = boxText(box);
            if (event->type() == QEvent::FocusIn && text == QLatin1String("-"))
                setBoxText(box, QString());
            else if (event->type() == QEvent::FocusOut && text.isEmpty())
                setBoxText(box, QStringLiteral("-"));
        }
    }
    return QWidget::eventFilter(watched, event);
}
