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
    QByteArray shmPath;
    int databaseFd = -1;
    int shmFd = -1;
    quint64 shmInode = 0;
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

quint64 inodeOf(const QByteArray &path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

// Holds the -shm file the connection uses, once it exists.
void holdSharedMemory(FileHold::Entry &e)
{
    if (e.shmFd >= 0)
        return;
    e.shmFd = openForLock(e.shmPath, O_RDONLY);
    if (e.shmFd < 0)
        return;
    struct stat st;
    e.shmInode = ::fstat(e.shmFd, &st) == 0 ? quint64(st.st_ino) : 0;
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
        const QByteArray path = QFile::encodeName(databasePath);
        e.shmPath = path + "-shm";
        e.databaseFd = openForLock(path, O_RDONLY);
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
}

FileHold::~FileHold()
{
    if (!m_released)
        releaseForClose();
}

QString FileHold::check()
{
    QMutexLocker locker(&holdsMutex());
    Entry &e = *m_entry;
    holdSharedMemory(e);
    if (e.shmFd < 0)
        return {}; // not in write-ahead-log mode, or not yet read: nothing mapped
    if (inodeOf(e.shmPath) == e.shmInode)
        return {};
    return QStringLiteral("its shared-memory file \"%1\" was removed or replaced by another "
                          "program while this one had the database open")
        .arg(QFile::decodeName(e.shmPath));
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
