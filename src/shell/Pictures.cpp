/*
 * Paints the shell's pictures in code instead of loading images. A PictureBox fills itself with a
 * gradient chosen by its Kind and lays three translucent wave bands over it. fillWithPicture makes
 * such a box the whole content of a window, and callers then lay their own widgets out on the
 * returned box. The other functions give the same shared colours a card frame, a heading style,
 * the workspace brush, two icons drawn at several pixel sizes, and the shortcut text colours.
 */
#include "Pictures.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
const QColor deepBlue(0x12, 0x3c, 0x69);
const QColor midBlue(0x2d, 0x6a, 0x9f);
const QColor paleBlue(0xe8, 0xf0, 0xf8);
const QColor white(0xff, 0xff, 0xff);

// A few soft curves, the signature of the product's pictures.
void drawWaves(QPainter &p, const QRectF &r, const QColor &colour, int strength = 28)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        QColor c = colour;
        // The alpha falls by a quarter of strength per band: 28 gives 28, 21 and 14, and 12 gives
        // 12, 9 and 6.
        c.setAlpha(strength - i * strength / 4);
        p.setBrush(c);
        QPainterPath path;
        // Each band starts lower down the rectangle: at 55%, 67% and 79% of its height.
        const qreal y = r.top() + r.height() * (0.55 + 0.12 * i);
        path.moveTo(r.left(), y);
        path.cubicTo(r.left() + r.width() * 0.3, y - r.height() * 0.25, r.left() + r.width() * 0.6,
                     y + r.height() * 0.2, r.right(), y - 10 * i);
        // Each band is closed down to the bottom edge, so the bands overlap and their alphas add
        // up towards the foot of the picture.
        path.lineTo(r.bottomRight());
        path.lineTo(r.bottomLeft());
        path.closeSubpath();
        p.drawPath(path);
    }
}
} // namespace

PictureBox::PictureBox(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    // Qt skips erasing the background before each paint, so paintEvent must cover every pixel:
    // each Kind's case fills the whole rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    // Banners shade from left to right; the other kinds shade from top to bottom.
    QLinearGradient g(r.topLeft(), m_kind == Kind::Banner ? r.topRight() : r.bottomLeft());
    switch (m_kind) {
    case Kind::Background:
        g.setColorAt(0, white);
        g.setColorAt(1, paleBlue);
        p.fillRect(r, g);
        drawWaves(p, r, midBlue);
        break;
    case Kind::Panel:
        g.setColorAt(0, paleBlue);
        g.setColorAt(1, QColor(0xc9, 0xdc, 0xee));
        p.fillRect(r, g);
        drawWaves(p, r, deepBlue, 12); // faint: text lies on it
        break;
    case Kind::Banner:
        g.setColorAt(0, deepBlue);
        g.setColorAt(1, midBlue);
        p.fillRect(r, g);
        drawWaves(p, r, white);
        break;
    }
}

PictureBox *fillWithPicture(QWidget *window, PictureBox::Kind kind)
{
    auto *picture = new PictureBox(kind, window);
    // The zero-margin layout makes the picture reach every edge; the window must not already have
    // a layout, or this one does not take effect.
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    return picture;
}

QFrame *makeCard(QWidget *parent)
{
    auto *card = new QFrame(parent);
    // The style sheet selects by this object name, so the labels and buttons inside the card keep
    // their own look.
    card->setObjectName(QStringLiteral("card"));
    card->setStyleSheet(QStringLiteral(
        "QFrame#card { background: white; border: 1px solid #9fb6cc; border-radius: 8px; }"));
    return card;
}

void makeHeading(QLabel *label, qreal scale)
{
    QFont f = label->font();
    f.setBold(true);
    // The size is multiplied, not replaced: 1.5 on a 9-point font gives 13.5 points.
    f.setPointSizeF(f.pointSizeF() * scale);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: #123c69;"));
}

QBrush workspaceBrush()
{
    // The gradient is fixed at 900 pixels high in the painted area's own coordinates; anything
    // below 900 keeps the end colour.
    QLinearGradient g(0, 0, 0, 900);
    g.setColorAt(0, QColor(0xdd, 0xe6, 0xef));
    g.setColorAt(1, QColor(0xa9, 0xbd, 0xd1));
    return QBrush(g);
}

QIcon programIcon()
{
    // A white cross on the product's blue, drawn at the sizes title bars and task bars ask for.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(deepBlue);
        // The corner radius is a sixth of the side, so 48 pixels gives 8.
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        p.setBrush(white);
        const qreal arm = size * 0.22;
        const qreal reach = size * 0.64;
        // Both bars are centred: at 32 pixels the arm is 7.04 wide, the reach 20.48 long, and each
        // bar starts 5.76 from the edge.
        const qreal edge = (size - reach) / 2;
        p.drawRect(QRectF((size - arm) / 2, edge, arm, reach));
        p.drawRect(QRectF(edge, (size - arm) / 2, reach, arm));
        // Painting is ended before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon logOffIcon()
{
    QIcon icon;
    for (int size : {16, 20, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // The picture is laid out on a 16-unit grid: at 32 pixels each unit is 2 pixels.
        const qreal u = size / 16.0;
        // The door frame, and the door swung open into the room.
        p.setPen(QPen(deepBlue, 1.2 * u));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5 * u, 1.5 * u, 7 * u, 13 * u));
        p.setPen(Qt::NoPen);
        p.setBrush(deepBlue);
        // The door's far edge runs past the frame's foot, to 15.5 units against the frame's 14.5,
        // which makes it look swung open.
        const QPointF door[] = {QPointF(1.5 * u, 1.5 * u), QPointF(6 * u, 3 * u),
                                QPointF(6 * u, 15.5 * u), QPointF(1.5 * u, 14.5 * u)};
        p.drawPolygon(door, 4);
        // The arrow out through the doorway.
        const QColor arrow(0xc0, 0x30, 0x20);
        p.setPen(QPen(arrow, 1.8 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The shaft runs along the middle row from inside the frame; the two head strokes meet it
        // at the tip.
        p.drawLine(QPointF(7.5 * u, 8 * u), QPointF(14.5 * u, 8 * u));
        p.drawLine(QPointF(11.5 * u, 5 * u), QPointF(14.5 * u, 8 * u));
        p.drawLine(QPointF(11.5 * u, 11 * u), QPointF(14.5 * u, 8 * u));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QColor shortcutRestColour()
{
    return QColor(0x40, 0x40, 0x40);
}

QColor shortcutHoverColour()
{
    return QColor(0, 0, 128);
}
