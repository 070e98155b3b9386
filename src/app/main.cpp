#include "app/registerWindows.h"
#include "common/GuardedApplication.h"
#include "data/Connection.h"
#include "data/DatabaseLock.h"
#include "reports/PageHeap.h"
#include "shell/Pictures.h"
#include "shell/ProgramStart.h"
#include "shell/frmSplash.h"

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

    // The splash is the first window; it opens the login window, which opens the database.
    auto *splash = new frmSplash;
    splash->show();
    splash->activateWindow();
    return app.exec();
}
