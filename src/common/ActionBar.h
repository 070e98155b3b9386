#pragma once

#include "CloseInterface.h"
#include "ConfirmedWrite.h"
#include "EnabledStates.h"

#include <QList>
#include <QObject>
#include <QProperty>
#include <functional>
#include <utility>

class BoxForm;
class QHBoxLayout;
class QPushButton;
class QWidget;

// What a window with a row of Save, Print and Close buttons declares: its buttons in their order
// (its own among them), which of them closes (if any), and which of its action buttons are on.
struct ActionBarSetup
{
    QList<QPushButton *> buttons;
    QPushButton *close = nullptr;
    // True while the window holds work its closing would drop (typed, computed, not yet saved).
    std::function<bool()> unsavedWork = {};
    // The enabled state of each action button (the row's, and GO or OK beside a box) and of
    // each box the window opens and shuts (with its label), as a function of the window's state:
    // the one place those states are decided, with the form's rules (BoxForm::addRule), whose
    // controls it leaves out. It and the rules read that state from QProperty members, so the
    // bar follows every change of it without being told; a rule's list or box (its `follows`)
    // the bar follows at the form's ruleFollowed, as a record window does.
    std::function<ActionStates()> states = {};
    // The window's boxes (required): Save runs their stages that read the database again inside
    // its write.
    BoxForm &form;
    bool alignRight = false; // else centred
    int minimumWidth = 0;    // of each button
};

// The row of buttons under a window that saves what the user filled in, prints what it saved and
// closes. It carries what those buttons do around the window, the same for every such window:
// - Close asks first; the frame's close box and the keyboard's close act as Close does: they ask
//   while the window holds unsaved work, and are refused while Close is off;
// - the buttons' and boxes' states follow the window's state function whenever the state it
//   reads, or what a rule follows, changes: the window only changes its state (a written Save's
//   `written` does so before the success message: Save off, Print on);
// - Save confirms and writes (confirmAndWrite), which runs the form's stages that read the
//   database again inside the write; a declined, refused or failed write leaves the buttons as
//   they were;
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

    // The states the window's state function gives now, each box followed by its label: what
    // the bar has applied, unless the function reads state the bar cannot follow.
    ActionStates states() const;

    bool holdsUnsavedWork() const override;
    void closeByOwnButton() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    ActionBarSetup m_setup;
    QHBoxLayout *m_row;
    QProperty<ActionStates> m_states; // bound to the state function
    QPropertyNotifier m_follows;
    QProperty<quint64> m_rulesFollowed{0}; // counts the form's ruleFollowed, read by the binding
    void apply();
};
