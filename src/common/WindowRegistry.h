#pragma once

#include "data/Recordset.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

// The windows that are built, by the name the system gives them. A menu entry or shortcut whose
// window is not registered stays disabled. Every window is registered in one place
// (app's registerAllWindows), so the list of what exists is that one function.
using WindowFactory = std::function<QWidget *()>;

void registerWindow(const QString &name, WindowFactory factory);
bool isWindowBuilt(const QString &name);
QWidget *createWindow(const QString &name); // nullptr when the window is not built
QStringList registeredWindowNames();

// Shows the one instance of a registered window, creating it if it is not open, and brings it to
// the front. A dialog-type widget (a QDialog, or one made with Qt::Dialog or Qt::Tool) is shown on
// its own and tracked for log off; any other becomes a maximised child window of the main window.
// (Qt gives every parentless widget the plain Qt::Window type, so that type cannot mark a separate
// window.) The main window installs the handler that places child windows; without one, every
// window is shown on its own.
QWidget *showWindow(const QString &name);
using ShowWindowHandler = std::function<QWidget *(const QString &name)>;
void setShowWindowHandler(ShowWindowHandler handler);
// The open instance of a window, or nullptr.
QWidget *openWindow(const QString &name);
void setOpenWindowLookup(std::function<QWidget *(const QString &name)> lookup);

// Reaching another window by its type. A window class bears the name it is registered under
// (registerWindowOf<frmQuickLaunch>() registers "frmQuickLaunch"), so a window hands a value to
// another one through these, by type, and never looks for the other's controls or its name:
//
//   if (auto *page = showWindowOf<frmQuickLaunch>())
//       page->lblDesignation->setText(role);
//
// showWindowOf shows the one instance as showWindow does (opening it if need be);
// openWindowOf gives the open one or nullptr. Either gives nullptr when the window cannot be
// shown (not registered, or not for the signed-in role).
template <class W> QString registeredNameOf()
{
    return QString::fromLatin1(W::staticMetaObject.className());
}
// Registers a window class under its own name: the name is written once, as the class.
template <class W> void registerWindowOf()
{
    registerWindow(registeredNameOf<W>(), [] { return new W; });
}
template <class W> W *showWindowOf()
{
    return qobject_cast<W *>(showWindow(registeredNameOf<W>()));
}
template <class W> W *openWindowOf()
{
    return qobject_cast<W *>(openWindow(registeredNameOf<W>()));
}

// What a menu command hands to the window it opens, for windows that take it.
// "View Overall Patient Bill": nothing may be saved or paid until the window closes.
class ViewOnlyWindow
{
public:
    virtual ~ViewOnlyWindow() = default;
    virtual void setViewOnly() = 0;
};
// The rows a menu command has just reopened, for the window's grid.
class ReopenedRowsWindow
{
public:
    virtual ~ReopenedRowsWindow() = default;
    virtual void showReopenedRows(const RecordsetPtr &rows) = 0;
};
