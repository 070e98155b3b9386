#include "Database.h"

#include "DatabaseInternal.h"

#include <QFileInfo>
#include <memory>
#include <sqlite3.h>
#include <utility>

namespace {

// Reads the file's first bytes through the connection's own descriptor. Opening the file once
// more and closing it would release every lock this process holds on it, those of the program's
// other connection included, and another process could then take the write-ahead log away.
bool looksLikeJet(sqlite3 *db)
{
    sqlite3_file *file = openedFile(db);
    if (!file)
        return false;
    QByteArray head(32, '\0');
    const int rc = file->pMethods->xRead(file, head.data(), int(head.size()), 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
        return false;
    return head.contains("Standard Jet DB") || head.contains("Standard ACE DB");
}

// Failures after which the connection cannot be trusted to reach the file again.
bool leavesConnectionBroken(int code)
{
    switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
        return true;
    default:
        return false;
    }
}

} // namespace

QString whatWasWritten(OpenWrote wrote)
{
    switch (wrote) {
    case OpenWrote::Nothing:
        break;
    case OpenWrote::Journal:
        return QStringLiteral("When the program opened it, it brought it back to its last "
                              "complete save from the journal an unfinished write had left beside "
                              "it; it writes nothing more into it");
    case OpenWrote::Log:
        return QStringLiteral("When the program opened it, it took it out of the write-ahead-log "
                              "mode and wrote its log into it, bringing it to its last complete "
                              "save; it writes nothing more into it");
    }
    return QStringLiteral("The program does not write into it");
}

DbError damagedFile(const QString &name, const QString &why, OpenWrote wrote)
{
    return DbError(QStringLiteral("The database file \"%1\" is damaged (%2). %3: please restore it "
                                  "from a backup.")
                       .arg(name, why, whatWasWritten(wrote)),
                   SQLITE_CORRUPT);
}

Database::Database(const QString &path, Mode mode) : m_path(path)
{
    const QString &name = path;
    const bool existing = mode != Mode::CreateNew;
    if (existing) {
        QFileInfo info(path);
        if (!info.exists())
            throw DbError(QStringLiteral("The database file \"%1\" was not found.").arg(name));
        if (!info.isFile() || !info.isReadable())
            throw DbError(QStringLiteral("The database file \"%1\" cannot be read.").arg(name));
    }
    // A connection is only ever used by one thread at a time, so SQLite need not lock each call.
    const int access = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                       : mode == Mode::CreateNew
                           ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE
                           : SQLITE_OPEN_READWRITE;
    const int flags = access | SQLITE_OPEN_NOMUTEX;
    const QByteArray file = QFile::encodeName(path);
    int rc = sqlite3_open_v2(file.constData(), &m_db, flags, rollbackVfs());
    if (rc != SQLITE_OK) {
        const QString why = m_db ? sqliteMessage(m_db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(
            QStringLiteral("The database file \"%1\" cannot be opened: %2.").arg(name, why), rc);
    }
    // The file opened, known by its descriptor before anything waits for a lock or reads it: a
    // file put at the path later is never taken for it.
    m_identity = openedIdentity(openedFile(m_db));
    sqlite3_extended_result_codes(m_db, 1);
    // A double-quoted name that is no column must be an error, never read as a text literal.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_update_hook(
        m_db,
        [](void *self, int operation, const char *, const char *, sqlite3_int64) {
            if (operation == SQLITE_DELETE)
                ++static_cast<Database *>(self)->m_deletes;
        },
        this);
    if (mode == Mode::OpenExisting)
        setAsideForeignLog(m_db, path);
    // Nothing of the program's own is written before the open ends: what was, SQLite wrote to
    // play back a journal or to bring the log in.
    bool logMode = false;
    const auto openWrote = [this, &logMode] {
        return !wroteInto(openedFile(m_db)) ? OpenWrote::Nothing
               : logMode                    ? OpenWrote::Log
                                            : OpenWrote::Journal;
    };
    try {
        // The first read tells a foreign file apart from a database.
        QStringList present;
        try {
            Statement probe(*this,
                            QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
            while (probe.step())
                present << probe.text(0);
        } catch (const DbError &e) {
            if ((e.code() & 0xff) == SQLITE_CORRUPT)
                throw damagedFile(name, sqliteMessage(m_db), openWrote());
            if ((sqlite3_extended_errcode(m_db) & 0xff) == SQLITE_NOTADB && looksLikeJet(m_db))
                throw DbError(QStringLiteral("The database file \"%1\" is an old Access (Jet) "
                                             "database. This program works with the SQLite "
                                             "database made by kvr-create.")
                                  .arg(name),
                              sqlite3_extended_errcode(m_db));
            throw;
        }
        if (mode != Mode::ReadOnly && sqlite3_db_readonly(m_db, "main") == 1)
            throw DbError(QStringLiteral("The database file \"%1\" is read-only; the program "
                                         "needs to write to it.")
                              .arg(name));
        if (mode != Mode::CreateNew)
            checkSchema(*this, present);
        if (mode != Mode::ReadOnly) {
            // A rollback journal lives only while a write is under way: nothing outlives a
            // Save that a later opener could replay into the file, whatever took its place.
            // A file in the log mode is brought out of it here, its log written into it.
            const DbError inLogMode(QStringLiteral("The database file \"%1\" is in use: another "
                                                   "program keeps it open in write-ahead-log "
                                                   "mode. Please close that program and try "
                                                   "again.")
                                        .arg(name));
            Statement current(*this, QStringLiteral("PRAGMA journal_mode"));
            logMode = current.step() && current.text(0) == QLatin1String("wal");
            current.reset();
            try {
                Statement journal(*this, QStringLiteral("PRAGMA journal_mode=DELETE"));
                if (!journal.step() || journal.text(0) != QLatin1String("delete"))
                    throw inLogMode;
            } catch (const DbError &e) {
                // The other program's hold on its log is what keeps the mode from changing.
                if (logMode && (e.code() & 0xff) == SQLITE_BUSY)
                    throw inLogMode;
                throw;
            }
            // The folder is synced too once the journal is deleted: a Save reported done stays
            // done through a power cut, when the journal would otherwise come back and undo it.
            exec("PRAGMA synchronous=EXTRA");
            exec("PRAGMA foreign_keys=ON");
        }
        m_openWrote = openWrote();
        m_watchFiles = mode == Mode::OpenExisting;
        m_verified = mode == Mode::OpenExisting;
    } catch (const DbError &e) {
        // A file refused keeps its log as it was: the close does not write it into the file.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        if (e.message().contains(name))
            throw;
        throw DbError(
            QStringLiteral("The database file \"%1\" cannot be used: %2").arg(name, e.message()),
            e.code());
    }
}

Database::~Database()
{
    // A file found taken away only now still gets its rows kept before the close.
    checkFiles();
    m_statements.clear();
    if (sqlite3_close(m_db) != SQLITE_OK)
        sqlite3_close_v2(m_db); // a statement still unfinished: closed once it is
}

void Database::holdWrites(std::function<QString()> until)
{
    m_writesHeld = std::move(until);
    // A statement that writes is refused before its first step (step); the commit hook is the
    // last guard, for a write that reached SQLite some other way, and keeps what it read for the
    // failure to tell.
    const auto atCommit = [](void *self) {
        auto *db = static_cast<Database *>(self);
        db->m_refusedAtCommit = db->writesHeld();
        return db->m_refusedAtCommit.isEmpty() ? 0 : 1;
    };
    sqlite3_commit_hook(m_db, m_writesHeld ? +atCommit : nullptr, this);
}

QString Database::writesHeld() const
{
    return m_writesHeld ? m_writesHeld() : QString();
}

void Database::refuseHeldWrite(sqlite3_stmt *stmt) const
{
    if (!m_writesHeld || sqlite3_stmt_busy(stmt) || sqlite3_stmt_readonly(stmt))
        return;
    if (const QString why = m_writesHeld(); !why.isEmpty())
        throw DbError(why);
}

bool Database::step(sqlite3_stmt *stmt, const char *what) const
{
    refuseHeldWrite(stmt);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    if (what)
        fail(QString::fromUtf8(what));
    const_cast<Database *>(this)->failStatement(sqliteMessage(m_db),
                                                sqlite3_extended_errcode(m_db));
}

Database::ChangeMark Database::changeMark() const
{
    Statement version(*this, QStringLiteral("PRAGMA data_version"));
    return {m_deletes, version.step() ? version.int64(0) : -1};
}

// SQLite's "database is locked" does not say which file, nor that the lock is another
// program's, still held after the busy timeout.
void Database::refuseIfBusy(int code) const
{
    if ((code & 0xff) == SQLITE_BUSY)
        throw DbError(QStringLiteral("The database file \"%1\" is in use: another program is "
                                     "using it and has not finished. Please try again when it "
                                     "has finished.")
                          .arg(m_path),
                      code);
}

// A file that was verified at open and now lacks a table, or reads as damaged, was changed or
// written over by another program meanwhile: the database's own words say neither.
void Database::refuseIfOverwritten(const QString &message, int code) const
{
    const int primary = code & 0xff;
    if (primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB && primary != SQLITE_SCHEMA &&
        !message.contains(QLatin1String("no such table")))
        return;
    throw DbError(QStringLiteral("The database file \"%1\" cannot be used: another program "
                                 "changed or overwrote it (%2). Please close the program and "
                                 "check the file.")
                      .arg(m_path, sqliteMessage(m_db)),
                  code);
}

void Database::fail(const QString &what) const
{
    // Found through a read as often as a write, a file taken away still has its rows kept.
    const_cast<Database *>(this)->failStatement(
        QStringLiteral("%1: %2").arg(what, sqliteMessage(m_db)), sqlite3_extended_errcode(m_db));
}

void Database::exec(const char *sql)
{
    for (const char *rest = sql; rest && *rest;) {
        sqlite3_stmt *prepared = nullptr;
        if (sqlite3_prepare_v2(m_db, rest, -1, &prepared, &rest) != SQLITE_OK)
            failStatement(sqliteMessage(m_db), sqlite3_extended_errcode(m_db));
        if (!prepared)
            continue; // blanks or a comment
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> stmt(prepared,
                                                                          sqlite3_finalize);
        while (step(stmt.get(), nullptr)) {
        }
    }
}

void Database::failStatement(const QString &message, int code)
{
    if (code == SQLITE_CONSTRAINT_COMMITHOOK && !m_refusedAtCommit.isEmpty())
        throw DbError(std::exchange(m_refusedAtCommit, QString()), code);
    if (leavesConnectionBroken(code))
        m_broken = true;
    refuseIfBusy(code);
    if (m_verified) {
        refuseIfTakenAway(code);
        refuseIfOverwritten(message, code);
    }
    throw DbError(message + QLatin1Char('.'), code);
}

void Database::execKept(const char *sql)
{
    // The key points at the literal, which outlives the connection's cache.
    const QByteArray key = QByteArray::fromRawData(sql, qsizetype(qstrlen(sql)));
    sqlite3_stmt *stmt = m_statements.take(key);
    if (!stmt &&
        sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        const QString msg = sqliteMessage(m_db);
        const int code = sqlite3_extended_errcode(m_db);
        sqlite3_finalize(stmt);
        failStatement(msg, code);
    }
    try {
        step(stmt, nullptr);
    } catch (const DbError &) {
        sqlite3_finalize(stmt);
        throw;
    }
    m_statements.give(key, stmt);
}

qint64 Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int Database::changes() const
{
    return sqlite3_changes(m_db);
}
