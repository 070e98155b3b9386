#pragma once

#include <QString>

// What keeps other programs from taking this one for gone while it has the database open.
//
// SQLite marks a connection's use of the file with POSIX locks: a shared lock on the database
// file for as long as the connection is open, and one on a byte of the -shm file that says its
// shared memory is in use. The system drops every POSIX lock a process holds on a file as soon
// as any descriptor of that file closes in the process (a file chooser that reads a file to guess
// its kind is enough). Another program opening the file next would then reset the shared memory
// this one has mapped (a crash at its next access) or, closing as if it were the last user,
// remove the write-ahead log that this one's next rows go into.
//
// A hold takes the same bytes with open-file-description locks on descriptors of its own. Those
// belong to the descriptor, not the process: no other close releases them, and SQLite in other
// processes sees them as it sees another connection. The descriptors stay open for as long as any
// connection of this process may have the file open.
//
// It also tells whether the database file, its -wal and its -shm are still the files the
// connection opened: another program that removes or replaces one leaves SQLite writing into a
// file no other opener will read.
class FileHold
{
public:
    // Holds the file for one connection; several connections of a process share one hold.
    FileHold(const QString &databasePath, quint64 device, quint64 inode);
    ~FileHold();
    FileHold(const FileHold &) = delete;
    FileHold &operator=(const FileHold &) = delete;

    // Which files no longer carry their name since the connection opened them (removed, or
    // another file put in their place). Holds the -shm file first where the connection had none
    // yet. The -shm file is the process's: its connections of one database file share the
    // shared memory SQLite mapped first.
    struct Changes
    {
        bool database = false, log = false, sharedMemory = false;
        bool any() const { return database || log || sharedMemory; }
    };
    Changes check();
    // The size of the -wal file by its name now; -1 when there is none.
    qint64 logSize() const;
    // Why the process must not write, for changes found by check.
    QString describe(const Changes &changes) const;

    // Called just before the connection closes. When it is the last of the process on the file,
    // the locks are released so that its own close may write the log back into the file.
    void releaseForClose();
    // Called after the connection closed; closed is false when SQLite kept the file open (a
    // statement still unfinished), and the descriptors are then kept too.
    void closed(bool closed);

    // The bytes held, as SQLite numbers them.
    static constexpr qint64 databaseByte = 0x40000000 + 2; // first byte of its shared range
    static constexpr qint64 sharedMemoryByte = 120 + 8;    // its "in use" byte of -shm

    struct Entry; // what the process holds of one file, shared by its connections

    struct Identity
    {
        quint64 device = 0, inode = 0;
        bool operator==(const Identity &) const = default;
    };

private:
    Entry *m_entry;
    Identity m_log; // the -wal file of this connection, as it was when opened
    bool m_released = false;
};
