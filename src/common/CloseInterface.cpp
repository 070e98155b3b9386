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

void setKeyOrder(const QList<QWidget *> &order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
