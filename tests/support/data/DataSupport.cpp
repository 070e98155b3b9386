/*
 * Builds the databases and file states the data layer's tests start from. One template database,
 * made once per test program by createDatabase, is copied for each TempDatabase and for
 * freshDatabaseIn; TempDatabase makes its copy the program's database and opens the current
 * connection, and reads back through connections of its own. Other helpers bring a closed file
 * into states a crash or another program leaves behind, working through raw SQLite connections on
 * the default file layer. The lock helpers parse /proc/locks, LockHeldUntilWaitedFor swaps the
 * sleep of the layer named by rollbackVfs(), and HashingWatch probes the file from a second
 * connection at each password hash.
 */
#include "DataSupport.h"

#include "data/DatabaseCreation.h"
#include "data/Passwords.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// The creation code runs once per test program; each test gets a copy of its result, which
// spares a password hash per test.
QString templateDatabase()
{
    // Static, so the folder and the template in it last until the program ends; the initializer
    // below runs only on the first call.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("template.mdb"));
        createDatabase(p, QStringLiteral("admin"), QStringLiteral("secret"));
        return p;
    }();
    return path;
}
} // namespace

TempDatabase::TempDatabase()
{
    // m_dir is a member made before this body runs, so each object has a folder of its own,
    // removed when the object is destroyed.
    m_path = m_dir.filePath(QStringLiteral("kvr.mdb"));
    if (!QFile::copy(templateDatabase(), m_path))
        throw DbError(QStringLiteral("could not copy the test database"));
    setDatabasePath(m_path);
    openConnection();
}

TempDatabase::~TempDatabase()
{
    // The connection is closed here, in the destructor's body, so it is gone before the m_dir
    // member and the file in it are removed.
    dbConnection.reset();
    setDatabasePath({});
}

// Names and values come from the same map in the same key order, so the i-th quoted name matches
// placeholder i. Example: {"A": 1, "B": "x"} on table T gives INSERT INTO "T" ("A","B") VALUES
// (?,?), with 1 bound at 1 and "x" at 2.
qint64 TempDatabase::insert(const QString &table, const QVariantMap &values)
{
    QStringList names, marks;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    Statement st(*currentConnection(), QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                           .arg(table, names.join(','), marks.join(',')));
    int i = 1;
    for (const QVariant &v : values)
        st.bind(i++, v);
    st.run();
    // The rowid of the row just run, read from the same current connection that ran the insert.
    return currentConnection()->lastInsertRowId();
}

void TempDatabase::inOneCommit(const std::function<void()> &inserts)
{
    // commit is reached only when inserts returns normally; an exception from it skips the commit.
    Transaction fill(*currentConnection());
    inserts();
    fill.commit();
}

QList<QVariantList> TempDatabase::rows(const QString &sql, const QVariantList &params)
{
    Database db(m_path); // a connection of its own sees what the program committed
    Statement st(db, sql);
    // SQLite parameters count from 1, so params[0] binds to ?1.
    for (int i = 0; i < params.size(); ++i)
        st.bind(i + 1, params[i]);
    QList<QVariantList> out;
    while (st.step()) {
        QVariantList row;
        for (int c = 0; c < st.columnCount(); ++c)
            row << st.value(c);
        out << row;
    }
    return out;
}

QVariant TempDatabase::scalar(const QString &sql, const QVariantList &params)
{
    const auto r = rows(sql, params);
    // A null QVariant when the query gives no row, or a row with no column.
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

QString freshDatabaseIn(const QTemporaryDir &dir)
{
    // The same file name TempDatabase uses, inside the caller's folder, which outlives the call.
    const QString path = dir.filePath(QStringLiteral("kvr.mdb"));
    if (!QFile::copy(templateDatabase(), path))
        throw DbError(QStringLiteral("could not copy the test database"));
    return path;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void putIndexAtOdds(const QString &path)
{
    {
        // Each connection lives in its own block, so it is closed and its commit is in the file
        // before fileBytes reads it.
        Database db(path);
        Transaction t(db);
        Statement add(db, QStringLiteral("INSERT INTO Departments_Maintenance (DepartmentID, "
                                         "DepartmentName, RoomRate, AdditionalNotes) "
                                         "VALUES (?1, ?2, 100, '-')"));
        // IDs are zero-padded to four digits: i = 5 gives "DEP0005" and "Ward 5", i = 400 gives
        // "DEP0400".
        for (int i = 1; i <= 400; ++i) {
            // The one statement is reused for all 400 rows, so it is reset before each new bind.
            add.reset();
            add.bindText(1, QStringLiteral("DEP%1").arg(i, 4, 10, QLatin1Char('0')));
            add.bindText(2, QStringLiteral("Ward %1").arg(i));
            add.run();
        }
        t.commit();
    }
    const QByteArray before = fileBytes(path);
    {
        Database db(path);
        Transaction t(db);
        // Of the same length, so no page of the index splits: only the entries move.
        Statement(db, QStringLiteral("UPDATE Departments_Maintenance SET DepartmentID = 'DEX0005' "
                                     "WHERE DepartmentID = 'DEP0005'"))
            .run();
        t.commit();
    }
    QByteArray after = fileBytes(path);
    // In the SQLite file header, bytes 16 and 17 hold the page size big-endian, and the value 1
    // stands for 65536. Example: 0x10 0x00 gives 4096.
    const int pageSize = (uchar(before[16]) << 8 | uchar(before[17])) == 1
                             ? 65536
                             : uchar(before[16]) << 8 | uchar(before[17]);
    // A b-tree page begins with its type byte: 0x02 is an interior index page and 0x0A a leaf
    // index page.
    const auto isIndexPage = [](const QByteArray &file, qsizetype at) {
        return file[at] == '\x02' || file[at] == '\x0a';
    };
    // The loop starts at the second page, since the first begins with the 100-byte file header,
    // not a page type. Only pages that are index pages both before and after and that differ are
    // copied back; table pages keep the new key.
    for (qsizetype at = pageSize; at + pageSize <= std::min(before.size(), after.size());
         at += pageSize)
        if (isIndexPage(before, at) && isIndexPage(after, at) &&
            before.mid(at, pageSize) != after.mid(at, pageSize))
            after.replace(at, pageSize, before.mid(at, pageSize));
    // WriteOnly truncates the file, and the whole patched image is written back.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(after) != after.size())
        throw DbError(QStringLiteral("could not write the test database"));
}

namespace {
// Another program's connection: SQLite's own file layer, none of the program's.
sqlite3 *otherProgram(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        // sqlite3_open_v2 can hand back a connection even when it fails, so it is closed before
        // throwing.
        sqlite3_close(db);
        throw DbError(QStringLiteral("could not open the test database"));
    }
    return db;
}

void run(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
}
} // namespace

QByteArray leaveUnfinishedWrite(const QString &path)
{
    const QByteArray saved = fileBytes(path);
    // The write is done at a second name, so the copies of the file and its journal taken
    // mid-write can be put at the original path.
    const QString writing = path + QStringLiteral(".writing");
    if (!QFile::rename(path, writing))
        throw DbError(QStringLiteral("could not move the test database"));
    sqlite3 *db = otherProgram(writing);
    // A cache too small for the write: its pages go into the file before the commit, the
    // journal synced first.
    run(db, "PRAGMA cache_size=1");
    // No COMMIT follows: the transaction is left open while the copies are taken.
    run(db, "BEGIN");
    // 200 rows, WardID UNF1 to UNF200, each note 1,000 hex characters from 500 random bytes, so
    // the write is far larger than a one-page cache.
    run(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
            "INSERT INTO Wards_Maintenance (WardID, AdditionalNotes) "
            "SELECT 'UNF' || i, hex(randomblob(500)) FROM n");
    // The file and its journal as they are at that moment, as a crash would leave them.
    const bool copied =
        QFile::copy(writing, path) &&
        QFile::copy(writing + QStringLiteral("-journal"), path + QStringLiteral("-journal"));
    // Closing without a commit rolls the file at the second name back; it and its journal are then
    // removed, leaving only the copies.
    sqlite3_close(db);
    QFile::remove(writing);
    QFile::remove(writing + QStringLiteral("-journal"));
    // If the copied file still equals the saved bytes, none of the write's pages had reached the
    // file, so the state sought was not made.
    if (!copied || fileBytes(path) == saved)
        throw DbError(QStringLiteral("could not leave an unfinished write"));
    return saved;
}

void leaveInLogMode(const QString &path, const QString &email)
{
    sqlite3 *db = otherProgram(path);
    run(db, "PRAGMA journal_mode=WAL");
    sqlite3_stmt *st = nullptr;
    const QByteArray value = email.toUtf8();
    // The && chain skips each later call once one fails; sqlite3_finalize is harmless on a null
    // statement. SQLITE_STATIC is enough because value lives until after finalize.
    const bool written = sqlite3_prepare_v2(db, "UPDATE UserAccount SET EMail = ?1", -1, &st,
                                            nullptr) == SQLITE_OK &&
                         sqlite3_bind_text(st, 1, value.constData(), int(value.size()),
                                           SQLITE_STATIC) == SQLITE_OK &&
                         sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    // Killed, it would not have written its log into the file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    // The -wal file must still be beside the database, since closing with checkpoints off leaves
    // it there.
    if (!written || !QFile::exists(path + QStringLiteral("-wal")))
        throw DbError(QStringLiteral("could not leave a log"));
}

QStringList rowIds(const Recordset &rs)
{
    QStringList ids;
    // Column 0 of each row, by row position from 0 to recordCount() - 1.
    for (int p = 0; p < rs.recordCount(); ++p)
        ids << rs.textAt(p, 0);
    return ids;
}

namespace {
QByteArray readLocks()
{
    const int fd = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
    // Where /proc/locks cannot be opened, no locks are listed.
    if (fd < 0)
        return {};
    QByteArray list;
    char page[65536];
    ssize_t got;
    // Reads in 64 KiB chunks until read returns 0 at the end, or less than 0 on an error.
    while ((got = ::read(fd, page, sizeof page)) > 0)
        list.append(page, qsizetype(got));
    ::close(fd);
    return list;
}

QStringList locksIn(const QByteArray &list, const QString &inode, qint64 pid)
{
    // "1: POSIX  ADVISORY  READ 4242 08:01:1234 128 128"; a waiting request has "->" after "1:".
    QStringList held;
    for (const QByteArray &line : list.split('\n')) {
        // After simplified(), the example line splits into 8 fields: "1:", "POSIX", "ADVISORY",
        // "READ", "4242", "08:01:1234", "128", "128". A waiting line has a ninth field, so the
        // size test drops it.
        const QStringList f = QString::fromLatin1(line).simplified().split(QLatin1Char(' '));
        // The inode is matched with its leading colon, so ":1234" matches "08:01:1234" but not
        // "08:01:11234". The example keeps "POSIX READ 128 128".
        if (f.size() == 8 && f[4].toLongLong() == pid && f[5].endsWith(inode))
            held << QStringList{f[1], f[3], f[6], f[7]}.join(QLatin1Char(' '));
    }
    return held;
}
} // namespace

// Order follows before; each entry of before is looked up in now by exact text.
QStringList locksLost(const QStringList &before, const QStringList &now)
{
    QStringList lost;
    for (const QString &lock : before)
        if (!now.contains(lock))
            lost << lock;
    return lost;
}

QStringList locksHeldOn(const QString &file, qint64 pid)
{
    struct stat st;
    // A file that cannot be stat'ed gives an empty list.
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return {};
    const QString inode = QStringLiteral(":%1").arg(quint64(st.st_ino));
    // The system lists the locks a page at a time while other programs lock and unlock, so one
    // reading can show a lock twice or not at all: the locks are read until two readings agree.
    QStringList held = locksIn(readLocks(), inode, pid);
    // At most 21 readings in all; if no two in a row agree, the last reading is returned.
    for (int tries = 0; tries < 20; ++tries) {
        QStringList again = locksIn(readLocks(), inode, pid);
        if (again == held)
            break;
        held = std::move(again);
    }
    return held;
}

namespace {
// pause is static and gets no object, so it finds the living one here; a second object made
// meanwhile would replace the first.
std::atomic<LockHeldUntilWaitedFor *> lockWaitedFor{nullptr};
}

LockHeldUntilWaitedFor::LockHeldUntilWaitedFor(const QString &file, std::function<void()> meanwhile)
    : m_meanwhile(std::move(meanwhile))
{
    // The second connection is opened on SQLite's default file layer, so its lock is taken without
    // the swapped sleep below.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_other, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK ||
        sqlite3_exec(m_other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(QStringLiteral("could not hold the file from a second connection"));
    sqlite3_vfs *layer = sqlite3_vfs_find(rollbackVfs());
    m_layerSleep = layer->xSleep;
    // The object is published before the sleep is swapped, so the first call to pause finds it.
    lockWaitedFor = this;
    layer->xSleep = &LockHeldUntilWaitedFor::pause;
}

LockHeldUntilWaitedFor::~LockHeldUntilWaitedFor()
{
    // The layer's own sleep is put back before the pointer is cleared.
    sqlite3_vfs_find(rollbackVfs())->xSleep = m_layerSleep;
    lockWaitedFor = nullptr;
    sqlite3_close(m_other); // a transaction still open ends with it
}

// Only the first call runs meanwhile and commits, which lets go of the exclusive lock. Every call
// still sleeps through the layer's own sleep, so the busy handler's timing is unchanged; with no
// object it returns 0 at once.
int LockHeldUntilWaitedFor::pause(sqlite3_vfs *layer, int microseconds)
{
    LockHeldUntilWaitedFor *held = lockWaitedFor.load();
    if (held && !held->m_waitedFor) {
        // Set before meanwhile runs, so a sleep through the same layer inside meanwhile goes
        // straight to the saved sleep.
        held->m_waitedFor = true;
        held->m_meanwhile();
        sqlite3_exec(held->m_other, "COMMIT", nullptr, nullptr, nullptr);
    }
    return held ? held->m_layerSleep(layer, microseconds) : 0;
}

HashingWatch::HashingWatch(const QString &file)
{
    if (sqlite3_open_v2(file.toUtf8().constData(), &m_other, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        throw DbError(QStringLiteral("could not open a second connection"));
    // Called at each hash. BEGIN IMMEDIATE asks for the write lock at once; a failure counts the
    // file as held, and on success the rollback lets the lock go again.
    watchPasswordHashing([this] {
        ++m_hashes;
        // No busy wait: the question is whether the file is held now.
        if (sqlite3_exec(m_other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            ++m_heldFile;
        else
            sqlite3_exec(m_other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
}

HashingWatch::~HashingWatch()
{
    // The callback is removed before m_other is closed, so no later hash runs it on a closed
    // connection.
    watchPasswordHashing({});
    sqlite3_close(m_other);
}
