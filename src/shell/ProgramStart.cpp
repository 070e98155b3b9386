#include "ProgramStart.h"

#include "common/Messages.h"
#include "data/Connection.h"
#include "data/DatabaseLock.h"

std::unique_ptr<DatabaseLock> claimDatabase()
{
    const QString path = databasePath();
    auto lock = std::make_unique<DatabaseLock>(path);
    switch (lock->state()) {
    case DatabaseLock::State::Held:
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
