#include "BoxForm.h"

#include "BirthDate.h"
#include "BoxText.h"
#include "DateBox.h"
#include "Messages.h"
#include "Texts.h"
#include "WindowBehaviour.h"
#include "data/Clock.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "data/References.h"
#include "data/Values.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

namespace {
constexpr int PanelRoom = 460; // room for the message panels beside the boxes

bool isTextBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

// The recordset's column of that name, or -1 (a browse may leave columns out).
int columnIn(const Recordset &rs, const QString &name)
{
    for (int c = 0; c < rs.columnCount(); ++c)
        if (rs.columnName(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QGroupBox *makeGroup(QWidget *parent, const QString &name, const QString &title)
{
    auto *g = new QGroupBox(title, parent);
    g->setObjectName(name);
    new QGridLayout(g);
    return g;
}
// A box shown for reading only: the user never types into it.
bool isLocked(const QWidget *box)
{
    if (auto *e = qobject_cast<const QLineEdit *>(box))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(box))
        return e->isReadOnly();
    return false;
}

// The given text the focus selects for typing over; none for a box that takes no typing.
QString typedOverText(const RecordBoxOptions &options)
{
    if (!(options.given.uses & GivenText::Selected) ||
        (options.flags & (RecordBox::Locked | RecordBox::Identifier)))
        return {};
    return options.given.text;
}

// A box as its messages name it: its label without the access key, the "*" of an optional box
// or a closing colon ("Room Rate (Per Day)").
QString boxName(QString label)
{
    label.remove(QLatin1Char('&'));
    if (label.startsWith(QLatin1Char('*')))
        label.remove(0, 1);
    while (label.endsWith(QLatin1Char(':')) || label.endsWith(QLatin1Char(' ')))
        label.chop(1);
    return label.trimmed();
}

// Whether a change of the list's entry was followed since the user last pressed a key, clicked or
// turned the wheel on it (every pick begins so, its drop-down opened so too): then the pick the
// list activates is that change's own, not one of the entry shown.
class PickOnList : public QObject
{
public:
    explicit PickOnList(QComboBox *list) : QObject(list) { list->installEventFilter(this); }
    bool changeFollowed = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::Wheel)
            changeFollowed = false;
        return false;
    }
};
} // namespace

bool takesFocus(const QWidget *w)
{
    return w && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !isLocked(w);
}

BoxForm::BoxForm(QWidget *window, const char *table, const QString &title)
    : QObject(window), m_window(window), m_table(table ? findTable(table) : nullptr)
{
    setObjectName(QStringLiteral("boxForm"));
    if (table && !m_table)
        refuse(QStringLiteral("the table %1 does not exist").arg(QLatin1String(table)));
    m_area = new QWidget(window);
    m_area->setObjectName(QStringLiteral("boxArea"));
    m_areaLayout = new QVBoxLayout(m_area);
    m_areaLayout->setContentsMargins(0, 0, 0, 0);
    m_groups << makeGroup(m_area, QStringLiteral("fraInformation"), title);

    m_timer = new QTimer(window);
    m_timer->setObjectName(QStringLiteral("tmrErrMsg"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &BoxForm::tick);
    m_checks.setBoxStage([this](bool colourOnly) { return boxesPass(colourOnly); });
    m_checks.setFocusOf([this](QWidget *box) { return focusFor(box); });
}

void BoxForm::refuse(const QString &what) const
{
    throw std::logic_error(
        QStringLiteral("%1: %2").arg(m_window->objectName(), what).toStdString());
}

// ---- declaring --------------------------------------------------------------------------------

void BoxForm::addEntry(QWidget *box, const QString &label, BoxOptions options)
{
    QGroupBox *group = m_groups.last();
    box->setParent(group);
    auto *lbl = new QLabel(label, group);
    lbl->setObjectName(QStringLiteral("lbl") + box->objectName().mid(3));
    lbl->setBuddy(box);

    Entry e{box, lbl, -1, {}, options, group, m_side};
    if (!(options.flags & Box::Unbound)) {
        e.columnName = options.column.isEmpty() ? box->objectName().mid(3) : options.column;
        e.column = m_table ? m_table->columnIndex(e.columnName) : -1;
        if (e.column < 0)
            refuse(QStringLiteral("the box %1 names the column %2, which the table %3 lacks")
                       .arg(box->objectName(), e.columnName,
                            QLatin1String(m_table ? m_table->name : "(none)")));
    }

    if (options.flags & (Box::Identifier | Box::Locked))
        lockBox(box);
    if (options.flags & Box::Identifier)
        if (auto *t = qobject_cast<QLineEdit *>(box))
            t->setAlignment(Qt::AlignCenter);
    if ((options.given.uses & GivenText::Placeholder) || !typedOverText(options).isEmpty())
        box->installEventFilter(this);
    // Every text box is filtered, if only to keep control characters out of a paste.
    if (options.filter != KeyFilter::None || isTextBox(box)) {
        QLabel *panel = options.panel;
        const int drop = options.panelDrop;
        KeyFilter *filter = KeyFilter::install(box, options.filter, [this, panel, box, drop] {
            if (panel)
                showPanel(panel, box, drop);
        });
        // A box of digits for a number column holds a figure, which a blank is not.
        if ((options.filter == KeyFilter::Digits || options.filter == KeyFilter::Decimal) &&
            e.column >= 0 && m_table->columns[e.column].kind == ColumnKind::Number)
            filter->refuseBlanks();
    }
    if (options.flags & Box::NoLoneZero)
        if (auto *t = qobject_cast<QLineEdit *>(box))
            // Only what the user types: a stored row holding "0" is shown as it is.
            connect(t, &QLineEdit::textEdited, this, [t](const QString &text) {
                if (text != QLatin1String("0"))
                    return;
                showMessage(QStringLiteral("Error! The Figure Cannot Begin With Zero!"),
                            QStringLiteral("Cannot Begin Figure With 0!"), QMessageBox::Critical);
                t->clear();
            });
    if (options.extra) {
        options.extra->setParent(group);
        m_extras << options.extra;
    }
    m_entries.append(std::move(e));
}

QLineEdit *BoxForm::addLineBox(const QString &name, const QString &label, BoxOptions options)
{
    auto *e = new QLineEdit(m_groups.last());
    e->setObjectName(name);
    e->setFixedWidth(m_boxWidth);
    addEntry(e, label, std::move(options));
    return e;
}

QPlainTextEdit *BoxForm::addNotesBox(const QString &name, const QString &label, BoxOptions options)
{
    auto *e = new QPlainTextEdit(m_groups.last());
    e->setObjectName(name);
    e->setFixedWidth(m_boxWidth);
    e->setFixedHeight(e->fontMetrics().lineSpacing() * 4 + 12);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setTabChangesFocus(true); // keyboard users leave the notes with Tab
    showFocusFrame(e);
    addEntry(e, label, std::move(options));
    return e;
}

QComboBox *BoxForm::addListBox(const QString &name, const QString &label, const QStringList &items,
                               BoxOptions options)
{
    auto *c = new QComboBox(m_groups.last());
    c->setObjectName(name);
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setFixedWidth(m_boxWidth);
    addEntry(c, label, std::move(options));
    return c;
}

QDateEdit *BoxForm::addDateBox(const QString &name, const QString &label, BoxOptions options)
{
    auto *d = new QDateEdit(m_groups.last());
    d->setObjectName(name);
    setUpDateBox(d);
    d->setFixedWidth(m_boxWidth);
    addEntry(d, label, std::move(options));
    return d;
}

void BoxForm::addBox(QWidget *box, const QString &label, BoxOptions options)
{
    addEntry(box, label, std::move(options));
}

QLabel *BoxForm::addPanel(const QString &name, const QString &text)
{
    auto *panel = new QLabel(text, m_area);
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

QPushButton *BoxForm::addWizardButton(const QString &name, const QString &toolTip)
{
    auto *b = new QPushButton(QStringLiteral("..."), m_groups.last());
    b->setObjectName(name);
    b->setToolTip(toolTip);
    b->setAccessibleName(toolTip);
    b->setFixedWidth(32);
    return b;
}

void BoxForm::addExtra(QWidget *control)
{
    m_extras << control;
}

void BoxForm::addPick(QWidget *box, PickKind kind, bool onUpdate)
{
    RefusalCheck pick = pickCheck([box] { return boxText(box); }, kind, onUpdate);
    pick.mark = {box}; // and its partners, once declared (finish)
    m_picks.append({box, std::move(pick)});
}

void BoxForm::addRule(RecordRule rule)
{
    QWidget *follows = rule.follows;
    const bool followed =
        follows && std::any_of(m_rules.cbegin(), m_rules.cend(), [follows](const RuleInForce &r) {
            return r.rule.follows == follows;
        });
    m_rules.append({std::move(rule)});
    if (!follows || followed)
        return; // one connection per list or box, which follows every rule on it at once
    const auto changed = [this, follows](int index) {
        // Emptying the list chooses nothing.
        if (index < 0 || m_settingBoxes)
            return false;
        follow(follows);
        return true;
    };
    if (auto *list = qobject_cast<QComboBox *>(follows)) {
        // Every change of the entry, the user's or the program's, is one signal, followed as it
        // comes. A pick of the entry shown changes nothing; its activation is its one signal, and
        // a pick that changed the entry, already followed, activates it too.
        auto *pick = new PickOnList(list);
        connect(list, &QComboBox::currentIndexChanged, this, [pick, changed](int index) {
            if (changed(index))
                pick->changeFollowed = true;
        });
        connect(list, &QComboBox::activated, this, [pick, changed](int index) {
            if (!std::exchange(pick->changeFollowed, false))
                changed(index);
        });
    } else if (auto *line = qobject_cast<QLineEdit *>(follows)) {
        connect(line, &QLineEdit::textChanged, this, [changed] { changed(0); });
    } else {
        refuse(QStringLiteral("a rule cannot follow %1").arg(follows->objectName()));
    }
}

void BoxForm::follow(const QWidget *follows)
{
    for (RuleInForce &r : m_rules) {
        if (r.rule.follows != follows)
            continue;
        r.picked = true;
        if (r.rule.offHolds && !r.rule.when())
            for (QWidget *control : std::as_const(r.rule.controls))
                if (isTextBox(control))
                    setBoxText(control, *r.rule.offHolds);
    }
    emit ruleFollowed();
}

// An off box of a rule counts as holding what the rule says it holds or writes.
const RecordRule *BoxForm::offRuleOf(const QWidget *box) const
{
    for (const RuleInForce &r : m_rules)
        if ((r.rule.offHolds || r.rule.offWrites) && r.rule.controls.contains(box) &&
            !r.rule.when())
            return &r.rule;
    return nullptr;
}

QString BoxForm::heldText(const QWidget *box) const
{
    if (isTextBox(box))
        if (const RecordRule *off = offRuleOf(box))
            return off->offWrites ? *off->offWrites : *off->offHolds;
    return boxText(box);
}

QVariant BoxForm::writtenValue(const QWidget *box) const
{
    const Entry *e = entryOf(box);
    if (!e || !isTextBox(box))
        return boxValue(box);
    const QString text = heldText(box);
    if ((e->options.given.uses & GivenText::WrittenWhenEmpty) && text.isEmpty())
        return e->options.given.text;
    return text;
}

bool BoxForm::demanded(const QWidget *box) const
{
    const Entry *e = entryOf(box);
    if (!e || !(e->options.flags & Box::Compulsory))
        return false;
    for (const RuleInForce &r : m_rules) {
        if (!r.rule.controls.contains(box))
            continue;
        if (r.rule.compulsoryOnlyWhenOn && !r.rule.when())
            return false;
        if (r.rule.demandedWhen && !r.rule.demandedWhen())
            return false;
    }
    return true;
}

ActionStates BoxForm::ruleStates(const RuleStanding &standing) const
{
    ActionStates states;
    const auto put = [&states](QWidget *control, bool on) {
        for (auto &[c, state] : states)
            if (c == control) {
                state = on;
                return;
            }
        states.append({control, on});
    };
    const auto ownRule = [this](const QWidget *label) {
        return std::any_of(m_rules.cbegin(), m_rules.cend(), [label](const RuleInForce &r) {
            return r.rule.controls.contains(label);
        });
    };
    for (const RuleInForce &r : m_rules) {
        const bool holds = !standing.holdsRecord || r.rule.when();
        // Where the moves enable the fields after the rule, a showing opens them until the user
        // changes what the rule follows.
        const bool shownOpen =
            r.rule.showingOpens != ShowingOpens::Nothing && !r.picked && standing.showing;
        for (QWidget *control : r.rule.controls) {
            QLabel *label = labelOf(control);
            const bool isLabel = qobject_cast<QLabel *>(control) != nullptr;
            bool on = holds;
            if (shownOpen && label)
                on = true;
            else if (shownOpen && !isLabel &&
                     r.rule.showingOpens == ShowingOpens::BoxesAndSteppedButtons &&
                     standing.shownByStep)
                on = true;
            if (standing.fieldsOpen || isLabel)
                put(control, on);
            if (label && !ownRule(label))
                put(label, holds);
        }
    }
    return states;
}

void BoxForm::colourWith(QWidget *box, QWidget *partner)
{
    for (Entry &e : m_entries)
        if (e.box == box)
            e.options.partners << partner;
}

void BoxForm::addComputed(QWidget *box, const QList<QWidget *> &inputs,
                          std::function<QString()> compute)
{
    const auto recompute = [box, compute] {
        const QString text = compute();
        if (boxText(box) != text)
            setBoxText(box, text);
    };
    for (QWidget *input : inputs) {
        if (auto *e = qobject_cast<QLineEdit *>(input))
            connect(e, &QLineEdit::textChanged, box, recompute);
        else if (auto *n = qobject_cast<QPlainTextEdit *>(input))
            connect(n, &QPlainTextEdit::textChanged, box, recompute);
        else if (auto *c = qobject_cast<QComboBox *>(input))
            connect(c, &QComboBox::currentTextChanged, box, recompute);
        else if (auto *d = qobject_cast<QDateTimeEdit *>(input))
            connect(d, &QDateTimeEdit::dateTimeChanged, box, recompute);
        else
            refuse(QStringLiteral("the computed box %1 cannot follow %2")
                       .arg(box->objectName(), input->objectName()));
    }
}

void BoxForm::declareUnbound(const QStringList &columns)
{
    m_unbound << columns;
}

QGroupBox *BoxForm::beginGroup(const QString &name, const QString &title)
{
    m_groups << makeGroup(m_area, name, title);
    m_side = 0;
    return m_groups.last();
}

void BoxForm::nextColumn()
{
    ++m_side;
}

void BoxForm::arrangeColumns(const QList<QList<QGroupBox *>> &columns, bool lastTakesSpare)
{
    m_columns = columns;
    m_lastTakesSpare = lastTakesSpare;
}

void BoxForm::layOutGroups()
{
    if (m_columns.isEmpty()) {
        for (QGroupBox *g : std::as_const(m_groups))
            m_areaLayout->addWidget(g);
        return;
    }
    QList<QGroupBox *> placed;
    for (const QList<QGroupBox *> &column : std::as_const(m_columns))
        placed << column;
    for (QGroupBox *g : std::as_const(m_groups))
        if (placed.count(g) != 1)
            refuse(
                QStringLiteral("the group %1 is not arranged exactly once").arg(g->objectName()));
    if (placed.size() != m_groups.size())
        refuse(QStringLiteral("a group arranged is not one of the form's"));
    m_areaLayout->setDirection(QBoxLayout::LeftToRight);
    for (const QList<QGroupBox *> &column : std::as_const(m_columns)) {
        auto *stack = new QVBoxLayout;
        for (QGroupBox *g : column)
            stack->addWidget(g);
        stack->addStretch();
        m_areaLayout->addLayout(stack);
    }
    if (m_lastTakesSpare)
        m_areaLayout->setStretch(m_areaLayout->count() - 1, 1);
    else
        m_areaLayout->addStretch();
    // The columns keep their own height: the form never takes the window's spare height, which
    // would push what stands below it down.
    m_area->setSizePolicy(m_area->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
}

void BoxForm::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    // The picks run right after the compulsory stage, before what hangs on them (a room of its
    // ward) is asked.
    for (auto [box, pick] : std::as_const(m_picks)) {
        if (const Entry *e = entryOf(box))
            pick.mark << e->options.partners;
        m_checks.addAfterBoxes(std::move(pick));
    }
    if (m_table) {
        for (const QString &c : std::as_const(m_unbound))
            if (m_table->columnIndex(c) < 0)
                refuse(QStringLiteral("the column %1 declared unbound is not in the table %2")
                           .arg(c, QLatin1String(m_table->name)));
        for (const ColumnDef &c : m_table->columns) {
            const QString name = QLatin1String(c.name);
            const bool bound = std::any_of(m_entries.cbegin(), m_entries.cend(),
                                           [&](const Entry &e) { return e.columnName == name; });
            if (!bound && !m_unbound.contains(name))
                refuse(QStringLiteral("no box shows the column %1 and it is not declared unbound")
                           .arg(name));
        }
    }
    for (const Entry &e : std::as_const(m_entries))
        if (e.options.given.uses & GivenText::AtOpening)
            setBoxText(e.box, e.options.given.text);

    // Labels in one column across the groups, so the boxes of every group line up.
    int labelWidth = 0;
    for (const Entry &e : std::as_const(m_entries))
        labelWidth = std::max(labelWidth, e.label->sizeHint().width());
    // A group with one column of boxes lays them in its grid: label, box, its button, then the
    // room for the message panels. A group with several columns gives each its own grid, side by
    // side, so a tall box in one does not stretch a row of the other.
    QHash<QGroupBox *, int> lastSide;
    for (const Entry &e : std::as_const(m_entries))
        lastSide[e.group] = std::max(lastSide.value(e.group), e.side);
    QHash<QPair<QGroupBox *, int>, QGridLayout *> grids;
    const auto gridOf = [&](QGroupBox *g, int side) {
        QGridLayout *&grid = grids[{g, side}];
        if (!grid) {
            auto *outer = static_cast<QGridLayout *>(g->layout());
            if (lastSide.value(g) == 0) {
                grid = outer;
            } else {
                grid = new QGridLayout;
                grid->setHorizontalSpacing(outer->horizontalSpacing());
                grid->setVerticalSpacing(outer->verticalSpacing());
                outer->addLayout(grid, 0, side, Qt::AlignTop);
            }
        }
        return grid;
    };
    QHash<QGridLayout *, int> rows;
    for (const Entry &e : std::as_const(m_entries)) {
        QGridLayout *grid = gridOf(e.group, e.side);
        const int row = rows.value(grid);
        const bool tall = qobject_cast<QPlainTextEdit *>(e.box);
        grid->addWidget(e.label, row, 0, tall ? Qt::AlignTop : Qt::Alignment());
        grid->addWidget(e.box, row, 1);
        if (e.options.extra)
            grid->addWidget(e.options.extra, row, 2);
        rows[grid] = row + 1;
    }
    for (QGroupBox *g : std::as_const(m_groups)) {
        auto *outer = static_cast<QGridLayout *>(g->layout());
        const int sides = lastSide.value(g) + 1;
        const int panels = sides == 1 ? 3 : sides;
        if (sides == 1) {
            outer->setRowStretch(rows.value(outer), 1);
        } else {
            outer->setRowStretch(1, 1);
            outer->setHorizontalSpacing(24);
        }
        // Beside several columns the panels may cover the next column for their second.
        const bool arranged = !m_columns.isEmpty();
        const bool room = !m_panelsOverWindow && !arranged && sides == 1;
        outer->setColumnMinimumWidth(panels, room ? PanelRoom : 0);
        const bool spare =
            arranged ? m_lastTakesSpare && m_columns.last().contains(g) : !m_panelsOverWindow;
        outer->setColumnStretch(panels, spare ? 1 : 0);
        if (m_groups.size() > 1)
            gridOf(g, 0)->setColumnMinimumWidth(0, labelWidth);
    }
    layOutGroups();
    if (m_panelsOverWindow)
        for (QLabel *p : std::as_const(m_panels)) {
            p->setParent(m_window);
            p->hide();
        }
    m_timer->start();
}

// ---- using ------------------------------------------------------------------------------------

const BoxForm::Entry *BoxForm::entryOf(const QWidget *box) const
{
    for (const Entry &e : m_entries)
        if (e.box == box)
            return &e;
    return nullptr;
}

QList<QWidget *> BoxForm::boxes() const
{
    QList<QWidget *> out;
    for (const Entry &e : m_entries)
        out << e.box;
    return out;
}

QList<QWidget *> BoxForm::extras() const
{
    QList<QWidget *> out;
    for (QWidget *w : m_extras)
        if (w)
            out << w;
    return out;
}

QWidget *BoxForm::firstEntry() const
{
    for (QWidget *w : focusOrder()) {
        if (!w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w); e && e->isReadOnly())
            continue;
        if (auto *e = qobject_cast<QPlainTextEdit *>(w); e && e->isReadOnly())
            continue;
        return w;
    }
    return nullptr;
}

QList<QWidget *> BoxForm::focusOrder() const
{
    QList<QWidget *> out;
    for (const Entry &e : m_entries) {
        out << e.box;
        if (e.options.extra)
            out << e.options.extra;
    }
    return out;
}

QLabel *BoxForm::labelOf(const QWidget *box) const
{
    const Entry *e = entryOf(box);
    return e ? e->label : nullptr;
}

QWidget *BoxForm::boxOf(QAnyStringView column) const
{
    for (const Entry &e : m_entries)
        if (e.column >= 0 && QAnyStringView::compare(e.columnName, column) == 0)
            return e.box;
    return nullptr;
}

QString BoxForm::columnOf(const QWidget *box) const
{
    const Entry *e = entryOf(box);
    return e ? e->columnName : QString();
}

QWidget *BoxForm::identifierBox() const
{
    for (const Entry &e : m_entries)
        if (e.options.flags & Box::Identifier)
            return e.box;
    return m_entries.isEmpty() ? nullptr : m_entries.first().box;
}

void BoxForm::clear()
{
    const QScopedValueRollback setting(m_settingBoxes, true);
    for (const Entry &e : std::as_const(m_entries)) {
        // A new or next record starts in the normal colours.
        normalColours(e.box);
        if (isTextBox(e.box))
            setBoxText(e.box, QString());
        else if (auto *c = qobject_cast<QComboBox *>(e.box))
            c->setCurrentIndex(-1);
    }
}

void BoxForm::fill(const Recordset &rs)
{
    if (rs.bof() || rs.eof())
        return;
    // The record shown is not the user's pick.
    const QScopedValueRollback setting(m_settingBoxes, true);
    for (RuleInForce &r : m_rules)
        r.picked = false;
    for (const Entry &e : std::as_const(m_entries)) {
        if (e.column < 0)
            continue;
        const int col = columnIn(rs, e.columnName);
        if (col < 0)
            continue; // a browse that leaves the column out
        setBoxText(e.box, rs.isNull(col) ? QString() : rs.text(col));
    }
}

void BoxForm::write(Recordset &rs) const
{
    // What the write derives goes into the row only: a write that fails leaves the boxes as the
    // user left them.
    for (const Entry &e : m_entries) {
        if (e.column < 0 || (e.options.flags & Box::NotWritten))
            continue;
        const int col = columnIn(rs, e.columnName);
        if (col >= 0)
            rs.setValue(col, writtenValue(e.box));
    }
}

void BoxForm::startNew(const QString &identifier, const QHash<QString, QVariant> &presets)
{
    for (const Entry &e : std::as_const(m_entries)) {
        if (e.options.flags & Box::Identifier)
            setBoxText(e.box, identifier);
        if (e.options.given.uses & GivenText::AtNewRecord)
            setBoxText(e.box, e.options.given.text);
    }
    preset(presets);
}

void BoxForm::preset(const QHash<QString, QVariant> &presets)
{
    const QScopedValueRollback setting(m_settingBoxes, true);
    for (auto it = presets.cbegin(); it != presets.cend(); ++it) {
        QWidget *box = boxOf(it.key());
        if (!box)
            refuse(QStringLiteral("no box shows the preset column %1").arg(it.key()));
        setBoxText(box, it.value().toString());
    }
}

QColor BoxForm::missingColour()
{
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

QColor BoxForm::filledColour()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

void BoxForm::colourBox(QWidget *box, const QColor &colour)
{
    // Filled is the box's own look, so a box disabled later still looks disabled.
    if (colour == filledColour()) {
        normalColours(box);
        return;
    }
    auto *list = qobject_cast<QComboBox *>(box);
    if (list)
        normalColours(list);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, colour); // shown even on a box only a picker fills
    if (list) {
        // A list that takes no typing paints a shaded button face, on which a pale colour hardly
        // shows: it is painted flat in the colour, as clearly as a text box.
        pal.setColor(QPalette::Button, colour);
        // Painted flat it keeps its height, so the rows below it stay where they are.
        list->setFixedHeight(list->sizeHint().height());
        list->setStyleSheet(
            QStringLiteral("QComboBox { background-color: %1; border: 1px solid palette(dark); "
                           "border-radius: 2px; padding: 1px 4px; }")
                .arg(colour.name()));
    }
    box->setPalette(pal);
}

void BoxForm::normalColours(QWidget *box)
{
    if (auto *list = qobject_cast<QComboBox *>(box)) {
        list->setStyleSheet(QString());
        list->setMinimumHeight(0);
        list->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    if (box->testAttribute(Qt::WA_SetPalette)) // else it has the normal colours already
        box->setPalette(QPalette());
}

bool BoxForm::textfieldsValidations()
{
    bool missing = false;
    QWidget *first = nullptr; // the first missing box the user can fill, or its "..." button
    for (const Entry &e : std::as_const(m_entries)) {
        if (!demanded(e.box))
            continue;
        const QString text = boxText(e.box);
        // Blanks alone fill no box; an empty box is missing unless the box says otherwise.
        const bool blanksOnly = !text.isEmpty() && text.trimmed().isEmpty();
        // A box a pick fills holds none while it shows "-", as the pick's own stage reads it.
        const bool noPick = text.trimmed() == QLatin1String("-") &&
                            std::any_of(m_picks.cbegin(), m_picks.cend(),
                                        [&e](const auto &pick) { return pick.first == e.box; });
        const bool empty =
            blanksOnly || noPick || (e.options.isEmpty ? e.options.isEmpty(text) : text.isEmpty());
        colourBox(e.box, empty ? missingColour() : filledColour());
        for (QWidget *partner : e.options.partners)
            colourBox(partner, empty ? missingColour() : filledColour());
        missing = missing || empty;
        if (empty && !first && focusFor(e.box))
            first = e.box;
    }
    if (missing) {
        showMessage(compulsoryMessage, compulsoryTitle, QMessageBox::Critical);
        m_checks.focusAfterRefusal(first);
    }
    return missing;
}

bool BoxForm::boxesPass(bool colourOnly)
{
    const bool anyCompulsory =
        std::any_of(m_entries.cbegin(), m_entries.cend(),
                    [](const Entry &e) { return bool(e.options.flags & Box::Compulsory); });
    if (anyCompulsory && textfieldsValidations())
        return false;
    return colourOnly || figuresPass();
}

QWidget *BoxForm::focusFor(QWidget *box) const
{
    if (takesFocus(box))
        return box;
    const Entry *e = entryOf(box);
    return e && takesFocus(e->options.extra) ? e->options.extra : nullptr;
}

// Every figure typed into a box of a number column, as one stage right after the compulsory one,
// so no window stores a figure the bill cannot add or the database would not give back.
bool BoxForm::figuresPass()
{
    for (const Entry &e : std::as_const(m_entries)) {
        if (e.column < 0 || m_table->columns[e.column].kind != ColumnKind::Number ||
            (e.options.flags & (Box::NotWritten | Box::Locked | Box::Identifier)) ||
            !isTextBox(e.box))
            continue;
        const QString name = boxName(e.label->text());
        QString text;
        switch (figureFit(boxText(e.box))) {
        case FigureFit::Fits:
            colourBox(e.box, filledColour()); // refused at an earlier Save, corrected since
            continue;
        case FigureFit::NotAFigure:
            text = notANumberText(name);
            break;
        case FigureFit::TooLarge:
            text = tooLargeText(name);
            break;
        case FigureFit::Inexact:
            text = notStoredExactlyText(name);
            break;
        }
        colourBox(e.box, missingColour());
        showMessage(text, tooLargeTitle(name), QMessageBox::Critical);
        m_checks.focusAfterRefusal(e.box);
        return false;
    }
    return true;
}

void BoxForm::showPanel(QLabel *panel, QWidget *box, int drop)
{
    QWidget *host = panel->parentWidget();
    QWidget *right = box;
    if (const Entry *e = entryOf(box); e && e->options.extra)
        right = e->options.extra;
    const QPoint top = host->mapFromGlobal(box->mapToGlobal(QPoint(0, 0)));
    const QPoint end = host->mapFromGlobal(right->mapToGlobal(QPoint(right->width(), 0)));
    panel->adjustSize();
    panel->move(end.x() + 10, top.y() + drop);
    panel->raise();
    panel->show();
    m_timer->start();
}

void BoxForm::tick()
{
    for (QLabel *p : std::as_const(m_panels))
        p->hide();
    m_timer->stop();
}

bool BoxForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto *box = qobject_cast<QWidget *>(watched);
        const Entry *e = entryOf(box);
        if (e && (e->options.given.uses & GivenText::Placeholder)) {
            const QString text = boxText(box);
            if (event->type() == QEvent::FocusIn && text == e->options.given.text)
                setBoxText(box, QString());
            else if (event->type() == QEvent::FocusOut && text.isEmpty())
                setBoxText(box, e->options.given.text);
        } else if (e && event->type() == QEvent::FocusIn) {
            // However else the focus comes (Tab, an access key, a pick handing it back, the window
            // active again): not by the mouse, which puts the cursor where it clicks, nor back
            // from a context menu, whose paste goes where the cursor stood.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            const QString given = typedOverText(e->options);
            if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason &&
                !given.isEmpty() && boxText(box) == given)
                selectBoxText(box);
        }
    }
    return QObject::eventFilter(watched, event);
}

void lockBox(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setReadOnly(true);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(box))
        text->setReadOnly(true);
    else
        return;
    box->setFocusPolicy(Qt::ClickFocus);
}

RuleCheck figureCheck(QLineEdit *box, const QString &name)
{
    return {.decides = [box] { return isFigure(box->text()); },
            .message = notANumberText(name),
            .title = QStringLiteral("Invalid %1!").arg(name),
            .mark = {box}};
}

RuleCheck tooLargeCheck(QLineEdit *box, const QString &name)
{
    return {.decides = [box] { return figureFit(box->text()) != FigureFit::TooLarge; },
            .message = tooLargeText(name),
            .title = tooLargeTitle(name),
            .mark = {box}};
}

RuleCheck storedExactlyCheck(QLineEdit *box, const QString &name)
{
    return {.decides = [box] { return figureFit(box->text()) != FigureFit::Inexact; },
            .message = notStoredExactlyText(name),
            .title = QStringLiteral("Invalid %1!").arg(name),
            .mark = {box}};
}

RuleCheck birthDateCheck(QDateEdit *box)
{
    return {.decides = [box] { return !birthDateRefused(box->date(), currentDate()); },
            .message = birthDateMessage,
            .title = birthDateTitle,
            .focus = box,
            .waitsForCompulsory = true};
}

RuleCheck chosenCheck(QLineEdit *box, QWidget *partner, QWidget *button, const QString &message,
                      const QString &title, bool onUpdate)
{
    return {.decides = [box] { return !box->text().isEmpty(); },
            .message = message,
            .title = title,
            .mark = {box, partner},
            .focus = button,
            .onUpdate = onUpdate};
}
