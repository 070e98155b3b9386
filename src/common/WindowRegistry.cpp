/*
 * Keeps the table of window factories by name and shows or finds one instance of each window.
 * showWindow and openWindow each hand the work to a handler the main window installs; with none
 * set, they use a table of guarded pointers to windows shown on their own. A window there is
 * deleted when it closes, so it then counts as not open and the next show makes a new one.
 */
#include "WindowRegistry.h"

#include "WindowBehaviour.h"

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
    // A second registration under the same name replaces the first factory.
    factories().insert(name, std::move(factory));
}

bool isWindowBuilt(const QString &name)
{
    return factories().contains(name);
}

QStringList registeredWindowNames()
{
    QStringList names = factories().keys();
    // keys() come in hash order; sorting gives callers the names alphabetically.
    names.sort();
    return names;
}

QWidget *createWindow(const QString &name)
{
    const auto it = factories().constFind(name);
    return it == factories().cend() ? nullptr : (*it)();
}

#include <QPointer>
#include <QWidget>

namespace {
ShowWindowHandler &showHandler()
{
    static ShowWindowHandler h;
    return h;
}
std::function<QWidget *(const QString &)> &lookupHandler()
{
    static std::function<QWidget *(const QString &)> h;
    return h;
}
QHash<QString, QPointer<QWidget>> &standalone()
{
    static QHash<QString, QPointer<QWidget>> w;
    return w;
}
} // namespace

QWidget *showWindow(const QString &name)
{
    if (showHandler())
        return showHandler()(name);
    QPointer<QWidget> &w = standalone()[name];
    // A window closed since the last show was deleted (WA_DeleteOnClose), which nulled this
    // guarded pointer, so a fresh one is made here.
    if (!w) {
        w = createWindow(name);
        if (!w)
            return nullptr;
        w->setAttribute(Qt::WA_DeleteOnClose);
    }
    w->show();
    handFocusBack(w, w->focusWidget());
    return w;
}

void setShowWindowHandler(ShowWindowHandler handler)
{
    showHandler() = std::move(handler);
}

QWidget *openWindow(const QString &name)
{
    if (lookupHandler())
        return lookupHandler()(name);
    // A name never shown gives a default QPointer, which reads as nullptr.
    return standalone().value(name);
}

void setOpenWindowLookup(std::function<QWidget *(const QString &)> lookup)
{
    lookupHandler() = std::move(lookup);
}
