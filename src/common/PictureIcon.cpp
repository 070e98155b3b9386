/*
 * Builds the icons of picture-only buttons. greyedWhenDisabled derives a grey disabled pixmap from
 * each normal one, at the given size and twice it. addNewIcon paints its own picture at 24 and 48
 * pixels. dressAsPicture sets a button's icon through greyedWhenDisabled, along with its icon
 * size, tool tip and accessible name. pictureButton creates a named button and dresses it, and the
 * overloads that take a style pixmap fetch the style's standard icon first.
 */
#include "PictureIcon.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

QIcon greyedWhenDisabled(const QIcon &icon, const QSize &size)
{
    QIcon out;
    for (const QSize &s : {size, size * 2}) {
        const QPixmap normal = icon.pixmap(s);
        // A size the icon yields no pixmap for adds nothing, so an icon with no pixmaps comes back
        // empty.
        if (normal.isNull())
            continue;
        out.addPixmap(normal, QIcon::Normal);
        out.addPixmap(normal, QIcon::Active);
        // Converted to ARGB32 so that each scan line can be read and written as QRgb values
        // carrying alpha.
        QImage grey = normal.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < grey.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                // Grey, squeezed into the palest third of the shades and half transparent:
                // every shade comes nearer the button's face than it was, the dark ones most, so
                // no picture keeps its colours or its contrast, and a pale one (a white page)
                // does not turn darker.
                const int g = 170 + qGray(line[x]) * 85 / 255;
                // For example, black (grey 0, alpha 255) becomes 170 at alpha 127, and white stays
                // 255 at the same halved alpha.
                line[x] = qRgba(g, g, g, qAlpha(line[x]) / 2);
            }
        }
        out.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    }
    return out;
}

QIcon addNewIcon()
{
    QIcon icon;
    for (const int side : {24, 48}) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        // The picture is drawn in a 24-unit frame, so the 48-pixel copy is the same drawing at
        // scale 2.
        p.scale(side / 24.0, side / 24.0);
        QPainterPath page;
        page.moveTo(4, 1.5);
        page.lineTo(13, 1.5);
        page.lineTo(18, 6.5);
        page.lineTo(18, 21.5);
        page.lineTo(4, 21.5);
        page.closeSubpath();
        const QColor outline(0x3a, 0x44, 0x4f);
        p.setPen(QPen(outline, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::white);
        p.drawPath(page);
        p.drawPolyline(QPolygonF{{13, 1.5}, {13, 6.5}, {18, 6.5}});
        p.setPen(QPen(QColor(0x7d, 0x8a, 0x97), 1.2));
        for (const qreal y : {10.0, 13.0, 16.0})
            p.drawLine(QPointF(7, y), QPointF(14, y));
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(QColor(0x1e, 0x8c, 0x3a));
        // A green disc with a white rim over the page's lower right corner; the two lines below
        // form the plus on it.
        p.drawEllipse(QPointF(17, 17), 6, 6);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(17, 13.5), QPointF(17, 20.5));
        p.drawLine(QPointF(13.5, 17), QPointF(20.5, 17));
        // Painting ends before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(picture);
    }
    return icon;
}

void dressAsPicture(QPushButton *button, const QIcon &icon, const QString &tip)
{
    button->setIcon(greyedWhenDisabled(icon, QSize(24, 24)));
    button->setIconSize(QSize(24, 24));
    button->setMinimumSize(44, 40);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
}

void dressAsPicture(QPushButton *button, QStyle::StandardPixmap icon, const QString &tip)
{
    dressAsPicture(button, button->style()->standardIcon(icon), tip);
}

QPushButton *pictureButton(QWidget *parent, const char *name, const QString &tip, const QIcon &icon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1StringView(name));
    dressAsPicture(b, icon, tip);
    return b;
}

QPushButton *pictureButton(QWidget *parent, const char *name, const QString &tip,
                           QStyle::StandardPixmap icon)
{
    // Takes the standard icon from the parent's style, whereas the dressAsPicture overload uses
    // the button's own style.
    return pictureButton(parent, name, tip, parent->style()->standardIcon(icon));
}
