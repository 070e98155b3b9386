#pragma once

#include "data/Connection.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantMap>
#include <functional>

struct sqlite3;
struct sqlite3_vfs;

// What the data layer's tests need, and nothing above the data layer: the tests of every layer
// build on it.

// A fresh temporary database made by the same code as kvr-create, set as the program's database
// and opened as the current connection. The first account is "admin" / "secret".
class TempDatabase
{
public:
    TempDatabase();
    ~TempDatabase();
    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }

    // Inserts a row (bound values) and returns its rowid.
    qint64 insert(const QString &table, const QVariantMap &values);
    // Runs a fixture's inserts in one transaction: one synced commit for the whole fixture, where
    // each insert alone would wait for the disk.
    void inOneCommit(const std::function<void()> &inserts);
    // Runs a query and returns the first column of the first row.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // Every row of a query, each row a list of values.
    QList<QVariantList> rows(const QString &sql, const QVariantList &params = {});

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// A fresh database as TempDatabase makes it, at kvr.mdb in the folder, not open; its path.
QString freshDatabaseIn(const QTemporaryDir &dir);

// Leaves the database file (not open) with 400 departments and one of them, the fifth, under a
// key its table's unique index does not hold: the key changed, then the index's pages copied back
// from before, as a copy over the file or a crash without the journal leaves it. Every page reads
// as sound; only the whole check finds the index at odds with its table.
void putIndexAtOdds(const QString &path);

// Leaves beside the database file (not open) the rollback journal of a write another program had
// begun and not finished, as a crash leaves it: some of the write's pages already in the file,
// the journal hot. Returns the file's bytes from before the write, its last complete save.
QByteArray leaveUnfinishedWrite(const QString &path);

// Leaves the database file (not open) in the write-ahead-log mode, with the log of another
// program's write beside it that the file itself does not hold yet, as a program killed leaves it:
// every account's e-mail set to `email`.
void leaveInLogMode(const QString &path, const QString &email);

// The whole content of a file, byte for byte.
QByteArray fileBytes(const QString &path);

// The identifiers (the first column) of a recordset's rows, in their order.
QStringList rowIds(const Recordset &rs);

// The locks a process holds on a file, as the system lists them ("POSIX READ 128 128",
// "FLOCK WRITE 0 EOF"); by default those of this process.
QStringList locksHeldOn(const QString &file, qint64 pid = QCoreApplication::applicationPid());
// The locks of `before` no longer held in `now`. A read the program makes meanwhile may hold a
// lock of its own for a moment, so a lock more is no fault; a lock less is.
QStringList locksLost(const QStringList &before, const QStringList &now);

// Another program's exclusive lock on the database file, held from a second connection from the
// moment this is made. The first time a connection of the program pauses for it (SQLite's busy
// handler, sleeping through the program's file layer), `meanwhile` runs on the waiting thread and
// the lock is let go, so that the wait ends then: nothing is timed by a sleep. One at a time.
class LockHeldUntilWaitedFor
{
public:
    LockHeldUntilWaitedFor(const QString &file, std::function<void()> meanwhile);
    ~LockHeldUntilWaitedFor();
    LockHeldUntilWaitedFor(const LockHeldUntilWaitedFor &) = delete;
    LockHeldUntilWaitedFor &operator=(const LockHeldUntilWaitedFor &) = delete;
    bool waitedFor() const { return m_waitedFor; }

private:
    static int pause(sqlite3_vfs *layer, int microseconds);
    sqlite3 *m_other = nullptr;
    std::function<void()> m_meanwhile;
    bool m_waitedFor = false;
    int (*m_layerSleep)(sqlite3_vfs *, int) = nullptr;
};

// While it lives, every password hash made or checked asks whether another connection to the
// file could begin a write meanwhile: a hash made under the program's write holds the file for
// the hash's time.
class HashingWatch
{
public:
    explicit HashingWatch(const QString &file);
    ~HashingWatch();
    HashingWatch(const HashingWatch &) = delete;
    HashingWatch &operator=(const HashingWatch &) = delete;
    int hashes() const { return m_hashes; }
    int heldFile() const { return m_heldFile; } // of those, the ones another could not write
private:
    sqlite3 *m_other = nullptr;
    int m_hashes = 0;
    int m_heldFile = 0;
};
