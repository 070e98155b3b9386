#pragma once

#include <QString>

// Keeps a second copy of the program off a database file. The lock is an exclusive flock on a
// lock file beside the database, never on the database itself: closing any other descriptor of
// the database would release SQLite's own locks. The system drops it when the process ends, in
// whatever way it ends, so a copy that was killed never blocks the next start.
class DatabaseLock
{
public:
    enum class State { Held, HeldByAnother, Unavailable };

    // Takes the lock at once, without waiting.
    explicit DatabaseLock(const QString &databasePath);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;

    State state() const { return m_state; }
    QString lockPath() const { return m_lockPath; }
    QString error() const { return m_error; } // why it is Unavailable

    static QString lockPathFor(const QString &databasePath);

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
    QString m_lockPath;
    QString m_error;
};
