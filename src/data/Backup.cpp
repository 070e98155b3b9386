#include "Backup.h"

#include "Database.h"
#include "FileLayer.h"
#include "Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// An sqlite3 handle closed on every way out.
struct Handle
{
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
    bool open(const QString &path, int flags)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, rollbackVfs()) !=
            SQLITE_OK)
            return false;
        // As on the program's own connection: a double-quoted name is never a text literal.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        return true;
    }
    QString error() const
    {
        return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    }
};

bool fail(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return false;
}

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool sameFile(const QString &a, const QString &b)
{
    std::error_code ec;
    return std::filesystem::equivalent(fsPath(a), fsPath(b), ec) && !ec;
}

constexpr const char *companions[] = {"-journal", "-wal", "-shm"};

void removeWithCompanions(const QString &path)
{
    QFile::remove(path);
    for (const char *suffix : companions)
        QFile::remove(path + QLatin1StringView(suffix));
}

// The same name in the same folder, whether or not the file exists yet.
bool samePath(const QString &a, const QString &b)
{
    const QFileInfo ia(a), ib(b);
    return ia.fileName() == ib.fileName() &&
           ia.absoluteDir().canonicalPath() == ib.absoluteDir().canonicalPath();
}

// The live database, the files SQLite keeps beside it and the lock file an earlier version of
// the program kept there; replacing any of them would wreck it.
bool isLiveFile(const QString &target, const QString &source)
{
    if (sameFile(target, source) || samePath(target, source))
        return true;
    for (const char *suffix : {"-journal", "-wal", "-shm", ".lock"}) {
        const QString companion = source + QLatin1StringView(suffix);
        if (sameFile(target, companion) || samePath(target, companion))
            return true;
    }
    return false;
}

const QString tempPrefix = QStringLiteral(".kvr-backup-");

// A backup holds an exclusive lock on its temporary file for as long as it runs, so a temporary
// file that can be locked was left by a backup that was killed; it and its companions go.
void sweepStaleCopies(const QDir &folder)
{
    const QStringList names = folder.entryList({tempPrefix + QLatin1Char('*')},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString path = folder.filePath(name);
        bool companion = false;
        for (const char *suffix : companions)
            if (name.endsWith(QLatin1StringView(suffix))) {
                companion = true;
                // One whose temporary file is gone belongs to nothing.
                if (!names.contains(name.chopped(int(qstrlen(suffix)))))
                    QFile::remove(path);
            }
        if (companion)
            continue;
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            removeWithCompanions(path);
        ::close(fd);
    }
}

// Reads one text value; empty when the statement fails.
QString single(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    QString out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

// The copy must open, pass the integrity check and hold every table of the program.
bool checkCopy(const QString &path, QString *why)
{
    Handle copy;
    if (!copy.open(path, SQLITE_OPEN_READONLY))
        return fail(why, QStringLiteral("the copy cannot be opened: %1").arg(copy.error()));
    const QString integrity = single(copy.db, "PRAGMA integrity_check");
    if (integrity != QLatin1String("ok"))
        return fail(why, QStringLiteral("the copy failed its integrity check: %1").arg(integrity));
    for (const TableDef &t : schemaTables()) {
        sqlite3_stmt *st = nullptr;
        // A copy that cannot be asked is not one that lacks the table.
        if (sqlite3_prepare_v2(copy.db,
                               "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1,
                               &st, nullptr) != SQLITE_OK ||
            sqlite3_bind_text(st, 1, t.name, -1, SQLITE_STATIC) != SQLITE_OK) {
            sqlite3_finalize(st);
            return fail(why, QStringLiteral("the copy cannot be read: %1").arg(copy.error()));
        }
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return fail(why, QStringLiteral("the copy cannot be read: %1").arg(copy.error()));
        if (rc != SQLITE_ROW)
            return fail(
                why, QStringLiteral("the copy lacks the table %1").arg(QLatin1StringView(t.name)));
    }
    return true;
}

} // namespace

bool backupDatabase(const QString &sourcePath, const QString &target, QString *why, bool *busy)
{
    if (busy)
        *busy = false;
    const QFileInfo targetInfo(target);
    const QDir folder = targetInfo.absoluteDir();
    if (!folder.exists())
        return fail(why, QStringLiteral("the folder does not exist"));
    if ((targetInfo.exists() && !targetInfo.isFile()) || isLiveFile(target, sourcePath))
        return fail(why, QStringLiteral("the target is not a file the backup may replace"));

    sweepStaleCopies(folder);
    // Kept open and locked until the copy is in place: the mark of a backup still running.
    QTemporaryFile temp(folder.filePath(tempPrefix + QStringLiteral("XXXXXX")));
    temp.setAutoRemove(false);
    if (!temp.open())
        return fail(why,
                    QStringLiteral("the folder cannot be written: %1").arg(temp.errorString()));
    const QString tempPath = temp.fileName();
    ::flock(temp.handle(), LOCK_EX | LOCK_NB);

    bool copied = false;
    {
        // A connection of its own reads only what has been committed, whatever the program's
        // connection has under way.
        Handle source, dest;
        if (!source.open(sourcePath, SQLITE_OPEN_READWRITE)) {
            removeWithCompanions(tempPath);
            return fail(why, QStringLiteral("the database cannot be read: %1").arg(source.error()));
        }
        sqlite3_busy_timeout(source.db, 5000);
        if (!dest.open(tempPath, SQLITE_OPEN_READWRITE)) {
            removeWithCompanions(tempPath);
            return fail(why, QStringLiteral("the copy cannot be written: %1").arg(dest.error()));
        }
        // One step copies every page under one read transaction: a consistent snapshot.
        sqlite3_backup *backup = sqlite3_backup_init(dest.db, "main", source.db, "main");
        int rc = SQLITE_ERROR;
        if (backup) {
            rc = sqlite3_backup_step(backup, -1);
            const int finish = sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = finish;
        }
        // The backup is one self-contained file, without a write-ahead log beside it.
        if (rc == SQLITE_OK &&
            single(dest.db, "PRAGMA journal_mode=DELETE") == QLatin1String("delete"))
            copied = true;
        else {
            if (busy)
                *busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
            if (why)
                *why = QStringLiteral("the copy could not be made: %1").arg(dest.error());
        }
    }
    if (!copied || !checkCopy(tempPath, why)) {
        removeWithCompanions(tempPath);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(fsPath(tempPath), fsPath(target), ec);
    if (ec) {
        removeWithCompanions(tempPath);
        return fail(why, QStringLiteral("the copy cannot be put in place: %1")
                             .arg(QString::fromLocal8Bit(ec.message().c_str())));
    }
    // The new name must outlive a power cut before the backup is told made: lost, it would leave
    // the copy under its temporary name, which the next backup sweeps away.
    if (!syncFolderOf(target))
        return fail(why, QStringLiteral("the copy was put in place, but its folder could not be "
                                        "synced: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return true;
}
