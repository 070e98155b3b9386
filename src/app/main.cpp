#include "common/Messages.h"
#include "common/WindowRegistry.h"
#include "data/Connection.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hospital Management System"));
    registerAllWindows();
    if (!runGuarded([] { openConnection(); }))
        return 1;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Hospital Management System"));
    window.showMaximized();
    return app.exec();
}
