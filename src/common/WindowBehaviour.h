#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QWidget;

// While one lives, windows close without their questions: the window's own Close after its Yes,
// log off and exit.
class QuietClose
{
public:
    QuietClose();
    ~QuietClose();
    QuietClose(const QuietClose &) = delete;
    QuietClose &operator=(const QuietClose &) = delete;
    static bool active();
};

// For a window's closeEvent: whether a close that did not come through its own Close (the
// frame's close box) may go on. It acts as the own Close: refused while that is off, and asked
// first while the window holds unsaved work. A quiet close always goes on.
bool frameCloseAccepted(bool holdsUnsavedWork, bool closeEnabled);

// A box of many lines shows the focus by a frame round it in the highlight colour, as a box of one
// line does: the style draws none round a box that scrolls, so nothing showed where typing goes.
void showFocusFrame(QWidget *box);

// A control Tab stops at: enabled, taking Tab, and no box shown for reading only.
bool takesFocus(const QWidget *w);

// The keyboard walks the widgets in this order; the last order declared inside a window is where
// its walk starts.
void setKeyOrder(const QList<QWidget *> &order);

// The control a window opens with the focus on: the first of its keyboard walk that takes the
// focus now and is shown; null when none does.
QWidget *firstInKeyOrder(QWidget *window);
