#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>

struct sqlite3_file;

// Which file a path names (device and inode), so a file put at the same path in place of the one
// opened is not taken for it. Unknown when the path names nothing.
struct FileIdentity
{
    quint64 device = 0, inode = 0;
    bool known() const { return device != 0 || inode != 0; }
    bool operator==(const FileIdentity &) const = default;
};

// One stat of the path, taken just before the step it guards.
FileIdentity fileIdentity(const char *path);
inline FileIdentity fileIdentity(const QString &path)
{
    return fileIdentity(QFile::encodeName(path).constData());
}
// The file an open descriptor holds, whatever name it carries now.
FileIdentity fileIdentity(int descriptor);

// The name of the file layer every connection of the program opens its files through: the
// system's, every method forwarded, except that
// - SQLite never finds a write-ahead log beside a file kept with a rollback journal, which
//   another program left or put back and which would replay older pages;
// - every rollback journal the program writes carries, in header bytes SQLite leaves unused, the
//   state of the database file it was written for (the tie), and a journal found to belong to
//   another file is set aside before SQLite could play it back into the file now at the path;
// - a write whose database file no longer carries its name is refused before its journal is
//   synced and before a page of the file is written, so it rolls back into the file it began in.
// When the system's layer cannot be found or this one registered, the name is one SQLite does not
// know, and every open through it fails.
//
// What the layer assumes:
// - The folder is on a local disk, where a rename is seen by the next stat of the same machine
//   and the system's locks hold; the README says so.
// - The file a database file's connection reads is known by the descriptor the system's layer
//   opened for it (openedIdentity), noted as the system's "open" gives it.
// - Each identity check compares that with one stat of the path (fileIdentity) just before the
//   step it guards: the journal's sync, each page written into the database file. A file renamed
//   over the path between that stat and its step is not seen by it. For the sync, the tie covers
//   that gap: the journal, hot then, names the state of the file taken away, so whatever opens
//   the file at the path through this layer next sets it aside instead of playing it back (a
//   copy of the very state before the write excepted, which the play-back leaves as it was). A
//   page written in the gap goes to the file opened, through its descriptor, never to the file
//   put in its place.
//   The tie covers nothing for a program opening the file without this layer (the sqlite3 shell),
//   nor for a journal another program wrote, which SQLite plays back as it would alone.
// - The journal header's layout is the one SQLite documents as part of its file format, whose
//   bytes after the page size are left zero up to the sector's end; every SQLite 3 from the
//   oldest the tie was tested with writes it so. Under an older SQLite, or one seen at start or
//   later writing another header or into the tie's bytes, the layer writes journals untied and
//   trusts no tie for the rest of the run, as SQLite alone would, says so once on the error
//   output, and everything else it does stays.
// - Each file offers SQLite the method table version of the system's file it wraps.
const char *rollbackVfs();

// The file the layer opened as a database file, by its descriptor: the one the connection reads
// and writes whatever name it carries now, and the one every comparison with the file at the path
// starts from. Unknown for a file that is none of the layer's database files, or whose identity
// could not be told (renamed while it was opened, where no descriptor was seen).
FileIdentity openedIdentity(sqlite3_file *database);

// The salt a write transaction of the connection is about to store in the file's header, so that
// its journal names both states the file may be found in after a crash. Forgotten when the write
// ends.
void announceSalt(sqlite3_file *database, quint32 salt);

// Called after every read of a database file opened through the layer with its place and the
// bytes read (none when the read failed), on the thread that reads, until the file closes: a
// check that reads the whole file, never mapped, counts and learns its pages so, and ends at once
// by refusing the read (false).
using ReadWatch = bool (*)(void *context, qint64 offset, int amount, const void *bytes);
void watchReads(sqlite3_file *database, ReadWatch watch, void *context);

// Whether anything was written into the database file, or its length changed, through the layer
// since it was opened: a journal played back or a log brought in by the open, or a write.
bool wroteInto(sqlite3_file *database);

// After a write refused because its database file lost its name, the journal of that write, if
// still at the path (never synced, so SQLite would not play it back), is set aside: nothing of it
// stays beside the file now there.
void takeJournalAway(sqlite3_file *database, const QString &journal);

// For tests, to see what the layer does under a library other than the one linked: the version
// it takes SQLite for (0: the linked one's), and each write of a journal as that library makes
// it, passed on through the layer's own write (none: as SQLite makes it). The program sets none.
using JournalWrite = int (*)(sqlite3_file *journal, const void *bytes, int amount, qint64 offset);
struct OtherLibrary
{
    int version = 0;
    int (*writeJournal)(sqlite3_file *journal, const void *bytes, int amount, qint64 offset,
                        JournalWrite layer) = nullptr;
};
void meetLibrary(const OtherLibrary *library); // null: the linked one

// Syncs the folder the path is in, so that a name made or removed there outlives a crash of the
// machine. False, errno set, when it could not be.
bool syncFolderOf(const QString &path);

// The current time as the names of files set aside carry it.
QString stamp();

// The name with the first of "", "-2", "-3"... that names nothing yet, made by the given step,
// which fails with EEXIST where something has the name.
QString madeUnder(const QString &name, const std::function<bool(const QByteArray &)> &make);

// Gives the file a name that says why it was set aside (NAME.set-aside-YYYYMMDD-HHMMSS), never
// replacing a file, and makes the new name outlive a crash of the machine. Empty when it could
// not be renamed.
QString setAside(const QString &path);
