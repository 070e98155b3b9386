#pragma once

#include <QString>
#include <functional>

class QWidget;

// The windows that are built, by the name the system gives them. A menu entry or shortcut whose
// window is not registered stays disabled. Every window is registered in one place
// (registerAllWindows), so the list of what exists is that one function.
using WindowFactory = std::function<QWidget *()>;

void registerWindow(const QString &name, WindowFactory factory);
bool isWindowBuilt(const QString &name);
QWidget *createWindow(const QString &name); // nullptr when the window is not built

void registerAllWindows();
