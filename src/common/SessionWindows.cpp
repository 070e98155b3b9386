/*
 * Keeps the windows that log off closes, plus the main window, and ties each tracked window's
 * native window to the window it was opened from. trackSessionWindow adds a window once and gives
 * it one OpenerLink child. setOpener sets or clears that link's opener. closeSessionWindows
 * empties the list before closing what it held.
 */
#include "SessionWindows.h"

#include "WindowBehaviour.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {
// Guarded pointers, so a window deleted elsewhere reads null and is pruned on the next track.
QList<QPointer<QWidget>> &tracked()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

// Hands the window's native window its owner each time it is shown (the native window may be
// made afresh after a hide).
class OpenerLink : public QObject
{
public:
    // A child of the window, so it is deleted with it; the opener is fixed only when one is given.
    OpenerLink(QWidget *window, QWidget *opener)
        : QObject(window), m_window(window), m_opener(opener), m_fixed(opener != nullptr)
    {
        setObjectName(QStringLiteral("openerLink"));
        window->installEventFilter(this);
        if (window->isVisible())
            link();
    }
    // A null opener goes back to taking the active window at each show.
    void setOpener(QWidget *opener)
    {
        m_opener = opener;
        m_fixed = opener != nullptr;
        if (m_window->isVisible())
            link();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show)
            link();
        return false;
    }

private:
    void link()
    {
        // Without a fixed opener, the window active at show time becomes the opener, unless it is
        // this window or lies inside it.
        if (!m_fixed || !m_opener) {
            QWidget *active = QApplication::activeWindow();
            if (active && active != m_window && !m_window->isAncestorOf(active))
                m_opener = active;
        }
        QWindow *own = m_window->windowHandle();
        QWidget *top = m_opener ? m_opener->window() : nullptr;
        // Nothing is linked while either native window is missing, or while the opener's window is
        // hidden or is this window.
        if (!own || !top || top == m_window || !top->isVisible() || !top->windowHandle())
            return;
        if (own->transientParent() != top->windowHandle())
            own->setTransientParent(top->windowHandle());
    }

    QWidget *m_window;
    QPointer<QWidget> m_opener;
    bool m_fixed;
};

OpenerLink *linkOf(QWidget *window)
{
    // The cast holds because only OpenerLink uses that object name.
    return static_cast<OpenerLink *>(
        window->findChild<QObject *>(QStringLiteral("openerLink"), Qt::FindDirectChildrenOnly));
}
} // namespace

void setOpener(QWidget *window, QWidget *opener)
{
    if (OpenerLink *link = linkOf(window))
        link->setOpener(opener);
    else
        new OpenerLink(window, opener);
}

void trackSessionWindow(QWidget *window)
{
    tracked().removeAll(nullptr);
    if (!tracked().contains(window))
        tracked() << window;
    if (!linkOf(window))
        new OpenerLink(window, nullptr);
}

void trackSessionWindow(QWidget *window, QObject *owner)
{
    trackSessionWindow(window);
    // The window is the receiver, so the connection ends if the window goes first.
    if (owner)
        QObject::connect(owner, &QObject::destroyed, window, &QWidget::close);
}

void closeSessionWindows()
{
    // Closing one window may close or open others; take the list first.
    const auto windows = tracked();
    // Cleared first, so a window tracked while others close starts a fresh list.
    tracked().clear();
    QuietClose quiet;
    for (const QPointer<QWidget> &w : windows)
        if (w) {
            w->close();
            // Checked again because close may have deleted it; a window that does not delete
            // itself on close is deleted later, so none outlives the session.
            if (w && !w->testAttribute(Qt::WA_DeleteOnClose))
                w->deleteLater();
        }
}

namespace {
QPointer<QWidget> &theMainWindow()
{
    // A QPointer, so mainWindow() returns null once the main window is deleted.
    static QPointer<QWidget> w;
    return w;
}
} // namespace

QWidget *mainWindow()
{
    return theMainWindow();
}

void setMainWindow(QWidget *window)
{
    theMainWindow() = window;
}
