#include "SessionWindows.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace {
QList<QPointer<QWidget>> &tracked()
{
    static QList<QPointer<QWidget>> list;
    return list;
}
} // namespace

void trackSessionWindow(QWidget *window)
{
    tracked().removeAll(nullptr);
    if (!tracked().contains(window))
        tracked() << window;
}

void trackSessionWindow(QWidget *window, QObject *owner)
{
    trackSessionWindow(window);
    if (owner)
        QObject::connect(owner, &QObject::destroyed, window, &QWidget::close);
}

void closeSessionWindows()
{
    // Closing one window may close or open others; take the list first.
    const auto windows = tracked();
    tracked().clear();
    for (const QPointer<QWidget> &w : windows)
        if (w) {
            w->close();
            if (w && !w->testAttribute(Qt::WA_DeleteOnClose))
                w->deleteLater();
        }
}
