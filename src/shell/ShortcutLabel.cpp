/*
 * A label that works like a link. The owner marks it, for example when the hovered signal arrives,
 * and restyle then underlines it and switches to the hover colour. restyle runs again on every
 * focus and enabled change, so the frame and colour always match the current state. A click is
 * emitted only for a left press and release that both land on the label, or for Enter, Return or
 * Space.
 */
#include "ShortcutLabel.h"

#include "Pictures.h"

#include <QKeyEvent>
#include <QMouseEvent>

ShortcutLabel::ShortcutLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    QFont f(QStringLiteral("Trebuchet MS"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    setFont(f);
    // Mouse tracking makes move events arrive with no button held, so hovered fires as soon as the
    // pointer passes over.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(4, 2, 4, 2);
    restyle();
}

void ShortcutLabel::setMarked(bool marked)
{
    // Setting the same value again does nothing, so the owner can call this on every hover without
    // restyling each time.
    if (m_marked == marked)
        return;
    m_marked = marked;
    restyle();
}

void ShortcutLabel::restyle()
{
    QFont f = font();
    f.setUnderline(m_marked);
    setFont(f);
    QPalette pal = palette();
    // The colour comes from the palette's WindowText role, so it follows m_marked and is not fixed
    // by a style sheet.
    pal.setColor(QPalette::WindowText, m_marked ? shortcutHoverColour() : shortcutRestColour());
    setPalette(pal);
    // The focus shows as a dotted frame, as on a link.
    setFrameStyle(hasFocus() ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

void ShortcutLabel::mouseMoveEvent(QMouseEvent *event)
{
    // This fires on every move, not only on entry; the owner decides what marking follows.
    emit hovered();
    event->accept();
}

void ShortcutLabel::mousePressEvent(QMouseEvent *event)
{
    // A press of any other button clears the flag, so a left release that follows it is not a
    // click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ShortcutLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the label cancels the click: press, drag off and let go, and nothing is
    // emitted.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void ShortcutLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit clicked();
        return;
    default:
        // Every other key keeps QLabel's own handling.
        QLabel::keyPressEvent(event);
    }
}

void ShortcutLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        restyle();
}

void ShortcutLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    restyle();
}

void ShortcutLabel::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    restyle();
}
