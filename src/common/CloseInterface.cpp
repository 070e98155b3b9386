#include "CloseInterface.h"

#include "common/Messages.h"
#include "data/Variables.h"

#include <QMdiSubWindow>

void closeInterface(QWidget *window)
{
    for (QWidget *w = window->parentWidget(); w; w = w->parentWidget())
        if (auto *frame = qobject_cast<QMdiSubWindow *>(w)) {
            frame->close();
            return;
        }
    window->close();
}

void askToCloseInterface(QWidget *window)
{
    if (askYesNo(currentUserFullName +
                     QStringLiteral(", Are You Sure You Wish To Close This Interface?"),
                 QStringLiteral("Close Interface?")))
        closeInterface(window);
}

void closeChildWindow(QWidget *window)
{
    if (auto *w = dynamic_cast<UnsavedWorkWindow *>(window); w && w->holdsUnsavedWork())
        w->closeByOwnButton();
    else
        closeInterface(window);
}
