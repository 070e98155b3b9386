#pragma once

#include "WindowBehaviour.h"

#include <QPointer>
#include <QWidget>

// Windows a signed-in user opened outside the main window's child area (pick-lists, dialogs,
// report windows). Log off and exit close them all, without their questions. Held as guarded
// pointers, so a window that closed on its own is simply skipped. A tracked window is owned by
// the window it was opened from (see setOpener), the one active when it is first shown.
void trackSessionWindow(QWidget *window);
// The same for a window that serves another one (a wizard of a record window): it also closes
// when its owner goes.
void trackSessionWindow(QWidget *window, QObject *owner);
void closeSessionWindows();
// The main window from its making until it closes, else nullptr: a guarded pointer the shell
// sets, as each of the start's windows is reached, never a walk of the top-level windows.
QWidget *mainWindow();
void setMainWindow(QWidget *window);

// The separate window is owned by the opener's top-level window, as a dialog by its parent: the
// window manager keeps it above its opener and minimises and restores it with it. A null opener
// means the window active when it is shown.
void setOpener(QWidget *window, QWidget *opener);
// Shows the one separate window held in the pointer: makes it (tracked for log off, and closed
// with its owner, if one is given) when there is none or the last one is closing, else brings the
// open one forward as it stands. Either way it is active with its focus shown: where the window
// chose or left it, else on the first of its keyboard walk.
template <class Window, class Make>
Window *showSeparateWindow(QPointer<Window> &window, Make make, QObject *owner = nullptr)
{
    if (!window || !window->isVisible()) {
        window = make();
        window->setAttribute(Qt::WA_DeleteOnClose);
        trackSessionWindow(window, owner);
    }
    window->show();
    handFocusBack(window, window->focusWidget());
    return window;
}
