#include "FileHold.h"

#include "ByteLock.h"

#include <QFile>
#include <QMutex>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <list>
#include <sys/stat.h>
#include <unistd.h>

struct FileHold::Entry
{
    quint64 device = 0, inode = 0;
    QByteArray path;
    int databaseFd = -1;
    int shmFd = -1;
    Identity shm;
    int users = 0;
    bool locked = false;
};

namespace {

// Never freed: connections kept by other statics close after this file's statics are gone.
QMutex &holdsMutex()
{
    static auto *const mutex = new QMutex;
    return *mutex;
}

// One entry per database file of the process; an entry's address never changes.
std::list<FileHold::Entry> &holds()
{
    static auto *const entries = new std::list<FileHold::Entry>;
    return *entries;
}

// The file carrying the name now; none when there is no such file.
FileHold::Identity identityOf(const QByteArray &path)
{
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

// Holds the -shm file the connection uses, once it exists.
void holdSharedMemory(FileHold::Entry &e)
{
    if (e.shmFd >= 0)
        return;
    e.shmFd = openForLock(e.path + "-shm", O_RDONLY);
    if (e.shmFd < 0)
        return;
    struct stat st;
    if (::fstat(e.shmFd, &st) == 0)
        e.shm = {quint64(st.st_dev), quint64(st.st_ino)};
    lockByte(e.shmFd, F_RDLCK, FileHold::sharedMemoryByte);
}

} // namespace

FileHold::FileHold(const QString &databasePath, quint64 device, quint64 inode)
{
    QMutexLocker locker(&holdsMutex());
    auto &entries = holds();
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry &e) { return e.device == device && e.inode == inode; });
    if (it == entries.end()) {
        Entry e;
        e.device = device;
        e.inode = inode;
        e.path = QFile::encodeName(databasePath);
        e.databaseFd = openForLock(e.path, O_RDONLY);
        it = entries.insert(entries.end(), std::move(e));
    }
    m_entry = &*it;
    ++m_entry->users;
    if (!m_entry->locked) {
        lockByte(m_entry->databaseFd, F_RDLCK, databaseByte);
        if (m_entry->shmFd >= 0)
            lockByte(m_entry->shmFd, F_RDLCK, sharedMemoryByte);
        m_entry->locked = true;
    }
    holdSharedMemory(*m_entry);
    // SQLite opened the log by this name just before and keeps it open, so the number stays
    // the log's for as long as the connection is open.
    m_log = identityOf(m_entry->path + "-wal");
}

FileHold::~FileHold()
{
    if (!m_released)
        releaseForClose();
}

FileHold::Changes FileHold::check()
{
    QMutexLocker locker(&holdsMutex());
    Entry &e = *m_entry;
    holdSharedMemory(e);
    if (m_log == Identity{})
        m_log = identityOf(e.path + "-wal");
    Changes changes;
    changes.database = identityOf(e.path) != Identity{e.device, e.inode};
    // Neither is there before the file is first read in write-ahead-log mode.
    changes.log = m_log != Identity{} && identityOf(e.path + "-wal") != m_log;
    changes.sharedMemory = e.shmFd >= 0 && identityOf(e.path + "-shm") != e.shm;
    return changes;
}

qint64 FileHold::logSize() const
{
    struct stat st;
    return ::stat((m_entry->path + "-wal").constData(), &st) == 0 ? qint64(st.st_size) : -1;
}

QString FileHold::describe(const Changes &changes) const
{
    const QString path = QFile::decodeName(m_entry->path);
    const QString which = changes.database ? QStringLiteral("it")
                          : changes.log
                              ? QStringLiteral("its log file \"%1-wal\"").arg(path)
                              : QStringLiteral("its shared-memory file \"%1-shm\"").arg(path);
    return which + QStringLiteral(" was removed or replaced by another program while this one had "
                                  "the database open");
}

void FileHold::releaseForClose()
{
    QMutexLocker locker(&holdsMutex());
    if (m_released)
        return;
    m_released = true;
    if (--m_entry->users > 0)
        return;
    lockByte(m_entry->databaseFd, F_UNLCK, databaseByte);
    lockByte(m_entry->shmFd, F_UNLCK, sharedMemoryByte);
    m_entry->locked = false;
}

void FileHold::closed(bool closed)
{
    QMutexLocker locker(&holdsMutex());
    if (!closed || m_entry->users > 0)
        return;
    // No connection of this process has the file open any more, so closing these releases
    // nothing of SQLite's.
    for (int fd : {m_entry->databaseFd, m_entry->shmFd})
        if (fd >= 0)
            ::close(fd);
    auto &entries = holds();
    entries.remove_if([this](const Entry &e) { return &e == m_entry; });
}
