#include "PictureIcon.h"

#include <QImage>
#include <QPixmap>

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
                // Every shade into a narrow mid grey, half transparent: a white or pale picture
                // greys as plainly as a coloured one, and none keeps its colours.
                const int g = 80 + qGray(line[x]) * 35 / 100;
                line[x] = qRgba(g, g, g, qAlpha(line[x]) / 2);
            }
        }
        out.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    }
    return out;
}
