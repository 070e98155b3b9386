#include "Database.h"

#include "Schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString sqliteMessage(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

sqlite3_file *openedFile(sqlite3 *db)
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return nullptr;
    return file;
}

// The log of another program or an old copy of one, beside a database file this program keeps
// with a rollback journal: it would replay older pages over the rows saved since, in whatever
// opens the file next. It is given a name that says why, never deleted: it may hold rows that
// nothing else holds.
void setAsideForeignLog(sqlite3 *db, const QString &path)
{
    const QString log = path + QStringLiteral("-wal");
    struct stat st;
    if (::lstat(QFile::encodeName(log).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    sqlite3_file *file = openedFile(db);
    unsigned char version[2] = {0, 0};
    // Bytes 18 and 19 of the header say 2 for a file in the log mode: its log is its own.
    if (!file || file->pMethods->xRead(file, version, 2, 18) != SQLITE_OK || version[0] != 1 ||
        version[1] != 1)
        return;
    setAside(log);
}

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

QString listed(const QStringList &names)
{
    return names.join(QStringLiteral(", "));
}

// A file is this program's database only when it holds every table with exactly the columns of
// the schema and the triggers that keep the identifier numbers; anything else is refused before
// a query can read a missing column in some other way.
void checkSchema(const Database &db, const QStringList &present)
{
    const QString name = db.path();
    const auto foreign = [&name](const QString &what) {
        return DbError(QStringLiteral("The database file \"%1\" is not a database of this program: "
                                      "%2.")
                           .arg(name, what));
    };
    QList<const TableDef *> tables;
    for (const TableDef &t : schemaTables())
        tables << &t;
    tables << &identifierNumbersTable();
    QStringList missing;
    for (const TableDef *t : std::as_const(tables))
        if (!present.contains(QLatin1StringView(t->name)))
            missing << QLatin1StringView(t->name);
    if (!missing.isEmpty())
        throw foreign(QStringLiteral("the table%1 %2 %3 missing")
                          .arg(missing.size() > 1 ? "s" : "", listed(missing),
                               missing.size() > 1 ? "are" : "is"));

    Statement columns(db, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    for (const TableDef *t : std::as_const(tables)) {
        columns.reset();
        columns.bindText(1, QString::fromLatin1(t->name));
        QStringList stored;
        while (columns.step())
            stored << columns.text(0);
        QStringList lacking;
        for (const ColumnDef &c : t->columns)
            if (!stored.contains(QLatin1StringView(c.name), Qt::CaseInsensitive))
                lacking << QLatin1StringView(c.name);
        QStringList unknown;
        for (const QString &c : std::as_const(stored))
            if (t->columnIndex(c) < 0)
                unknown << c;
        if (!lacking.isEmpty())
            throw foreign(QStringLiteral("the table %1 lacks the column%2 %3")
                              .arg(QLatin1StringView(t->name), lacking.size() > 1 ? "s" : "",
                                   listed(lacking)));
        if (!unknown.isEmpty())
            throw foreign(QStringLiteral("the table %1 has the column%2 %3, which this program "
                                         "does not know")
                              .arg(QLatin1StringView(t->name), unknown.size() > 1 ? "s" : "",
                                   listed(unknown)));
    }

    Statement triggers(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"));
    QStringList presentTriggers;
    while (triggers.step())
        presentTriggers << triggers.text(0);
    QStringList lackingTriggers;
    for (const TableDef &t : schemaTables())
        if (t.prefix)
            for (const bool onUpdate : {false, true})
                if (!presentTriggers.contains(identifierTriggerName(t, onUpdate)))
                    lackingTriggers << identifierTriggerName(t, onUpdate);
    if (!lackingTriggers.isEmpty())
        throw foreign(QStringLiteral("the trigger%1 %2 %3 missing")
                          .arg(lackingTriggers.size() > 1 ? "s" : "", listed(lackingTriggers),
                               lackingTriggers.size() > 1 ? "are" : "is"));
}

// The file's identity, so a file replaced at the same path is not taken for the one opened.
std::pair<quint64, quint64> fileIdentity(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return {quint64(st.st_dev), quint64(st.st_ino)};
#else
    Q_UNUSED(path);
#endif
    return {0, 0};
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

DbError damagedFile(const QString &name, const QString &why)
{
    return DbError(QStringLiteral("The database file \"%1\" is damaged (%2). The program does not "
                                  "write into it: please restore it from a backup.")
                       .arg(name, why),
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
                throw damagedFile(name, sqliteMessage(m_db));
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
            const bool logMode = current.step() && current.text(0) == QLatin1String("wal");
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
        std::tie(m_device, m_inode) = fileIdentity(path);
        m_watchFiles = mode == Mode::OpenExisting;
        m_verified = mode == Mode::OpenExisting;
    } catch (const DbError &e) {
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

QString Database::checkFiles()
{
    if (!m_lost.isEmpty() || !m_watchFiles)
        return m_lost;
    const auto [device, inode] = fileIdentity(m_path);
    if (device == m_device && inode == m_inode) {
        setAsideForeignLog(m_db, m_path);
        return {};
    }
    m_lost = QStringLiteral("it was removed or replaced by another program while this one had the "
                            "database open");
    m_broken = true;
    keepRows(device != 0 || inode != 0);
    return m_lost;
}

// The file the connection opened lost its name, but the connection still reads it through its
// own descriptor, and every row it committed is in it: a copy beside the path keeps them for an
// administrator to bring over by hand. Copied byte for byte under a reader's lock, not through
// SQLite, which would take a rollback journal under the path, the new file's, for its own.
void Database::keepRows(bool replaced)
{
    sqlite3_file *file = openedFile(m_db);
    const auto failed = [this](const QString &why) {
        m_keepError = why;
        return;
    };
    if (!file)
        return failed(QStringLiteral("the file cannot be read any more"));
    if (file->pMethods->xLock(file, SQLITE_LOCK_SHARED) != SQLITE_OK)
        return failed(QStringLiteral("another program is writing to it"));
    // Copied under a hidden name first, so that the name an administrator is told of never
    // stands for half a copy, whenever the program is stopped.
    const QFileInfo database(m_path);
    const QString name = database.fileName() +
                         (replaced ? QStringLiteral(".replaced-") : QStringLiteral(".removed-")) +
                         stamp();
    int fd = -1;
    const QString part = madeUnder(
        database.dir().filePath(QLatin1Char('.') + name + QStringLiteral(".part")),
        [&fd](const QByteArray &candidate) {
            // Readable by its owner only: it holds what the database held.
            fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                        S_IRUSR | S_IWUSR);
            return fd >= 0;
        });
    QString error = part.isEmpty() ? QString::fromLocal8Bit(std::strerror(errno)) : QString();
    sqlite3_int64 size = 0;
    if (fd >= 0 && file->pMethods->xFileSize(file, &size) == SQLITE_OK) {
        QByteArray block(1 << 16, '\0');
        for (sqlite3_int64 at = 0; at < size && error.isEmpty(); at += block.size()) {
            const int n = int(std::min<sqlite3_int64>(block.size(), size - at));
            if (file->pMethods->xRead(file, block.data(), n, at) != SQLITE_OK)
                error = QStringLiteral("the file cannot be read any more");
            else if (::write(fd, block.constData(), size_t(n)) != n)
                error = QString::fromLocal8Bit(std::strerror(errno));
        }
        if (error.isEmpty() && ::fsync(fd) != 0)
            error = QString::fromLocal8Bit(std::strerror(errno));
    }
    file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
    if (fd >= 0)
        ::close(fd);
    const QByteArray from = QFile::encodeName(part);
    const QString kept = error.isEmpty()
                             ? madeUnder(database.dir().filePath(name),
                                         [&from](const QByteArray &to) {
                                             return ::link(from.constData(), to.constData()) == 0;
                                         })
                             : QString();
    if (error.isEmpty() && kept.isEmpty())
        error = QString::fromLocal8Bit(std::strerror(errno));
    if (!part.isEmpty())
        ::unlink(from.constData());
    if (!error.isEmpty())
        return failed(error);
    // The new name itself must outlive a crash of the machine.
    const int folder = ::open(QFile::encodeName(database.absolutePath()).constData(),
                              O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    m_kept = kept;
}

void Database::refuseIfNotHeld()
{
    const QString why = checkFiles();
    if (why.isEmpty())
        return;
    const QString kept =
        !m_kept.isEmpty()
            ? QStringLiteral("The rows this program had saved in it are kept in \"%1\".")
                  .arg(m_kept)
            : QStringLiteral("The rows this program had saved in it could not be kept in a file "
                             "beside it: %1.")
                  .arg(m_keepError);
    throw DbError(QStringLiteral("The database file \"%1\" cannot be written: %2. Nothing was "
                                 "saved. %3 Please close the program and start it again.")
                      .arg(m_path, why, kept));
}

void Database::holdWrites(std::function<QString()> until)
{
    m_writesHeld = std::move(until);
    // A write made outside a Transaction is turned back at its commit all the same.
    const auto atCommit = [](void *self) {
        return static_cast<Database *>(self)->writesHeld().isEmpty() ? 0 : 1;
    };
    sqlite3_commit_hook(m_db, m_writesHeld ? +atCommit : nullptr, this);
}

QString Database::writesHeld() const
{
    return m_writesHeld ? m_writesHeld() : QString();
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

// A write the file layer refused because the file lost its name rolls back into the file it
// began in: its journal, hot if it was synced before the rename, is played back there by the
// next read, before the rows are kept and the write refused as any later one is.
void Database::refuseIfTakenAway(int code)
{
    if ((code & 0xff) != SQLITE_IOERR || !m_watchFiles ||
        fileIdentity(m_path) == std::pair{m_device, m_inode})
        return;
    sqlite3_exec(m_db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
    takeJournalAway(openedFile(m_db), m_path + QStringLiteral("-journal"));
    refuseIfNotHeld();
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

bool Database::isSound() const
{
    if (!m_db || m_broken)
        return false;
    const auto [device, inode] = fileIdentity(m_path);
    if (device != m_device || inode != m_inode)
        return false;
    return QFileInfo::exists(m_path);
}

void Database::fail(const QString &what) const
{
    // Found through a read as often as a write, a file taken away still has its rows kept.
    const_cast<Database *>(this)->failStatement(
        QStringLiteral("%1: %2").arg(what, sqliteMessage(m_db)), sqlite3_extended_errcode(m_db));
}

void Database::exec(const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : sqliteMessage(m_db);
        sqlite3_free(err);
        failStatement(msg, sqlite3_extended_errcode(m_db));
    }
}

void Database::failStatement(const QString &message, int code)
{
    if (code == SQLITE_CONSTRAINT_COMMITHOOK)
        if (const QString why = writesHeld(); !why.isEmpty())
            throw DbError(why, code);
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
    int rc = stmt ? SQLITE_OK
                  : sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        m_statements.give(key, stmt);
        return;
    }
    const QString msg = sqliteMessage(m_db);
    const int code = sqlite3_extended_errcode(m_db);
    sqlite3_finalize(stmt);
    failStatement(msg, code);
}

qint64 Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int Database::changes() const
{
    return sqlite3_changes(m_db);
}

sqlite3_stmt *StatementCache::take(const QByteArray &sql)
{
    const auto it = m_kept.constFind(sql);
    if (it == m_kept.cend())
        return nullptr;
    sqlite3_stmt *stmt = it->stmt;
    m_kept.erase(it);
    return stmt;
}

void StatementCache::give(const QByteArray &sql, sqlite3_stmt *stmt)
{
    if (!stmt)
        return;
    // Reset, it holds no read of the file and no value of its last run.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (m_kept.contains(sql)) { // another of the same text is kept already
        sqlite3_finalize(stmt);
        return;
    }
    if (m_kept.size() >= Capacity) {
        auto oldest = m_kept.begin();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        sqlite3_finalize(oldest->stmt);
        m_kept.erase(oldest);
    }
    m_kept.insert(sql, {stmt, ++m_clock});
}

void StatementCache::clear()
{
    for (const Kept &k : std::as_const(m_kept))
        sqlite3_finalize(k.stmt);
    m_kept.clear();
}

Statement::Statement(const Database &db, const QString &sql) : Statement(db, sql.toUtf8()) {}

Statement::Statement(const Database &db, const QByteArray &utf8Sql) : m_db(db), m_sql(utf8Sql)
{
    m_stmt = db.statements().take(m_sql);
    if (m_stmt)
        return;
    if (sqlite3_prepare_v3(db.handle(), m_sql.constData(), int(m_sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        db.fail(QStringLiteral("The database could not run a query"));
    }
}

Statement::~Statement()
{
    m_db.statements().give(m_sql, m_stmt);
}

// A value SQLite did not take (no such parameter, too big) would run the statement with the
// parameter's old value or none.
void Statement::bound(int rc) const
{
    if (rc != SQLITE_OK)
        m_db.fail(QStringLiteral("The database could not take a value of a query"));
}

void Statement::bindText(int index, QStringView text)
{
    // Most values are short and plain ASCII: those go as they are, without a converted copy.
    constexpr qsizetype Short = 64;
    if (text.size() <= Short &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        char ascii[Short];
        std::transform(text.begin(), text.end(), ascii, [](QChar c) { return char(c.unicode()); });
        bound(sqlite3_bind_text(m_stmt, index, ascii, int(text.size()), SQLITE_TRANSIENT));
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    bound(sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void Statement::bindNull(int index)
{
    bound(sqlite3_bind_null(m_stmt, index));
}

void Statement::bind(int index, const QVariant &value)
{
    if (value.isNull()) {
        bindNull(index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        bound(sqlite3_bind_int64(m_stmt, index, value.toLongLong()));
        break;
    case QMetaType::Double:
        bound(sqlite3_bind_double(m_stmt, index, value.toDouble()));
        break;
    default:
        bindText(index, value.toString());
    }
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_db.fail(QStringLiteral("The database refused the operation"));
}

void Statement::run()
{
    while (step()) {
    }
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

bool Statement::isNull(int col) const
{
    return sqlite3_column_type(m_stmt, col) == SQLITE_NULL;
}

QString Statement::text(int col) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col)) : QString();
}

qint64 Statement::int64(int col) const
{
    return sqlite3_column_int64(m_stmt, col);
}

double Statement::real(int col) const
{
    return sqlite3_column_double(m_stmt, col);
}

QVariant Statement::value(int col) const
{
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(int64(col));
    case SQLITE_FLOAT:
        return QVariant(real(col));
    default:
        return QVariant(text(col));
    }
}

QString Statement::columnName(int col) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, col));
}

ColumnKind Statement::columnKind(int col) const
{
    const char *table = sqlite3_column_table_name(m_stmt, col);
    const char *column = sqlite3_column_origin_name(m_stmt, col);
    const TableDef *def = table && column ? findTable(QLatin1StringView(table)) : nullptr;
    const int i = def ? def->columnIndex(QLatin1StringView(column)) : -1;
    return i < 0 ? ColumnKind::Text : def->columns[size_t(i)].kind;
}

// Every write leaves a salt of its own in the file's header, and its journal names the salt
// before and after: a copy of the file from before the write, put in its place, is not taken
// for the file the journal was written for, whatever its counts say.
void Database::renewSalt()
{
    quint32 salt = 0;
    sqlite3_randomness(int(sizeof salt), &salt);
    announceSalt(openedFile(m_db), salt);
    exec(("PRAGMA user_version=" + QByteArray::number(qint32(salt))).constData());
}

void Database::defer(std::unique_ptr<PendingChange> change)
{
    if (m_depth == 0) {
        change->prepare();
        change->apply();
        return;
    }
    m_pending.push_back(std::move(change));
}

Transaction::Transaction(Database &db, Writes writes)
    : m_db(db), m_level(db.m_depth), m_mark(db.m_pending.size())
{
    if (m_level == 0) {
        if (const QString why = m_db.writesHeld(); !why.isEmpty())
            throw DbError(why);
        m_db.refuseIfNotHeld();
        m_db.execKept("BEGIN IMMEDIATE");
        try {
            m_db.renewSalt();
        } catch (const DbError &) {
            sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        m_db.m_aborted = false;
    } else if (writes == Writes::Several) {
        m_db.execKept("SAVEPOINT nested");
        m_savepoint = true;
    }
    ++m_db.m_depth;
}

void Transaction::undoFrom(size_t mark) noexcept
{
    auto &pending = m_db.m_pending;
    for (size_t i = pending.size(); i > mark; --i)
        pending[i - 1]->undo();
    pending.erase(pending.begin() + qsizetype(mark), pending.end());
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    if (m_level == 0) {
        try {
            m_db.execKept("ROLLBACK");
        } catch (const DbError &) {
            // The failure itself may already have rolled the transaction back.
        }
    } else if (!m_savepoint || sqlite3_get_autocommit(m_db.handle())) {
        m_db.m_aborted = true; // nothing left to roll back to; the outer one cannot commit
    } else {
        try {
            m_db.execKept("ROLLBACK TO nested");
            m_db.execKept("RELEASE nested");
        } catch (const DbError &) {
            m_db.m_aborted = true;
        }
    }
    undoFrom(m_mark);
    --m_db.m_depth;
}

void Transaction::commit()
{
    if (m_level > 0) {
        if (m_savepoint)
            m_db.execKept("RELEASE nested");
        m_done = true;
        --m_db.m_depth;
        return;
    }
    if (m_db.m_aborted || sqlite3_get_autocommit(m_db.handle()))
        throw DbError(QStringLiteral("The changes could not be saved: the database abandoned "
                                     "them after an earlier failure."));
    for (auto &change : m_db.m_pending)
        change->prepare();
    m_db.execKept("COMMIT");
    m_done = true;
    m_db.m_depth = 0;
    auto pending = std::move(m_db.m_pending);
    m_db.m_pending.clear();
    for (auto &change : pending)
        change->apply();
}

ReadTransaction::ReadTransaction(const Database &db) : m_db(db)
{
    if (!sqlite3_get_autocommit(db.handle()))
        return; // the transaction open already holds the reads together
    Statement(db, QStringLiteral("BEGIN")).run();
    m_began = true;
}

ReadTransaction::~ReadTransaction()
{
    if (!m_began || sqlite3_get_autocommit(m_db.handle()))
        return;
    try {
        Statement(m_db, QStringLiteral("COMMIT")).run();
    } catch (const DbError &) {
        // Nothing was written: giving the read up is all that is left.
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}
