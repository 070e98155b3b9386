#include "Backup.h"

#include "Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <sqlite3.h>

namespace {

// An sqlite3 handle closed on every way out.
struct Handle
{
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
    bool open(const QString &path, int flags)
    {
        return sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) ==
               SQLITE_OK;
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

void removeWithCompanions(const QString &path)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1StringView(suffix));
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
        sqlite3_prepare_v2(copy.db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, t.name, -1, SQLITE_STATIC);
        const bool present = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        if (!present)
            return fail(
                why, QStringLiteral("the copy lacks the table %1").arg(QLatin1StringView(t.name)));
    }
    return true;
}

} // namespace

bool backupDatabase(const QString &sourcePath, const QString &target, QString *why)
{
    const QFileInfo targetInfo(target);
    const QDir folder = targetInfo.absoluteDir();
    if (!folder.exists())
        return fail(why, QStringLiteral("the folder does not exist"));
    if (targetInfo.exists() && (!targetInfo.isFile() || sameFile(target, sourcePath)))
        return fail(why, QStringLiteral("the target is not a file the backup may replace"));

    QString tempPath;
    {
        QTemporaryFile temp(folder.filePath(QStringLiteral(".kvr-backup-XXXXXX")));
        temp.setAutoRemove(false);
        if (!temp.open())
            return fail(why,
                        QStringLiteral("the folder cannot be written: %1").arg(temp.errorString()));
        tempPath = temp.fileName();
    }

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
        else if (why)
            *why = QStringLiteral("the copy could not be made: %1").arg(dest.error());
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
    return true;
}
