#include "KeyFilter.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

bool KeyFilter::accepts(Kind kind, QChar c)
{
    const char16_t u = c.unicode();
    const bool digit = u >= u'0' && u <= u'9';
    const bool letter = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    if (u == u' ' || u == u'\b')
        return true;
    switch (kind) {
    case None:
        return u >= 0x20 && u != 0x7f; // no control character, a NUL included
    case Digits:
        return digit;
    case Letters:
        return letter;
    case IdentityCard:
        return digit || u == u'V' || u == u'v' || u == u'X' || u == u'x';
    case Decimal:
        return digit || u == u'.';
    }
    return false;
}

bool KeyFilter::accepts(Kind kind, const QString &text)
{
    for (QChar c : text)
        if (!accepts(kind, c))
            return false;
    return true;
}

namespace {
bool isNotesBox(const QWidget *box)
{
    return qobject_cast<const QPlainTextEdit *>(box) || qobject_cast<const QTextEdit *>(box);
}
} // namespace

bool KeyFilter::takes(const QWidget *box, QChar c) const
{
    // A notes box keeps the lines of a pasted text.
    if (c == u'\b')
        return false; // a backspace is a key, never a character of the text
    if (c == u' ' && !m_blanks)
        return false;
    return accepts(m_kind, c) || (m_kind == None && c == u'\n' && isNotesBox(box));
}

bool KeyFilter::admits(const QWidget *box, const QString &text) const
{
    for (QChar c : text)
        if (!takes(box, c))
            return false;
    if (m_kind != Decimal || !text.contains(QLatin1Char('.')))
        return true;
    QString kept;
    if (auto *e = qobject_cast<const QLineEdit *>(box)) {
        kept = e->text();
        if (e->hasSelectedText())
            kept.remove(e->selectionStart(), e->selectedText().size());
    }
    return kept.count(QLatin1Char('.')) + text.count(QLatin1Char('.')) <= 1;
}

KeyFilter::KeyFilter(QWidget *box, Kind kind, std::function<void()> onRefused)
    : QObject(box), m_kind(kind), m_onRefused(std::move(onRefused))
{
}

KeyFilter *KeyFilter::install(QWidget *box, Kind kind, std::function<void()> onRefused)
{
    auto *filter = new KeyFilter(box, kind, std::move(onRefused));
    box->installEventFilter(filter);
    // Text editors take mouse and drop events on their viewport.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(box))
        area->viewport()->installEventFilter(filter);
    if (kind != None)
        box->setAcceptDrops(true);
    return filter;
}

bool KeyFilter::refuse()
{
    if (m_onRefused)
        m_onRefused();
    return true;
}

namespace {
QWidget *boxOf(QObject *watched)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && !qobject_cast<QLineEdit *>(w) &&
        qobject_cast<QAbstractScrollArea *>(w->parentWidget()))
        return w->parentWidget(); // a viewport
    return w;
}

void insertInto(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->insert(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->insertPlainText(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        rich->insertPlainText(text);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
// What a paste of the text puts into the box: what the filter would take key by key, or nothing
// when the characters it drops would change a figure's meaning.
QString pasteText(const KeyFilter &filter, const QWidget *box, const QString &text)
{
    const KeyFilter::Kind kind = filter.kind();
    QString kept;
    kept.reserve(text.size());
    bool pointFree = kind == KeyFilter::Decimal && filter.admits(box, QStringLiteral("."));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool point = kind == KeyFilter::Decimal && c == u'.';
        if (point ? pointFree : filter.takes(box, c)) {
            kept += c;
            pointFree = pointFree && !point;
            continue;
        }
        // In a figure a dropped sign, separator or decimal point, or anything dropped between two
        // digits, would leave a different number ("1,000.50" is not 100050): nothing is taken.
        const bool figure = kind == KeyFilter::Digits || kind == KeyFilter::Decimal;
        const bool between =
            i > 0 && i + 1 < text.size() && isDigit(text[i - 1]) && isDigit(text[i + 1]);
        if (figure && (QStringView(u".,-+").contains(c) || between))
            return QString();
    }
    return kept;
}

// Pastes what the filter takes; false when anything was left out (its panel is then due).
bool pasteFiltered(const KeyFilter &filter, QWidget *box, const QString &text)
{
    const QString kept = pasteText(filter, box, text);
    if (!kept.isEmpty())
        insertInto(box, kept);
    return kept.size() == text.size();
}
// Text editors name their menu's actions; the line edit's are known by Qt's own caption.
QAction *pasteAction(QMenu *menu)
{
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste") ||
            a->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return a;
    return nullptr;
}
} // namespace

bool KeyFilter::contextMenu(QWidget *box, const QPoint &globalPos)
{
    QMenu *menu = nullptr;
    if (auto *line = qobject_cast<QLineEdit *>(box))
        menu = line->createStandardContextMenu();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        menu = plain->createStandardContextMenu(plain->viewport()->mapFromGlobal(globalPos));
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        menu = rich->createStandardContextMenu(rich->viewport()->mapFromGlobal(globalPos));
    if (!menu)
        return false;
    menu->setObjectName(QStringLiteral("keyFilterMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's own paste would bypass the filter; it pastes only what the filter accepts.
    if (QAction *paste = pasteAction(menu)) {
        paste->disconnect();
        connect(paste, &QAction::triggered, box, [this, box] {
            if (!pasteFiltered(*this, box, QApplication::clipboard()->text()))
                refuse();
        });
    }
    menu->popup(globalPos);
    return true;
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *box = boxOf(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        // An Alt key reaches a box only when no control of the window carries it: it types
        // nothing.
        if ((key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier) &&
            !key->text().isEmpty() && key->text().front().isPrint())
            return true;
        // A box that takes any text keeps every key; only what a paste brings is judged.
        if (m_kind == None && !key->matches(QKeySequence::Paste))
            return false;
        if (k == Qt::Key_Backspace || k == Qt::Key_Delete || k == Qt::Key_Tab ||
            k == Qt::Key_Backtab)
            return false;
        // Selecting all types nothing, so every box takes it.
        if (key->matches(QKeySequence::SelectAll))
            return false;
        if (key->matches(QKeySequence::Paste)) {
            if (!pasteFiltered(*this, box, QApplication::clipboard()->text()))
                refuse();
            return true;
        }
        // Copying, cutting and undoing type nothing new, so every box takes them.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
            return false;
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        // Ctrl with any other letter types a control character, which no filter accepts.
        if (ctrl && k >= Qt::Key_A && k <= Qt::Key_Z)
            return refuse();
        if (key->text().isEmpty())
            return false; // moving the cursor, selecting
        return admits(box, key->text()) ? false : refuse();
    }
    case QEvent::InputMethod: {
        auto *im = static_cast<QInputMethodEvent *>(event);
        return admits(box, im->commitString()) ? false : refuse();
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->mimeData() && admits(box, drop->mimeData()->text()))
            return false;
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
        return refuse();
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        QClipboard *clip = QApplication::clipboard();
        if (mouse->button() == Qt::MiddleButton && clip->supportsSelection() &&
            !admits(box, clip->text(QClipboard::Selection)))
            return refuse();
        return false;
    }
    case QEvent::ContextMenu:
        return contextMenu(box, static_cast<QContextMenuEvent *>(event)->globalPos());
    default:
        return false;
    }
}

bool reachedByKeyboard(const QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

bool enteredByUser(const QFocusEvent *event)
{
    return reachedByKeyboard(event) || event->reason() == Qt::MouseFocusReason;
}
