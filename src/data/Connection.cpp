#include "Connection.h"

#include "DatabaseLock.h"

#include <QCoreApplication>
#include <QDir>

std::shared_ptr<Database> dbConnection;

namespace {
QString &pathOverride()
{
    static QString path;
    return path;
}

std::unique_ptr<DatabaseLock> &runLock()
{
    static std::unique_ptr<DatabaseLock> lock;
    return lock;
}

// A file put in place of the one the run started on (a restore by renaming a copy over it) is
// another copy's as much as this one's: the first to open it takes it.
void claimFile(const QString &path)
{
    std::unique_ptr<DatabaseLock> &held = runLock();
    if (!held || held->isOn(path))
        return;
    auto lock = std::make_unique<DatabaseLock>(path);
    if (lock->state() == DatabaseLock::State::HeldByAnother)
        throw DbError(DatabaseLock::heldByAnotherMessage(path));
    if (lock->state() == DatabaseLock::State::Held)
        held = std::move(lock);
    // Otherwise there is no file to take: the open says so.
}
} // namespace

QString databasePath()
{
    if (!pathOverride().isEmpty())
        return pathOverride();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kvr.mdb"));
}

void setDatabasePath(const QString &path)
{
    pathOverride() = path;
}

void openConnection()
{
    // Never replaced in the middle of a transaction: its writes belong to the one connection.
    if (dbConnection && dbConnection->path() == databasePath() &&
        (dbConnection->inTransaction() || dbConnection->isSound()))
        return;
    claimFile(databasePath());
    dbConnection = std::make_shared<Database>(databasePath());
}

void keepDatabaseLock(std::unique_ptr<DatabaseLock> lock)
{
    runLock() = std::move(lock);
}

std::shared_ptr<Database> currentConnection()
{
    if (!dbConnection)
        openConnection();
    return dbConnection;
}

void checkpointConnection()
{
    if (dbConnection && !dbConnection->inTransaction() && dbConnection->isSound())
        dbConnection->checkpoint();
}
