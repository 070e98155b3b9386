#include "PictureIcon.h"

#include <QImage>
#include <QPixmap>
#include <QPushButton>

QIcon greyedWhenDisabled(const QIcon &icon, const QSize &size)
{
    QIcon out;
    for (const QSize &s : {size, size * 2}) {
        const QPixmap normal = icon.pixmap(s);
        if (normal.isNull())
            continue;
        out.addPixmap(normal, QIcon::Normal);
        out.addPixmap(normal, QIcon::Active);
        QImage grey = normal.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < grey.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                // Grey, squeezed into the palest third of the shades and half transparent:
                // every shade comes nearer the button's face than it was, the dark ones most, so
                // no picture keeps its colours or its contrast, and a pale one (a white page)
                // does not turn darker.
                const int g = 170 + qGray(line[x]) * 85 / 255;
                line[x] = qRgba(g, g, g, qAlpha(line[x]) / 2);
            }
        }
        out.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    }
    return out;
}

void dressAsPicture(QPushButton *button, QStyle::StandardPixmap icon, const QString &tip)
{
    button->setIcon(greyedWhenDisabled(button->style()->standardIcon(icon), QSize(24, 24)));
    button->setIconSize(QSize(24, 24));
    button->setMinimumSize(44, 40);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
}

QPushButton *pictureButton(QWidget *parent, const char *name, const QString &tip,
                           QStyle::StandardPixmap icon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1StringView(name));
    dressAsPicture(b, icon, tip);
    return b;
}
