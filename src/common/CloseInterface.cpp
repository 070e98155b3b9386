#include "CloseInterface.h"

#include "WindowBehaviour.h"

#include "common/Messages.h"
#include "data/Variables.h"

#include <QEvent>
#include <QFocusFrame>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPointer>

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

void closeInterface(QWidget *window)
{
    // The question, where there was one, has been answered.
    QuietClose quiet;
    for (QWidget *w = window->parentWidget(); w; w = w->parentWidget())
        if (auto *frame = qobject_cast<QMdiSubWindow *>(w)) {
            frame->close();
            return;
        }
    window->close();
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
} // namespace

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
        if (window->isAncestorOf(w) && takesFocus(w) && w->isVisible())
            return w;
        w = w->nextInFocusChain();
    } while (w && w != start);
    return nullptr;
}
