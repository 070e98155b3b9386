#include "CloseInterface.h"

#include "WindowBehaviour.h"

#include "common/Messages.h"
#include "data/Variables.h"

#include <QMdiSubWindow>

namespace {
int quietDepth = 0;

bool askClose()
{
    return askYesNo(currentUserFullName +
                        QStringLiteral(", Are You Sure You Wish To Close This Interface?"),
                    QStringLiteral("Close Interface?"));
}
} // namespace

QuietClose::QuietClose()
{
    ++quietDepth;
}

QuietClose::~QuietClose()
{
    --quietDepth;
}

bool QuietClose::active()
{
    return quietDepth > 0;
}

bool frameCloseAccepted(bool holdsUnsavedWork, bool closeEnabled)
{
    if (QuietClose::active())
        return true;
    return closeEnabled && (!holdsUnsavedWork || askClose());
}

void closeInterface(QWidget *window)
{
    // The question, where there was one, has been answered.
    QuietClose quiet;
    for (QWidget *w = window->parentWidget(); w; w = w->parentWidget())
        if (auto *frame = qobject_cast<QMdiSubWindow *>(w)) {
            frame->close();
            return;
        }
    window->close();
}

void askToCloseInterface(QWidget *window)
{
    if (askClose())
        closeInterface(window);
}

namespace {
// The window itself, or the helper it leaves its closing to (its action bar).
UnsavedWorkWindow *unsavedWorkOf(QWidget *window)
{
    if (auto *w = dynamic_cast<UnsavedWorkWindow *>(window))
        return w;
    for (QObject *child : window->children())
        if (auto *w = dynamic_cast<UnsavedWorkWindow *>(child))
            return w;
    return nullptr;
}
} // namespace

void closeChildWindow(QWidget *window)
{
    if (UnsavedWorkWindow *w = unsavedWorkOf(window); w && w->holdsUnsavedWork())
        w->closeByOwnButton();
    else
        closeInterface(window);
}

namespace {
// Marks the first widget of each order declared, numbered so that the last declared wins (an
// order declared over a record window's own).
const char *const keyOrderStart = "keyOrderStart";
quint64 keyOrdersDeclared = 0;
} // namespace

void setKeyOrder(const QList<QWidget *> &order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    if (!order.isEmpty())
        order.first()->setProperty(keyOrderStart, ++keyOrdersDeclared);
}

QWidget *firstInKeyOrder(QWidget *window)
{
    // A window without a declared order is walked as its controls were made.
    QWidget *start = window;
    quint64 latest = 0;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (const quint64 n = w->property(keyOrderStart).toULongLong(); n > latest)
            latest = n, start = w;
    QWidget *w = start;
    do {
        if (window->isAncestorOf(w) && takesFocus(w) && w->isVisible())
            return w;
        w = w->nextInFocusChain();
    } while (w && w != start);
    return nullptr;
}
