#pragma once

class QObject;
class QWidget;

// Windows a signed-in user opened outside the main window's child area (pick-lists, dialogs,
// report windows). Log off and exit close them all, without their questions. Held as guarded
// pointers, so a window that closed on its own is simply skipped.
void trackSessionWindow(QWidget *window);
// The same for a window that serves another one (a wizard of a record window): it also closes
// when its owner goes.
void trackSessionWindow(QWidget *window, QObject *owner);
void closeSessionWindows();
