/*
 * Closes the window's frame in the main area if any, else the window.
 */
#include "ChildWindow.h"

#include <QMdiSubWindow>

void closeChildWindow(QWidget *window)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        frame->close();
    else
        window->close();
}
