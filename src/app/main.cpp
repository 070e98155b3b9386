#include "app/registerWindows.h"
#include "common/GuardedApplication.h"
#include "common/WindowBehaviour.h"
#include "data/Connection.h"
#include "data/DatabaseLock.h"
#include "reports/PageHeap.h"
#include "shell/Pictures.h"
#include "shell/ProgramStart.h"
#include "shell/frmSplash.h"

#include <QTimer>

int main(int argc, char *argv[])
{
    // Before anything allocates: every report printed in this run relies on it.
    keepHeapBetweenPages();
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hospital Management System"));
    QApplication::setWindowIcon(programIcon());
    // One copy of the program per database file; the lock goes with the process.
    auto lock = claimDatabase();
    if (!lock)
        return 1;
    keepDatabaseLock(std::move(lock));
    registerAllWindows();

    // The splash is the first window; the database is opened, and checked, beside it.
    auto *splash = new frmSplash;
    splash->show();
    handFocusBack(splash, nullptr);
    QTimer::singleShot(0, openDatabaseForTheRun);
    return app.exec();
}
