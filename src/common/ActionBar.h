#pragma once

#include "CloseInterface.h"
#include "ConfirmedWrite.h"

#include <QList>
#include <QObject>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QWidget;

// What a window with a row of Save, Print and Close buttons declares: its buttons in their order
// (its own among them) and which of them save, print and close. Any of the three may be absent.
struct ActionBarSetup
{
    QList<QPushButton *> buttons;
    QPushButton *save = nullptr;
    QPushButton *print = nullptr;
    QPushButton *close = nullptr;
    // True while the window holds work its closing would drop (typed, computed, not yet saved).
    std::function<bool()> unsavedWork = {};
    bool alignRight = false; // else centred
    int minimumWidth = 0;    // of each button
};

// The row of buttons under a window that saves what the user filled in, prints what it saved and
// closes. It carries what those buttons do around the window, the same for every such window:
// - Close asks first; the frame's close box and the keyboard's close act as Close does: they ask
//   while the window holds unsaved work, and are refused while Close is off;
// - Save confirms and writes (confirmAndWrite); once written Save is off and Print on, before the
//   success message; a declined, refused or failed write leaves them as they were;
// - Print closes the window once printed; a Print that fails leaves it open for another try.
class ActionBar : public QObject, public UnsavedWorkWindow
{
    Q_OBJECT
public:
    ActionBar(QWidget *window, ActionBarSetup setup);

    // The usual buttons, named and worded alike in every window.
    static QPushButton *saveButton(QWidget *window);
    static QPushButton *printButton(QWidget *window);
    static QPushButton *closeButton(QWidget *window);
    static QPushButton *textButton(QWidget *window, const char *name, const QString &text,
                                   const QString &tip = {});

    // The buttons in their row, for the window's layout (taken once).
    QHBoxLayout *row() const { return m_row; }

    WriteOutcome save(const ConfirmedWrite &write);
    // Runs the print; true from it (printed) closes the window without a question.
    void print(const std::function<bool()> &printed);

    bool holdsUnsavedWork() const override;
    void closeByOwnButton() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    ActionBarSetup m_setup;
    QHBoxLayout *m_row;
};
