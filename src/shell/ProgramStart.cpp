/*
 * Starts the program's use of its database file. claimDatabase turns the lock's state into either
 * the held lock or a message to the user. openDatabaseForTheRun watches the end of each file check
 * and then opens the connection. A refused check and a failed connection both end in refuseAndEnd,
 * which dismisses any splash, shows the error, and ends the program with code 1.
 */
#include "ProgramStart.h"

#include "common/Messages.h"
#include "data/Connection.h"
#include "data/DatabaseLock.h"
#include "data/FileCheck.h"
#include "frmMDI.h"
#include "frmSplash.h"

namespace {
// The message stands alone: the splash opens no login window behind it, and no window asks
// anything as the program ends.
void refuseAndEnd(const DbError &refusal)
{
    // current() can give null once the splash has gone; the error is then shown on its own.
    if (frmSplash *splash = frmSplash::current())
        splash->dismiss();
    showDatabaseError(refusal);
    frmMDI::endNow(1);
}
} // namespace

std::unique_ptr<DatabaseLock> claimDatabase()
{
    const QString path = databasePath();
    auto lock = std::make_unique<DatabaseLock>(path);
    switch (lock->state()) {
    case DatabaseLock::State::Held:
        // Only a held lock is handed to the caller; in every other state it is destroyed on
        // return.
        return lock;
    case DatabaseLock::State::HeldByAnother:
        showMessage(DatabaseLock::heldByAnotherMessage(path), QStringLiteral("Already Open!"),
                    QMessageBox::Warning);
        break;
    case DatabaseLock::State::Unavailable:
        showMessage(lock->missing()
                        ? QStringLiteral("The database file \"%1\" was not found.").arg(path)
                        : QStringLiteral("The database file \"%1\" cannot be opened (%2).")
                              .arg(path, lock->error()),
                    QStringLiteral("Cannot Start!"), QMessageBox::Critical);
        break;
    }
    return nullptr;
}

void openDatabaseForTheRun()
{
    checkEachFileOpened([](FileCheck &check) {
        // The check is also the connection's context, so the handler is dropped when the check is
        // destroyed, and the captured reference cannot outlive it.
        QObject::connect(&check, &FileCheck::ended, &check, [&check] {
            if (check.state() == FileCheck::State::Refused)
                refuseAndEnd(DbError(check.refusal()));
        });
    });
    try {
        // A connection that fails to open ends the program the same way a refused check does.
        openConnection();
    } catch (const DbError &e) {
        refuseAndEnd(e);
    }
}
