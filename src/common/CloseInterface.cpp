#include "CloseInterface.h"

#include "WindowBehaviour.h"

#include "common/Messages.h"
#include "data/Variables.h"

#include <QApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {
int quietDepth = 0;

bool askClose()
{
    return askYesNo(currentUserFullName +
                        QStringLiteral(", Are You Sure You Wish To Close This Interface?"),
                    QStringLiteral("Close Interface?"));
}

// Puts a focus frame round the box while it holds the focus (the frame itself stops following a
// box it is taken from, so the box is watched here).
class FocusRing : public QObject
{
public:
    explicit FocusRing(QWidget *box) : QObject(box), m_box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box ||
            (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
            return false;
        if (!m_frame) {
            m_frame = new QFocusFrame(m_box->parentWidget());
            QPalette ring = m_frame->palette();
            ring.setColor(QPalette::WindowText, ring.color(QPalette::Highlight));
            m_frame->setPalette(ring);
        }
        m_frame->setWidget(event->type() == QEvent::FocusIn ? m_box : nullptr);
        return false;
    }

private:
    QWidget *m_box;
    QPointer<QFocusFrame> m_frame;
};
} // namespace

void showFocusFrame(QWidget *box)
{
    new FocusRing(box);
}

QuietClose::QuietClose()
{
    ++quietDepth;
}

QuietClose::~QuietClose()
{
    --quietDepth;
}

bool QuietClose::active()
{
    return quietDepth > 0;
}

bool frameCloseAccepted(bool holdsUnsavedWork, bool closeEnabled)
{
    if (QuietClose::active())
        return true;
    return closeEnabled && (!holdsUnsavedWork || askClose());
}

namespace {
// The control that last held the focus in its own window, kept by the window: a window brought
// forward again gets its focus back where the clerk left it, which Qt forgets for a child window
// of the work area once another child has had the focus.
class FocusLeft : public QObject
{
public:
    explicit FocusLeft(QWidget *window) : QObject(window) { setObjectName(name()); }
    static QString name() { return QStringLiteral("focusLeft"); }
    QPointer<QWidget> control;
};

FocusLeft *focusLeftOf(QWidget *window)
{
    return window->findChild<FocusLeft *>(FocusLeft::name(), Qt::FindDirectChildrenOnly);
}

// The window the program last put in front, until another one is made active: a child window
// that closes right after opening it (a bill's Print, its preview) would take the activation
// back to the main window, which Qt activates as the work area maximises the next child.
QPointer<QWidget> &putInFront()
{
    static QPointer<QWidget> w;
    return w;
}

// Watched from the first window given its focus on.
void watchFocus()
{
    static bool watching = false;
    if (watching || !qApp)
        return;
    watching = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
        if (!now || !takesFocus(now) || !now->isVisible())
            return;
        // Only in a window already handed its focus: Qt's own placement, as a window shows, is
        // not where the clerk left it.
        if (FocusLeft *left = focusLeftOf(ownWindow(now)))
            left->control = now;
    });
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow *active) {
        if (active && putInFront() && putInFront()->windowHandle() != active)
            putInFront() = nullptr;
    });
}

// Whether the focus may be put on the control in the window: shown, enabled, and taking Tab or
// the window's own focus already.
bool holdsFocusIn(QWidget *window, QWidget *control)
{
    return control && window->isAncestorOf(control) && control->isVisible() &&
           control->isEnabled() && (takesFocus(control) || control == window->focusWidget());
}
} // namespace

void closeInterface(QWidget *window)
{
    // The question, where there was one, has been answered.
    QuietClose quiet;
    const QPointer<QWidget> front = putInFront();
    QWidget *closing = window;
    for (QWidget *w = window->parentWidget(); w; w = w->parentWidget())
        if (auto *frame = qobject_cast<QMdiSubWindow *>(w)) {
            closing = frame;
            break;
        }
    QWidget *top = window->window();
    closing->close();
    // A window put in front as this one closed (its Print's preview) stays there: Qt activates
    // the main window as the work area maximises the next child.
    if (front && front != top && front->isVisible())
        handFocusBack(front, front->focusWidget());
}

void askToCloseInterface(QWidget *window)
{
    if (askClose())
        closeInterface(window);
}

namespace {
// The window itself, or the helper it leaves its closing to (its action bar).
UnsavedWorkWindow *unsavedWorkOf(QWidget *window)
{
    if (auto *w = dynamic_cast<UnsavedWorkWindow *>(window))
        return w;
    for (QObject *child : window->children())
        if (auto *w = dynamic_cast<UnsavedWorkWindow *>(child))
            return w;
    return nullptr;
}
} // namespace

void closeChildWindow(QWidget *window)
{
    if (UnsavedWorkWindow *w = unsavedWorkOf(window); w && w->holdsUnsavedWork())
        w->closeByOwnButton();
    else
        closeInterface(window);
}

namespace {
// Marks the first widget of each order declared, numbered so that the last declared wins (an
// order declared over a record window's own).
const char *const keyOrderStart = "keyOrderStart";
quint64 keyOrdersDeclared = 0;
const char *const notOpenedOn = "passedOverAtOpening";
} // namespace

void passOverAtOpening(const QList<QWidget *> &controls)
{
    for (QWidget *w : controls)
        w->setProperty(notOpenedOn, true);
}

void setKeyOrder(const QList<QWidget *> &order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    if (!order.isEmpty())
        order.first()->setProperty(keyOrderStart, ++keyOrdersDeclared);
}

QWidget *firstInKeyOrder(QWidget *window)
{
    // A window without a declared order is walked as its controls were made.
    QWidget *start = window;
    quint64 latest = 0;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (const quint64 n = w->property(keyOrderStart).toULongLong(); n > latest)
            latest = n, start = w;
    QWidget *w = start;
    do {
        if (window->isAncestorOf(w) && takesFocus(w) && w->isVisible() &&
            !w->property(notOpenedOn).toBool())
            return w;
        w = w->nextInFocusChain();
    } while (w && w != start);
    return nullptr;
}

QWidget *ownWindow(QWidget *control)
{
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(w))
            return frame->widget() ? frame->widget() : frame;
        if (w->isWindow() || qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            return w;
    }
    return control;
}

QWidget *nextInKeyOrder(QWidget *from)
{
    // The focus chain runs through the main window and all its children: only the own window's
    // controls count, as for Tab inside a child window of the work area.
    QWidget *window = ownWindow(from);
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && takesFocus(w) && w->isVisible())
            return w;
    return from;
}

void handFocusBack(QWidget *window, QWidget *control)
{
    watchFocus();
    window = ownWindow(window);
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    QWidget *shown = frame ? static_cast<QWidget *>(frame) : window;
    const bool minimised = shown->isMinimized();
    if (!shown->isVisible() || (!minimised && !window->isVisible()))
        return;
    // A minimised window is put back first: keys would go where the clerk cannot see them. A
    // child window stands maximised, as it opens.
    if (minimised && frame)
        frame->showMaximized();
    else if (minimised)
        window->showNormal();
    // Where the window's focus stands already is given back as it is: the user put it there.
    if (!holdsFocusIn(window, control)) {
        const FocusLeft *left = focusLeftOf(window);
        control = left && holdsFocusIn(window, left->control) ? left->control.data()
                                                              : firstInKeyOrder(window);
    }
    if (frame && frame->mdiArea())
        frame->mdiArea()->setActiveSubWindow(frame);
    QWidget *top = window->window();
    top->raise();
    top->activateWindow();
    putInFront() = top;
    top->setAttribute(Qt::WA_KeyboardFocusChange);
    if (!focusLeftOf(window))
        new FocusLeft(window);
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        control->update();
    } else if (frame) {
        // With every control off the frame holds the focus: the next activation of the main
        // window would hand it to the welcome page or the panels.
        frame->setFocus(Qt::OtherFocusReason);
    }
}

void handFocusBackAfterPick(QWidget *caller, QWidget *openedFrom, bool handedOver)
{
    if (!caller)
        return;
    QTimer::singleShot(0, caller,
                       [caller = QPointer(caller), from = QPointer(openedFrom), handedOver] {
                           if (!caller)
                               return;
                           QWidget *window = ownWindow(caller);
                           QWidget *control = window->focusWidget();
                           if (from && window->isAncestorOf(from) && (!control || control == from))
                               control = handedOver ? nextInKeyOrder(from) : from.data();
                           handFocusBack(window, control);
                       });
}
