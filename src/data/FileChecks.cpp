#include "Database.h"
#include "DatabaseInternal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

sqlite3_file *openedFile(sqlite3 *db)
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return nullptr;
    return file;
}

// The log of another program or an old copy of one, beside a database file this program keeps
// with a rollback journal: it would replay older pages over the rows saved since, in whatever
// opens the file next. It is given a name that says why, never deleted: it may hold rows that
// nothing else holds.
void setAsideForeignLog(sqlite3 *db, const QString &path)
{
    const QString log = path + QStringLiteral("-wal");
    struct stat st;
    if (::lstat(QFile::encodeName(log).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    sqlite3_file *file = openedFile(db);
    unsigned char version[2] = {0, 0};
    // Bytes 18 and 19 of the header say 2 for a file in the log mode: its log is its own.
    if (!file || file->pMethods->xRead(file, version, 2, 18) != SQLITE_OK || version[0] != 1 ||
        version[1] != 1)
        return;
    setAside(log);
}

bool Database::holdsFileAt(FileIdentity atPath) const
{
    return m_identity.known() && atPath == m_identity;
}

bool Database::isSound() const
{
    return m_db && !m_broken && holdsFileAt(fileIdentity(m_path));
}

QString Database::checkFiles()
{
    if (!m_lost.isEmpty() || !m_watchFiles)
        return m_lost;
    const FileIdentity now = fileIdentity(m_path);
    if (holdsFileAt(now)) {
        setAsideForeignLog(m_db, m_path);
        return {};
    }
    m_lost = QStringLiteral("it was removed or replaced by another program while this one had the "
                            "database open");
    m_broken = true;
    keepRows(now.known());
    return m_lost;
}

// The file the connection opened lost its name, but the connection still reads it through its
// own descriptor, and every row it committed is in it: a copy beside the path keeps them for an
// administrator to bring over by hand. Copied byte for byte under a reader's lock, not through
// SQLite, which would take a rollback journal under the path, the new file's, for its own.
void Database::keepRows(bool replaced)
{
    sqlite3_file *file = openedFile(m_db);
    const auto failed = [this](const QString &why) {
        m_keepError = why;
        return;
    };
    if (!file)
        return failed(QStringLiteral("the file cannot be read any more"));
    if (file->pMethods->xLock(file, SQLITE_LOCK_SHARED) != SQLITE_OK)
        return failed(QStringLiteral("another program is writing to it"));
    // Copied under a hidden name first, so that the name an administrator is told of never
    // stands for half a copy, whenever the program is stopped.
    const QFileInfo database(m_path);
    const QString name = database.fileName() +
                         (replaced ? QStringLiteral(".replaced-") : QStringLiteral(".removed-")) +
                         stamp();
    int fd = -1;
    const QString part = madeUnder(
        database.dir().filePath(QLatin1Char('.') + name + QStringLiteral(".part")),
        [&fd](const QByteArray &candidate) {
            // Readable by its owner only: it holds what the database held.
            fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                        S_IRUSR | S_IWUSR);
            return fd >= 0;
        });
    QString error = part.isEmpty() ? QString::fromLocal8Bit(std::strerror(errno)) : QString();
    sqlite3_int64 size = 0;
    if (fd >= 0 && file->pMethods->xFileSize(file, &size) == SQLITE_OK) {
        QByteArray block(1 << 16, '\0');
        for (sqlite3_int64 at = 0; at < size && error.isEmpty(); at += block.size()) {
            const int n = int(std::min<sqlite3_int64>(block.size(), size - at));
            if (file->pMethods->xRead(file, block.data(), n, at) != SQLITE_OK)
                error = QStringLiteral("the file cannot be read any more");
            else if (::write(fd, block.constData(), size_t(n)) != n)
                error = QString::fromLocal8Bit(std::strerror(errno));
        }
        if (error.isEmpty() && ::fsync(fd) != 0)
            error = QString::fromLocal8Bit(std::strerror(errno));
    }
    file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
    if (fd >= 0)
        ::close(fd);
    const QByteArray from = QFile::encodeName(part);
    const QString kept = error.isEmpty()
                             ? madeUnder(database.dir().filePath(name),
                                         [&from](const QByteArray &to) {
                                             return ::link(from.constData(), to.constData()) == 0;
                                         })
                             : QString();
    if (error.isEmpty() && kept.isEmpty())
        error = QString::fromLocal8Bit(std::strerror(errno));
    if (!part.isEmpty())
        ::unlink(from.constData());
    if (!error.isEmpty())
        return failed(error);
    // The new name itself must outlive a crash of the machine.
    syncFolderOf(kept);
    m_kept = kept;
}

void Database::refuseIfNotHeld()
{
    const QString why = checkFiles();
    if (why.isEmpty())
        return;
    const QString kept =
        !m_kept.isEmpty()
            ? QStringLiteral("The rows this program had saved in it are kept in \"%1\".")
                  .arg(m_kept)
            : QStringLiteral("The rows this program had saved in it could not be kept in a file "
                             "beside it: %1.")
                  .arg(m_keepError);
    throw DbError(QStringLiteral("The database file \"%1\" cannot be written: %2. Nothing was "
                                 "saved. %3 Please close the program and start it again.")
                      .arg(m_path, why, kept));
}

// A write the file layer refused because the file lost its name rolls back into the file it
// began in: its journal, hot if it was synced before the rename, is played back there by the
// next read, before the rows are kept and the write refused as any later one is.
void Database::refuseIfTakenAway(int code)
{
    if ((code & 0xff) != SQLITE_IOERR || !m_watchFiles || holdsFileAt(fileIdentity(m_path)))
        return;
    sqlite3_exec(m_db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
    takeJournalAway(openedFile(m_db), m_path + QStringLiteral("-journal"));
    refuseIfNotHeld();
}
