#include "DatabaseLock.h"

#include "ByteLock.h"
#include "FileLayer.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>

DatabaseLock::DatabaseLock(const QString &databasePath)
{
    // Links are followed on purpose: the lock belongs to the file they lead to.
    const QByteArray name = QFile::encodeName(databasePath);
    // A write lock needs a descriptor open for writing; nothing is ever written through it. A
    // file this user may not write is locked for reading: no copy can write to it anyway.
    short type = F_WRLCK;
    int fd = openForLock(name, O_RDWR);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        type = F_RDLCK;
        fd = openForLock(name, O_RDONLY);
    }
    if (fd < 0) {
        m_missing = errno == ENOENT || errno == ENOTDIR;
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    const bool held = lockByte(fd, type, lockedByte);
    const int error = errno;
    // Kept open even when refused: closing it would release any lock SQLite holds on the file
    // in this process.
    m_fd = fd;
    if (held)
        m_state = State::Held;
    else if (error == EAGAIN || error == EACCES)
        m_state = State::HeldByAnother;
    else
        m_error = QString::fromLocal8Bit(std::strerror(error));
}

DatabaseLock::~DatabaseLock()
{
    if (m_state == State::Held)
        lockByte(m_fd, F_UNLCK, lockedByte);
}

bool DatabaseLock::isOn(const QString &databasePath) const
{
    const FileIdentity held = fileIdentity(m_fd);
    return m_state == State::Held && held.known() && held == fileIdentity(databasePath);
}

QString DatabaseLock::heldByAnotherMessage(const QString &databasePath)
{
    return QStringLiteral("The Hospital Management System is already open on the database file "
                          "\"%1\". Please use the copy that is open.")
        .arg(databasePath);
}
