#pragma once

class QWidget;

// Windows a signed-in user opened outside the main window's child area (pick-lists, dialogs,
// report windows). Log off and exit close them all, without their questions. Held as guarded
// pointers, so a window that closed on its own is simply skipped.
void trackSessionWindow(QWidget *window);
void closeSessionWindows();
