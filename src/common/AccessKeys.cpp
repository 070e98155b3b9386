#include "AccessKeys.h"

#include "WindowBehaviour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

namespace {
// The access key the key is, in the window the key was sent to: Alt and a letter or a digit, and
// in a message box the letter alone too, as Qt's message box takes it.
QKeySequence accessKeyOf(const QKeyEvent *key, const QWidget *window)
{
    if (key->key() < Qt::Key_0 || key->key() > Qt::Key_Z)
        return {};
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::AltModifier &&
        !(modifiers == Qt::NoModifier && qobject_cast<const QMessageBox *>(window)))
        return {};
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
}

// A control an access key reaches: a button by its own text, or the control a label names.
struct Reached
{
    QWidget *control;
    bool byLabel;
};

// The controls of the window (not of a child window inside it) that the access key reaches, shown
// and enabled.
QList<Reached> reachedBy(const QKeySequence &pressed, QWidget *window)
{
    QList<Reached> reached;
    const auto usable = [window](QWidget *w) {
        return w->isVisible() && w->isEnabled() && ownWindow(w) == window;
    };
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (usable(b) && QKeySequence::mnemonic(b->text()) == pressed)
            reached << Reached{b, false};
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->buddy() && usable(l) && usable(l->buddy()) &&
            QKeySequence::mnemonic(l->text()) == pressed)
            reached << Reached{l->buddy(), true};
    return reached;
}

void focusByKey(QWidget *control)
{
    control->setFocus(Qt::ShortcutFocusReason);
    control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

void press(const QList<Reached> &reached)
{
    if (reached.size() > 1) {
        // A key shared: the focus goes on to the next of them, as Qt does.
        qsizetype at = -1;
        for (qsizetype i = 0; i < reached.size(); ++i)
            if (reached[i].control == QApplication::focusWidget())
                at = i;
        focusByKey(reached[(at + 1) % reached.size()].control);
        return;
    }
    const Reached &target = reached.first();
    auto *button = qobject_cast<QAbstractButton *>(target.control);
    // A label's control, and an option or a box to tick, take the focus as they are chosen; a
    // button pressed by its own key leaves it where it is, as Return does.
    if (target.byLabel || !button || button->isCheckable())
        focusByKey(target.control);
    if (button)
        button->click();
}

class AccessKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) ||
            !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *window = ownWindow(static_cast<QWidget *>(watched));
        const QKeySequence pressed = accessKeyOf(key, window);
        if (pressed.isEmpty())
            return false;
        const QList<Reached> reached = reachedBy(pressed, window);
        if (reached.isEmpty())
            return false;
        // Taken as a key of the window's own, so no shortcut (a menu's) takes it first.
        key->accept();
        // A key held down presses once: what its first press did (a list closed) has moved the
        // focus on, where the repeats would press another window's button.
        if (type == QEvent::KeyPress && !key->isAutoRepeat())
            press(reached);
        return true;
    }
};
} // namespace

void takeAccessKeysAtOnce()
{
    static QPointer<AccessKeys> keys;
    if (!keys && qApp) {
        keys = new AccessKeys(qApp);
        qApp->installEventFilter(keys);
    }
}
