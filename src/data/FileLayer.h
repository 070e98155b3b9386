#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

struct sqlite3_file;

// The name of the file layer every connection of the program opens its files through: the
// system's, every method forwarded, except that
// - SQLite never finds a write-ahead log beside a file kept with a rollback journal, which
//   another program left or put back and which would replay older pages;
// - every rollback journal the program writes carries, in header bytes SQLite leaves unused, the
//   state of the database file it was written for, and a journal found to belong to another file
//   is set aside before SQLite could play it back into the file now at the path;
// - a write whose database file no longer carries its name is refused before its journal is
//   synced and before a page of the file is written, so it rolls back into the file it began in.
// When the system's layer cannot be found or this one registered, the name is one SQLite does not
// know, and every open through it fails.
const char *rollbackVfs();

// The salt a write transaction of the connection is about to store in the file's header, so that
// its journal names both states the file may be found in after a crash. Forgotten when the write
// ends.
void announceSalt(sqlite3_file *database, quint32 salt);

// Called with the place and size of every read of a database file opened through the layer, on
// the thread that reads, until the file closes: a check that reads the whole file counts its
// pages so, and ends at once by refusing the next read (false).
using ReadWatch = bool (*)(void *context, qint64 offset, int amount);
void watchReads(sqlite3_file *database, ReadWatch watch, void *context);

// After a write refused because its database file lost its name, the journal of that write, if
// still at the path (never synced, so SQLite would not play it back), is set aside: nothing of it
// stays beside the file now there.
void takeJournalAway(sqlite3_file *database, const QString &journal);

// The current time as the names of files set aside carry it.
QString stamp();

// The name with the first of "", "-2", "-3"... that names nothing yet, made by the given step,
// which fails with EEXIST where something has the name.
QString madeUnder(const QString &name, const std::function<bool(const QByteArray &)> &make);

// Gives the file a name that says why it was set aside (NAME.set-aside-YYYYMMDD-HHMMSS), never
// replacing a file, and makes the new name outlive a crash of the machine. Empty when it could
// not be renamed.
QString setAside(const QString &path);
