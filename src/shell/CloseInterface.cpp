/*
 * Closes a window through its frame when it has one, after asking the current user, addressed by
 * full name, to confirm.
 */
#include "CloseInterface.h"

#include "common/Messages.h"
#include "data/Variables.h"

#include <QMdiSubWindow>

void closeInterface(QWidget *window)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

void askToCloseInterface(QWidget *window)
{
    // A no answer leaves the window open.
    if (askYesNo(currentUserFullName +
                     QStringLiteral(", Are You Sure You Wish To Close This Interface?"),
                 QStringLiteral("Close Interface?")))
        closeInterface(window);
}
