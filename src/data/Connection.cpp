#include "Connection.h"

#include "DatabaseLock.h"
#include "FileCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>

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

std::function<void(FileCheck &)> &checkBegun()
{
    static std::function<void(FileCheck &)> begun;
    return begun;
}

std::shared_ptr<FileCheck> &currentCheck()
{
    static std::shared_ptr<FileCheck> check;
    return check;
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
// Another program may take the file away, or put a log beside it, while the clerk reads or types:
// the folder is watched so that what the program had saved is kept, and the log set aside, at
// once rather than at the next Save, which a program killed meanwhile would never reach.
void watchFolderOf(const QString &path)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    static QPointer<QFileSystemWatcher> watcher;
    if (!watcher) {
        watcher = new QFileSystemWatcher(app);
        QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, watcher, [] {
            if (dbConnection && !dbConnection->inTransaction())
                dbConnection->checkFiles();
        });
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (watcher->directories() != QStringList{folder}) {
        if (!watcher->directories().isEmpty())
            watcher->removePaths(watcher->directories());
        watcher->addPath(folder);
    }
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
    // Never replaced in the middle of a transaction: its writes belong to the one connection. A
    // connection whose check found another file at the path (gone and back since) never had its
    // own file checked: it is opened anew, and its file checked then.
    const bool checkedAnother =
        currentCheck() && currentCheck()->state() == FileCheck::State::Replaced;
    if (dbConnection && dbConnection->path() == databasePath() &&
        (dbConnection->inTransaction() || (dbConnection->isSound() && !checkedAnother)))
        return;
    claimFile(databasePath());
    auto opened = std::make_shared<Database>(databasePath());
    std::shared_ptr<FileCheck> check;
    if (checkBegun()) {
        // Begun only now: the open has played back or set aside any journal beside the file.
        check =
            std::make_shared<FileCheck>(databasePath(), opened->identity(), opened->openWrote());
        opened->holdWrites([check] { return check->writeRefusal(); });
    }
    // The file the earlier check reads is no longer the one written.
    if (currentCheck())
        currentCheck()->stop();
    currentCheck() = check;
    dbConnection = std::move(opened);
    watchFolderOf(databasePath());
    if (check)
        checkBegun()(*check);
}

void checkEachFileOpened(std::function<void(FileCheck &)> begun)
{
    checkBegun() = std::move(begun);
}

std::shared_ptr<FileCheck> fileCheck()
{
    return currentCheck();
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

void checkConnectionFiles()
{
    if (dbConnection && !dbConnection->inTransaction())
        dbConnection->checkFiles();
}
