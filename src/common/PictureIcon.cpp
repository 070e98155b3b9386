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
                const int g = 128 + qGray(line[x]) / 2; // light grey, as disabled text is
                line[x] = qRgba(g, g, g, qAlpha(line[x]) * 2 / 5);
            }
        }
        out.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    }
    return out;
}
