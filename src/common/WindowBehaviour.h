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

// Controls the keyboard walks but a window never opens on (a record window's nine buttons, which
// a Space pressed right after opening would press): firstInKeyOrder passes over them.
void passOverAtOpening(const QList<QWidget *> &controls);

// The control a window opens with the focus on: the first of its keyboard walk that takes the
// focus now, is shown and is not passed over at opening; null when none is.
QWidget *firstInKeyOrder(QWidget *window);

// The window a control stands in as the user sees it: a child window of the main window's work
// area is one of its own, though Qt counts the main window as the window of all its children.
QWidget *ownWindow(QWidget *control);

// The control Tab reaches after `from`: the next of its own window's walk that takes the focus
// and is shown, wrapping round inside that window; `from` when none does.
QWidget *nextInKeyOrder(QWidget *from);

// The one way a window is given its focus, as it opens or when a window in front of it has gone:
// the own window of `window` is made active (its frame the work area's active one) with the focus
// on `control` where it stands in that window, shown and enabled, and takes Tab or holds the
// window's focus already; else on the first of its walk, else on its frame; shown as after a key.
// Nothing happens for a window no longer shown.
void handFocusBack(QWidget *window, QWidget *control);

// For a window that picks a value for the control `openedFrom` of `caller` (a list, a wizard):
// once it has closed, the caller's own window gets the focus back on the control Tab reaches
// after `openedFrom` when a value was handed over, else on `openedFrom`, unless the caller has
// moved its focus meanwhile. Run after the picking window has gone, as the window system would
// otherwise pass the focus to another window.
void handFocusBackAfterPick(QWidget *caller, QWidget *openedFrom, bool handedOver);
