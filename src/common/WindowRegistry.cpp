#include "WindowRegistry.h"

#include <QHash>

namespace {
QHash<QString, WindowFactory> &factories()
{
    static QHash<QString, WindowFactory> f;
    return f;
}
} // namespace

void registerWindow(const QString &name, WindowFactory factory)
{
    factories().insert(name, std::move(factory));
}

bool isWindowBuilt(const QString &name)
{
    return factories().contains(name);
}

QWidget *createWindow(const QString &name)
{
    const auto it = factories().constFind(name);
    return it == factories().cend() ? nullptr : (*it)();
}
