#include "PickList.h"

#include "BoxText.h"
#include "KeyFilter.h"
#include "Messages.h"
#include "RecordGrid.h"
#include "RecordsetModel.h"
#include "SessionWindows.h"
#include "WindowBehaviour.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {
bool hasColumn(const Recordset &rs, const QString &column)
{
    for (int i = 0; i < rs.columnCount(); ++i)
        if (rs.columnName(i).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

PickList::PickList(QWidget *caller, Setup setup)
    : QWidget(nullptr), m_setup(std::move(setup)), m_caller(caller),
      m_openedFrom(caller ? caller->window()->focusWidget() : nullptr)
{
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);
    Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_setup.closeBox)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setOpener(this, caller);

    auto *lblCriteria = new QLabel(m_setup.criteriaLabel, this);
    cboSearchType = new QComboBox(this);
    cboSearchType->setObjectName(QStringLiteral("cboSearchType"));
    for (const RecordCriterion &c : std::as_const(m_setup.criteria))
        cboSearchType->addItem(c.item, c.column);
    if (!m_setup.criterionPrompt.isEmpty()) {
        cboSearchType->setEditable(true);
        cboSearchType->setInsertPolicy(QComboBox::NoInsert);
        // Only an item picked from the list is a criterion: typed text that happens to name an
        // item must not choose it, neither by completion nor when the box is left.
        cboSearchType->setCompleter(nullptr);
        disconnect(cboSearchType->lineEdit(), &QLineEdit::editingFinished, cboSearchType, nullptr);
        // Typing over a chosen item unchooses it: the search filters by no criterion then.
        connect(cboSearchType->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &t) {
            if (cboSearchType->currentIndex() < 0)
                return;
            QLineEdit *edit = cboSearchType->lineEdit();
            const int cursor = edit->cursorPosition();
            cboSearchType->setCurrentIndex(-1); // empties the edit text
            edit->setText(t);
            edit->setCursorPosition(cursor);
        });
    }
    cboSearchType->setCurrentIndex(-1);
    if (!m_setup.criterionPrompt.isEmpty())
        cboSearchType->setEditText(m_setup.criterionPrompt);
    cboSearchType->setMinimumWidth(200);
    lblCriteria->setBuddy(cboSearchType);
    auto *lblSearchFor = new QLabel(m_setup.searchLabel, this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setMinimumWidth(220);
    KeyFilter::install(txtSearch, KeyFilter::None, {});
    lblSearchFor->setBuddy(txtSearch);

    auto *caption = new QLabel(m_setup.gridCaption, this);
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    m_model = new RecordsetModel(this);
    grid = makeRecordGrid(this, m_setup.gridName, m_model, [this](int row) { pickRow(row); });

    // Enter or a double-click on a row applies it, as a click then "&Apply" does.
    connect(grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            apply();
    });
    cmdApply = new QPushButton(QStringLiteral("&Apply"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdApply->setDefault(true);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdApply, &QPushButton::clicked, this, &PickList::apply);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        m_closingByButton = true;
        closeButton();
        m_closingByButton = false;
    });
    connect(txtSearch, &QLineEdit::textChanged, this, &PickList::search);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(lblCriteria);
    searchRow->addWidget(cboSearchType);
    searchRow->addSpacing(12);
    searchRow->addWidget(lblSearchFor);
    searchRow->addWidget(txtSearch, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdClose);
    auto *main = new QVBoxLayout(this);
    if (!m_setup.heading.isEmpty()) {
        auto *heading = new QLabel(m_setup.heading, this);
        heading->setObjectName(QStringLiteral("lblHeading"));
        QFont hf = heading->font();
        hf.setBold(true);
        hf.setPointSizeF(hf.pointSizeF() * (m_setup.headingBand ? 1.4 : 1.3));
        heading->setFont(hf);
        if (m_setup.headingBand) {
            // A band across the list, in the colours of a selection.
            heading->setAlignment(Qt::AlignCenter);
            heading->setMargin(6);
            heading->setAutoFillBackground(true);
            heading->setBackgroundRole(QPalette::Highlight);
            heading->setForegroundRole(QPalette::HighlightedText);
        }
        main->addWidget(heading);
    }
    main->addLayout(searchRow);
    main->addWidget(caption);
    main->addWidget(grid, 1);
    main->addLayout(buttons);
    if (!m_setup.footer.isEmpty()) {
        auto *footer = new QLabel(m_setup.footer, this);
        footer->setObjectName(QStringLiteral("lblFooter"));
        footer->setAlignment(Qt::AlignCenter);
        main->addWidget(footer);
    }

    opening();
    // A list serves the window that opened it and goes with it, running nothing of the caller's
    // on the way: the caller is already being taken apart.
    if (caller)
        connect(caller, &QObject::destroyed, this, [this] {
            m_caller = nullptr;
            close();
        });

    // The grid is as wide as its columns (within reason), and the list keeps its size.
    grid->setMinimumSize(std::clamp(fitGridColumns(grid), 420, 1000), 300);
    adjustSize();
    setFixedSize(sizeHint());
    if (m_setup.centred)
        centreOnScreen(this);
}

void PickList::opening()
{
    m_picked = -1;
    if (m_setup.open)
        runGuarded([this] { m_rs = m_setup.open(); });
    m_model->setRecordset(m_rs);
}

void PickList::setChosen(Chosen chosen)
{
    m_chosen = std::move(chosen);
    noticeBrokenFills();
}

void PickList::noticeBrokenFills()
{
    // A misspelt column would leave a box of the caller silently unfilled by every Apply.
    m_brokenFills.clear();
    for (const Fill &f : std::as_const(m_chosen.fills)) {
        if (!m_rs || hasColumn(*m_rs, f.column))
            continue;
        m_brokenFills << f.column;
        qWarning("%s fills from %s: its rows have no such column", qPrintable(objectName()),
                 qPrintable(f.column));
    }
}

void PickList::pickRow(int row)
{
    // The grid has made the row current; the pick is that row, by its key.
    if (m_rs) {
        m_rs->moveTo(row);
        m_picked = m_rs->rowId();
    }
}

void PickList::search(const QString &text)
{
    if (text.isEmpty()) {
        opening();
        return;
    }
    if (cboSearchType->currentIndex() < 0 || !m_rs)
        return;
    m_rs->setFilter(m_rs->columnIndex(cboSearchType->currentData().toString()), text);
    // A pick the search hides is no pick: Apply would otherwise copy a row the user cannot see.
    if (m_picked >= 0 && !m_rs->seekRowId(m_picked))
        m_picked = -1;
    if (m_rs->recordCount() > 0)
        setGridRow(grid, 0); // current, but not a pick of the user's
}

void PickList::apply()
{
    // The row picked, found again by its key among the rows listed now.
    if (!m_rs || m_picked < 0 || !m_rs->seekRowId(m_picked)) {
        m_picked = -1;
        showMessage(QStringLiteral("Please Select a Record First!"),
                    QStringLiteral("No Record Selected!"), QMessageBox::Warning);
        return;
    }
    if (!applyAllowed(*m_rs))
        return;
    // A caller that has closed in the meantime is left alone.
    if (m_caller && m_chosen.accepts && !m_chosen.accepts(*m_rs))
        return;
    if (m_caller) {
        fill(*m_rs);
        if (m_chosen.take)
            m_chosen.take(m_rs);
    }
    m_handedOver = true;
    close();
}

bool PickList::applyAllowed(const Recordset &)
{
    return true;
}

void PickList::fill(const Recordset &rs)
{
    fillChosen(m_chosen.fills, [&rs](const QString &column) -> std::optional<QString> {
        if (!hasColumn(rs, column))
            return std::nullopt;
        const int col = rs.columnIndex(column);
        return rs.isNull(col) ? QString() : rs.text(col);
    });
}

void fillChosen(const QList<PickList::Fill> &fills,
                const std::function<std::optional<QString>(const QString &column)> &text)
{
    for (const PickList::Fill &f : fills)
        if (f.box)
            if (const std::optional<QString> value = text(f.column))
                setBoxText(f.box, *value);
}

void PickList::closeButton()
{
    close();
    if (m_caller && m_chosen.closed)
        m_chosen.closed();
}

void PickList::keyPressEvent(QKeyEvent *event)
{
    // "&Apply" is the default button: Enter applies the current row, wherever the focus is,
    // except on "&Close", which Enter presses.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        else
            cmdApply->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) { // as a dialog's cancel button
        cmdClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PickList::closeEvent(QCloseEvent *event)
{
    // A list with no close control of its own still has the window manager's: that acts as its
    // "&Close", so a loading list leaves its record window reset, not half-open.
    if (!m_setup.closeBox && !m_handedOver && !m_closingByButton) {
        m_closingByButton = true;
        closeButton();
    }
    QWidget::closeEvent(event);
    if (m_caller && m_chosen.gone)
        m_chosen.gone();
    handFocusBackAfterPick(m_caller, m_openedFrom, m_handedOver);
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameSize().isValid() ? window->frameSize() : window->size();
    window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void trackPickList(PickList *list)
{
    trackSessionWindow(list);
}
