/*
 * Lays out a window's Save, Print and Close buttons in one row and carries their shared behaviour.
 * Close and the frame's close both go through one question: the button asks, and an event filter
 * on the window refuses a Close event that frameCloseAccepted turns down. The enabled states are a
 * QProperty bound to the window's state function and the form's rules, and a notifier applies them
 * on every change. Save hands the form's checks to confirmAndWrite; print closes the window only
 * after a print that reports success.
 */
#include "ActionBar.h"

#include "BoxForm.h"
#include "Messages.h"
#include "Texts.h"
#include "WindowBehaviour.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ActionBar::ActionBar(QWidget *window, ActionBarSetup setup)
    : QObject(window), m_window(window), m_setup(std::move(setup)), m_row(new QHBoxLayout)
{
    // A stretch before the buttons, and one after them unless right-aligned, which centres the
    // row.
    m_row->addStretch();
    for (QPushButton *b : std::as_const(m_setup.buttons)) {
        if (m_setup.minimumWidth > 0)
            b->setMinimumWidth(m_setup.minimumWidth);
        m_row->addWidget(b);
    }
    if (!m_setup.alignRight)
        m_row->addStretch();
    if (m_setup.close)
        connect(m_setup.close, &QPushButton::clicked, this,
                [this] { askToCloseInterface(m_window); });
    window->installEventFilter(this);
    // With no state function and no rules, no binding is made and no state is ever applied.
    if (m_setup.states || !m_setup.form.rules().isEmpty()) {
        m_states.setBinding([this] {
            // Reading the counter makes the binding depend on it, so each ruleFollowed increment
            // forces the states to be derived again.
            m_rulesFollowed.value(); // what a rule follows is no property: the form says
            return states();
        });
        m_follows = m_states.addNotifier([this] { apply(); });
        // As a record window derives its states again at the form's word.
        connect(&m_setup.form, &BoxForm::ruleFollowed, this,
                [this] { m_rulesFollowed = m_rulesFollowed + 1; });
        // The notifier fires only on later changes, so the first states are applied here.
        apply();
    }
}

QPushButton *ActionBar::textButton(QWidget *window, const char *name, const QString &text,
                                   const QString &tip)
{
    auto *b = new QPushButton(text, window);
    b->setObjectName(QLatin1StringView(name));
    b->setToolTip(tip);
    return b;
}

QPushButton *ActionBar::saveButton(QWidget *window)
{
    return textButton(window, "cmdSave", QStringLiteral("&Save"),
                      QStringLiteral("Click Here To Save This Record"));
}

QPushButton *ActionBar::printButton(QWidget *window)
{
    return textButton(window, "cmdPrint", QStringLiteral("&Print"),
                      QStringLiteral("Click Here To Print This Record"));
}

QPushButton *ActionBar::closeButton(QWidget *window)
{
    return textButton(window, "cmdClose", QStringLiteral("&Close"), closeInterfaceTip);
}

ActionStates ActionBar::states() const
{
    ActionStates out;
    if (!m_setup.states && m_setup.form.rules().isEmpty())
        return out;
    const auto put = [&](QWidget *control, bool on) {
        out.append({control, on});
        // A box's label takes the same state as its box.
        if (QLabel *label = m_setup.form.labelOf(control))
            out.append({label, on});
    };
    if (m_setup.states)
        for (const auto &[control, on] : m_setup.states())
            put(control, on);
    // The form's rules over the window's state, derived as a record window's are.
    out << m_setup.form.ruleStates({});
    return out;
}

void ActionBar::apply()
{
    applyEnabledStates(m_states.value());
}

WriteOutcome ActionBar::save(const ConfirmedWrite &write)
{
    return confirmAndWrite(m_setup.form.checks(), BoxOperation::Save, write);
}

void ActionBar::print(const std::function<bool()> &printed)
{
    bool done = false;
    // Closes only when runGuarded reports no failure and the print returned true; false or a
    // failure leaves the window open.
    if (runGuarded([&] { done = printed(); }) && done)
        closeInterface(m_window);
}

bool ActionBar::holdsUnsavedWork() const
{
    // A window with no unsavedWork function never counts as holding unsaved work.
    return m_setup.unsavedWork && m_setup.unsavedWork();
}

void ActionBar::closeByOwnButton()
{
    if (m_setup.close)
        m_setup.close->click();
}

bool ActionBar::eventFilter(QObject *watched, QEvent *event)
{
    // A window without its own close button is treated as having Close on.
    if (watched == m_window && event->type() == QEvent::Close &&
        !frameCloseAccepted(holdsUnsavedWork(), !m_setup.close || m_setup.close->isEnabled())) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
