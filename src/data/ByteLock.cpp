/*
 * Opens files only to lock them, and sets or clears single-byte open-file-description locks
 * without waiting, retrying each call a signal interrupts.
 */
#include "ByteLock.h"

#include <cerrno>
#include <fcntl.h>

int openForLock(const QByteArray &path, int flags)
{
    int fd;
    do
        fd = ::open(path.constData(), flags | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool lockByte(int fd, short type, qint64 byte)
{
    if (fd < 0) {
        errno = EBADF;
        return false;
    }
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(byte);
    // Only the one byte at that offset is locked, so other bytes stay free for other holders.
    lock.l_len = 1;
    int rc;
    do
        rc = ::fcntl(fd, F_OFD_SETLK, &lock);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}
