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
                // Half transparent and grey: the dark and mid shades wash out pale, the palest
                // (a white page) turn a darker grey, so every picture fades into one flat grey
                // against the button, and none keeps its colours.
                const int shade = qGray(line[x]);
                const int g = shade < 215 ? 170 + shade * 30 / 100 : 100;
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
