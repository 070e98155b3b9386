#pragma once

#include <QString>

// Keeps a second copy of the program off a database file, by whatever path it is reached (a
// symbolic or hard link, another name for the folder). The lock is an open-file-description
// lock on one byte of the database file itself, far past the bytes SQLite locks, so SQLite's own
// locks never meet it and a second copy finds it on the file, not on a name. The system drops it
// when the process ends, in whatever way it ends, so a copy that was killed never blocks the
// next start.
class DatabaseLock
{
public:
    enum class State { Held, HeldByAnother, Unavailable };

    // Takes the lock at once, without waiting.
    explicit DatabaseLock(const QString &databasePath);
    // Releases the lock. The descriptor stays open until the process ends: closing it while a
    // connection is open would release SQLite's locks on the file.
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;

    State state() const { return m_state; }
    // Held, and on the file that now carries the path's name.
    bool isOn(const QString &databasePath) const;
    QString error() const { return m_error; }  // why it is Unavailable
    bool missing() const { return m_missing; } // Unavailable because there is no such file

    // What a copy is told when another holds the lock on its database file.
    static QString heldByAnotherMessage(const QString &databasePath);

    // The byte of the database file the lock is on.
    static constexpr qint64 lockedByte = qint64(1) << 62;

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
    QString m_error;
    bool m_missing = false;
};
