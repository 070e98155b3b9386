#pragma once

#include <QByteArray>
#include <QtGlobal>

// Open-file-description locks on single bytes. They belong to the descriptor, not the process,
// so a close of the same file anywhere else in the process leaves them in place.

// Opens a file only to lock bytes of it, retrying an interrupted open; -1 with errno set.
int openForLock(const QByteArray &path, int flags);

// Sets (F_RDLCK, F_WRLCK) or clears (F_UNLCK) a lock on one byte without waiting; false, with
// errno set, when another holder keeps it or fd is not open.
bool lockByte(int fd, short type, qint64 byte);
