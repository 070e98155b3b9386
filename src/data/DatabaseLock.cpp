#include "DatabaseLock.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

DatabaseLock::DatabaseLock(const QString &databasePath)
{
    // Links are followed on purpose: the lock belongs to the file they lead to.
    const QByteArray name = QFile::encodeName(databasePath);
    // A write lock needs a descriptor open for writing; nothing is ever written through it. A
    // file this user may not write is locked for reading: no copy can write to it anyway.
    short type = F_WRLCK;
    int fd;
    do
        fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        type = F_RDLCK;
        do
            fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
    }
    if (fd < 0) {
        m_missing = errno == ENOENT || errno == ENOTDIR;
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    struct flock byte = {};
    byte.l_type = type;
    byte.l_whence = SEEK_SET;
    byte.l_start = off_t(lockedByte);
    byte.l_len = 1;
    int rc;
    do
        rc = ::fcntl(fd, F_OFD_SETLK, &byte);
    while (rc != 0 && errno == EINTR);
    // Kept open even when refused: closing it would release any lock SQLite holds on the file
    // in this process.
    m_fd = fd;
    if (rc == 0) {
        m_state = State::Held;
        return;
    }
    const int error = errno;
    if (error == EAGAIN || error == EACCES)
        m_state = State::HeldByAnother;
    else
        m_error = QString::fromLocal8Bit(std::strerror(error));
}

DatabaseLock::~DatabaseLock()
{
    if (m_state != State::Held)
        return;
    struct flock byte = {};
    byte.l_type = F_UNLCK;
    byte.l_whence = SEEK_SET;
    byte.l_start = off_t(lockedByte);
    byte.l_len = 1;
    ::fcntl(m_fd, F_OFD_SETLK, &byte);
}
