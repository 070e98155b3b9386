#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The windows that are built, by the name the system gives them. A menu entry or shortcut whose
// window is not registered stays disabled. Every window is registered in one place
// (registerAllWindows), so the list of what exists is that one function.
using WindowFactory = std::function<QWidget *()>;

void registerWindow(const QString &name, WindowFactory factory);
bool isWindowBuilt(const QString &name);
QWidget *createWindow(const QString &name); // nullptr when the window is not built
QStringList registeredWindowNames();

void registerAllWindows();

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
