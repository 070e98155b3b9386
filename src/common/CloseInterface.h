#pragma once

class QWidget;

// The question a child window's own close button asks; Yes closes the window (its MDI frame too).
void askToCloseInterface(QWidget *window);

// Closes the window, through its MDI frame when it has one.
void closeInterface(QWidget *window);

// A window that may hold typed work its frame's close would drop (a new record not yet saved).
class UnsavedWorkWindow
{
public:
    virtual ~UnsavedWorkWindow() = default;
    virtual bool holdsUnsavedWork() const = 0;
    // The window's own Close, as its button runs it: asks first, or does nothing while the
    // window may not be closed.
    virtual void closeByOwnButton() = 0;
};

// Closes a child window by the keyboard: a window holding unsaved work goes through its own
// Close, so nothing typed is dropped without the user's word; any other closes at once.
void closeChildWindow(QWidget *window);
