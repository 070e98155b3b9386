#include "RecordGrid.h"

#include "KeyFilter.h"
#include "RecordsetModel.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {
// The grid with what it remembers between events. Plain members: a named property is looked up
// through the class's property table at every read and write, several times a row move.
class RecordGridView final : public QTableView
{
public:
    using QTableView::QTableView;
    bool quietMove = false;     // the current row moves, but not by the user's choice
    bool pickedOnPress = false; // the press made the row current: its release chooses nothing
};
constexpr int LongestGridColumn = 320; // notes and other long texts wrap no further than this

// An upper bound of a plain text's width in a font, from each character's advance alone, so a
// row that surely fits its column is not laid out as the grid would (most rows written fit).
// Shaping a run of plain ASCII characters narrows it, if anything (kerning, ligatures); the
// rounding of the laid-out line is covered by a quarter of a line's height (2 pixels at most
// were seen, at 24 points). -1 for a text it cannot bound: other characters, or several lines.
class PlainWidthBound
{
public:
    int of(const QFont &font, const QString &text)
    {
        if (font != m_font || !m_known) {
            const QFontMetricsF metrics(font);
            for (char16_t ch = 0x20; ch < 0x7f; ++ch)
                m_advance[ch] = metrics.horizontalAdvance(QChar(ch));
            m_slack = int(std::ceil(metrics.height() / 4));
            m_font = font;
            m_known = true;
        }
        qreal sum = 0;
        for (const QChar ch : text) {
            if (ch.unicode() < 0x20 || ch.unicode() >= 0x7f)
                return -1;
            sum += m_advance[ch.unicode()];
        }
        return int(std::ceil(sum)) + m_slack;
    }

private:
    QFont m_font;
    bool m_known = false;
    int m_slack = 0;
    std::array<qreal, 0x7f> m_advance{};
};

// What a grid has learnt of its cells' widths while its font and columns stay the same: the quick
// bound of each stored value of a column shown otherwise than stored (dates, figures), so it is
// not converted again, and the exact measure of each text that did not surely fit.
class TextWidths
{
public:
    void keepFor(const QFont &font, int columns) // forgets all when either changed
    {
        if (font != m_font || size_t(columns) != m_quick.size()) {
            m_font = font;
            m_quick.assign(size_t(columns), {});
            m_exact.assign(size_t(columns), {});
        }
    }
    QHash<QString, int> &quick(int c) { return capped(m_quick[size_t(c)]); }
    QHash<QString, int> &exact(int c) { return capped(m_exact[size_t(c)]); }
    PlainWidthBound bound;

private:
    static QHash<QString, int> &capped(QHash<QString, int> &widths)
    {
        if (widths.size() > 4096)
            widths.clear();
        return widths;
    }
    QFont m_font;
    std::vector<QHash<QString, int>> m_quick, m_exact;
};

// The grid whose rows showRowsFitted is swapping, fitted once they are in.
QTableView *fittingGrid = nullptr;

// True while a Tab or Backtab the user pressed is being handled, until the events it queued ran.
bool tabPressed = false;

class TabPressWatch : public QObject
{
public:
    static void install()
    {
        static QPointer<TabPressWatch> watch;
        if (!watch && qApp) {
            watch = new TabPressWatch(qApp);
            qApp->installEventFilter(watch);
        }
    }

protected:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && !tabPressed) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                tabPressed = true;
                QTimer::singleShot(0, this, [] { tabPressed = false; });
            }
        }
        return false;
    }
};

// Reached by the user's Tab (or a shortcut) with no row current, a grid makes its first row
// current, which shows it: as a click on a row does, so Tab leads the user into the records. The
// focus Qt passes on from a button the window disables or a widget it hides comes as a Tab too,
// but is the window's own doing: it shows nothing.
class FirstRowOnTab : public QObject
{
public:
    explicit FirstRowOnTab(RecordGridView *grid) : QObject(grid), m_grid(grid)
    {
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        TabPressWatch::install();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        RecordGridView *grid = m_grid;
        if (event->type() != QEvent::FocusIn) {
            // The user's own keys and clicks choose rows again.
            const auto type = event->type();
            if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
                type == QEvent::MouseButtonDblClick)
                grid->quietMove = false;
            return false;
        }
        const auto *focus = static_cast<QFocusEvent *>(event);
        if (!reachedByKeyboard(focus) ||
            (focus->reason() != Qt::ShortcutFocusReason && !tabPressed)) {
            // Qt itself makes a row current when a grid that has none gets the focus other than
            // by the mouse: not the user's choice, so it shows nothing.
            if (focus->reason() != Qt::MouseFocusReason) {
                grid->quietMove = true;
                QTimer::singleShot(0, grid, [grid] { grid->quietMove = false; });
            }
            return false;
        }
        // Once the focus has settled: a window starting a new record moves the focus on from a
        // button it disables, through the grid it is about to disable.
        QTimer::singleShot(0, grid, [grid] {
            if (grid->hasFocus() && grid->isEnabled() && !grid->currentIndex().isValid() &&
                grid->model()->rowCount() > 0)
                grid->setCurrentIndex(grid->model()->index(0, 0));
        });
        return false;
    }

private:
    RecordGridView *m_grid;
};
} // namespace

QTableView *makeRecordGrid(QWidget *parent, const QString &name, RecordsetModel *model,
                           std::function<void(int)> onRowChosen)
{
    auto *grid = new RecordGridView(parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->setResizeContentsPrecision(50);
    bindGrid(grid, model);
    // The current row is the row chosen, however it became current: arrows, Page Up/Down,
    // Home/End, Tab into the grid, as well as a click. Rows the window itself makes current
    // (setGridRow) are not the user's choice.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [grid, model, onRowChosen](const QModelIndex &current) {
                         if (!current.isValid() || grid->quietMove || model->changingRows())
                             return;
                         model->makeCurrent(current.row());
                         // A press that made the row current is not chosen twice on release.
                         grid->pickedOnPress = QApplication::mouseButtons() != Qt::NoButton;
                         if (onRowChosen)
                             onRowChosen(current.row());
                     });
    new FirstRowOnTab(grid);
    // A click on the row that is already current chooses it again.
    QObject::connect(grid, &QTableView::clicked, grid,
                     [grid, model, onRowChosen](const QModelIndex &index) {
                         if (grid->pickedOnPress) {
                             grid->pickedOnPress = false;
                             return;
                         }
                         model->makeCurrent(index.row());
                         if (onRowChosen)
                             onRowChosen(index.row());
                     });
    // A row saved into a grid that opened empty or short still shows whole: its columns widen
    // to it, and never narrow while in use. Rows read afresh are measured as the grid samples
    // them; a row saved or changed is measured alone, whatever the number of rows. A row that
    // surely fits its column by the quick bound is not measured at all.
    const auto widths = std::make_shared<TextWidths>();
    // The width of the widest of column c's rows from first to last when it is wider than the
    // column, else 0; only the rows the quick bound cannot tell fit are measured exactly.
    const auto widestUnfit = [grid, model, widths](int c, int first, int last) {
        const QAbstractItemView *view = grid; // the hint is public only here
        const Recordset *rs = model->recordset().get();
        if (!rs || c >= rs->columnCount())
            return 0;
        const int gridLine = grid->showGrid() ? 1 : 0; // as the grid's own column hint counts
        const int margin =
            2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) +
            gridLine;
        const int width = grid->columnWidth(c);
        const QFont &font = grid->font();
        widths->keepFor(font, rs->columnCount());
        QHash<QString, int> *quickOf =
            rs->columnKind(c) == ColumnKind::Text ? nullptr : &widths->quick(c);
        QHash<QString, int> &exact = widths->exact(c);
        // Rows the recordset no longer holds (changed again by an earlier receiver of the same
        // signal) show nothing, as the model says.
        last = std::min(last, rs->recordCount() - 1);
        int fits = 0;
        for (int r = first; r <= last; ++r) {
            QString text; // as the model shows it
            int quick = 0;
            if (quickOf && !rs->isNullAt(r, c)) {
                const QString stored = rs->storedAt(r, c);
                auto known = quickOf->constFind(stored);
                if (known == quickOf->cend())
                    known =
                        quickOf->insert(stored, widths->bound.of(font, text = rs->textAt(r, c)));
                quick = *known;
            } else {
                quick = widths->bound.of(font, text = rs->textAt(r, c));
            }
            if (quick >= 0 && quick + margin <= width)
                continue; // fits: the exact measure could only say so again
            if (quickOf)
                text = rs->textAt(r, c);
            auto measured = exact.constFind(text);
            if (measured == exact.cend())
                measured = exact.insert(text, view->sizeHintForIndex(model->index(r, c)).width());
            fits = std::max(fits, *measured + gridLine);
        }
        return fits > width ? fits : 0;
    };
    const auto widen = [grid, widestUnfit] {
        // Rows swapped in by showRowsFitted are fitted whole once they are in.
        if (grid == fittingGrid)
            return;
        const QAbstractItemView *view = grid;
        const int rows = grid->model()->rowCount();
        // The grid's own hint samples as many rows as its column header's precision (0 or less:
        // all), from the top row in view down and then on both sides; when every row within
        // that reach fits, the hint could not widen the column. Rows hidden or moved make the
        // reach another.
        const QHeaderView *numbers = grid->verticalHeader();
        const int reach = grid->horizontalHeader()->resizeContentsPrecision();
        const bool bounded = rows > 0 && reach > 0 && numbers->hiddenSectionCount() == 0 &&
                             !numbers->sectionsMoved();
        int first = 0, last = -1;
        if (bounded) {
            const int top = std::max(0, numbers->visualIndexAt(0));
            const int bottom = numbers->visualIndexAt(grid->viewport()->height());
            if (grid->isVisible() && bottom >= 0) {
                first = std::max(0, top - reach);
                last = std::min(rows - 1, bottom + reach);
            } else { // down from the top row, and up from it once at the last
                first = std::max(0, std::min(top, rows - reach));
                last = std::min(rows - 1, first + reach - 1);
            }
        }
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->columnWidth(c) >= LongestGridColumn)
                continue; // as wide as a column grows
            if (bounded && widestUnfit(c, first, last) == 0)
                continue;

            const int fits = std::min(view->sizeHintForColumn(c), LongestGridColumn);
            grid->setColumnWidth(c, std::max(grid->columnWidth(c), fits));
        }
    };
    const auto widenToRows = [grid, widestUnfit](int first, int last) {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->columnWidth(c) < LongestGridColumn) // else as wide as a column grows
                if (const int fits = widestUnfit(c, first, last))
                    grid->setColumnWidth(c, std::min(fits, LongestGridColumn));
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, widen);
    QObject::connect(
        model, &QAbstractItemModel::rowsInserted, grid,
        [widenToRows](const QModelIndex &, int first, int last) { widenToRows(first, last); });
    QObject::connect(model, &QAbstractItemModel::dataChanged, grid,
                     [widenToRows](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                         widenToRows(topLeft.row(), bottomRight.row());
                     });
    return grid;
}

void setGridRow(QTableView *grid, int row)
{
    const QModelIndex index = grid->model()->index(row, 0);
    auto *own = dynamic_cast<RecordGridView *>(grid);
    if (own)
        own->quietMove = true;
    grid->setCurrentIndex(index);
    if (own)
        own->quietMove = false;
    if (index.isValid())
        grid->scrollTo(index);
}

int fitGridColumns(QTableView *grid)
{
    grid->resizeColumnsToContents();
    int width = grid->verticalHeader()->sizeHint().width() + 2 * grid->frameWidth() +
                grid->verticalScrollBar()->sizeHint().width();
    const int columns = grid->model()->columnCount();
    for (int c = 0; c < columns; ++c) {
        if (grid->columnWidth(c) > LongestGridColumn)
            grid->setColumnWidth(c, LongestGridColumn);
        width += grid->columnWidth(c);
    }
    // The stretched last column never shrinks below the header's default size.
    if (columns > 0 && grid->horizontalHeader()->stretchLastSection())
        width += std::max(0, grid->horizontalHeader()->defaultSectionSize() -
                                 grid->columnWidth(columns - 1));
    return width;
}

namespace {
// The columns' content widths of a grid shown by showRowsInRoom, fitted again at each resize.
class RoomFitter : public QObject
{
public:
    explicit RoomFitter(QTableView *grid)
        : QObject(grid), m_grid(grid), m_viewport(grid->viewport())
    {
        setObjectName(QStringLiteral("roomFitter"));
        m_viewport->installEventFilter(this);
    }

    void measure()
    {
        m_grid->resizeColumnsToContents();
        m_widths.clear();
        m_captions.clear();
        const QHeaderView *header = m_grid->horizontalHeader();
        for (int c = 0; c < m_grid->model()->columnCount(); ++c) {
            m_widths << m_grid->columnWidth(c);
            m_captions << (header->isHidden() ? 0 : header->sectionSizeHint(c));
        }
        fit();
    }

    void fit()
    {
        if (m_widths.isEmpty() || m_widths.size() != m_grid->model()->columnCount())
            return;
        constexpr int Floor = 48;
        const int room = m_grid->viewport()->width();
        // A column squeezed to the cap still shows its whole caption: the values are cut, never
        // the names of the columns.
        const auto widthAt = [this](int c, int cap) {
            return std::max(std::min(m_widths[c], cap), m_captions[c]);
        };
        const auto widthUnder = [this, &widthAt](int cap) {
            int sum = 0;
            for (int c = 0; c < m_widths.size(); ++c)
                sum += widthAt(c, cap);
            return sum;
        };
        int cap = *std::max_element(m_widths.cbegin(), m_widths.cend());
        if (widthUnder(cap) > room) {
            int low = Floor;
            int high = cap;
            while (low < high) { // the widest cap that fits
                const int mid = (low + high + 1) / 2;
                if (widthUnder(mid) <= room)
                    low = mid;
                else
                    high = mid - 1;
            }
            cap = low;
        }
        for (int c = 0; c < m_widths.size(); ++c)
            m_grid->setColumnWidth(c, widthAt(c, cap));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The viewport kept from the start: while the grid is being destroyed it is no longer a
        // view to ask.
        if (event->type() == QEvent::Resize && watched == m_viewport)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView *m_grid;
    QWidget *m_viewport;
    QList<int> m_widths;
    QList<int> m_captions;
};
} // namespace

void showRowsInRoom(QTableView *grid, RecordsetModel *model, std::shared_ptr<Recordset> rows)
{
    auto *fitter = static_cast<RoomFitter *>(
        grid->findChild<QObject *>(QStringLiteral("roomFitter"), Qt::FindDirectChildrenOnly));
    if (!fitter)
        fitter = new RoomFitter(grid);
    model->setRecordset(std::move(rows));
    fitter->measure();
}

void showRowsFitted(QTableView *grid, RecordsetModel *model, std::shared_ptr<Recordset> rows)
{
    {
        fittingGrid = grid;
        const auto done = qScopeGuard([] { fittingGrid = nullptr; });
        model->setRecordset(std::move(rows));
    }
    fitGridColumns(grid);
}
