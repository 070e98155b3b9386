#include "TestSupport.h"
#include "data/Backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// What a user opening the backup would find, read without changing the file.
struct CopyState
{
    bool opened = false;
    QString integrity, journal;
    int departments = -1, highestDepartment = -1, accounts = -1;
};

CopyState inspect(const QString &path)
{
    CopyState s;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return s;
    }
    auto text = [db](const char *sql) {
        sqlite3_stmt *st = nullptr;
        QString out;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    };
    s.integrity = text("PRAGMA integrity_check");
    s.opened = !s.integrity.isEmpty();
    s.journal = text("PRAGMA journal_mode");
    s.departments = text("SELECT COUNT(*) FROM Departments_Maintenance").toInt();
    s.highestDepartment = text("SELECT COALESCE(MAX(CAST(substr(DepartmentID, 4) AS INTEGER)), 0) "
                               "FROM Departments_Maintenance")
                              .toInt();
    s.accounts = text("SELECT COUNT(*) FROM UserAccount WHERE Username = 'admin'").toInt();
    sqlite3_close(db);
    return s;
}

void addDepartment(Database &db, int n)
{
    Statement st(
        db, QStringLiteral("INSERT INTO Departments_Maintenance (DepartmentID, DepartmentName, "
                           "RoomRate, AdditionalNotes) VALUES (?, ?, ?, '-')"));
    st.bind(1, QStringLiteral("DEP%1").arg(n, 4, 10, QLatin1Char('0')));
    st.bind(2, QStringLiteral("Ward block %1").arg(n));
    st.bind(3, n * 100);
    st.run();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A connection of its own saving a department every few milliseconds until it is stopped. An
// error it meets ends it and is kept for the test to report: a failure, never a crash.
class Writer
{
public:
    explicit Writer(const QString &path) : m_thread([this, path] { run(path); }) {}
    ~Writer()
    {
        m_stop = true;
        m_thread.join();
    }
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;
    int committed() const { return m_committed; }
    bool failed() const { return m_failed; }
    QString error() const
    {
        const std::lock_guard guard(m_mutex);
        return m_error;
    }

private:
    void run(const QString &path)
    {
        try {
            Database own(path);
            for (int n = 1; !m_stop && n < 9999; ++n) {
                addDepartment(own, n);
                m_committed = n;
                // Saves come apart, as a clerk's do: a writer that never paused would keep every
                // reader out of a file kept with a rollback journal.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        } catch (const std::exception &e) {
            const std::lock_guard guard(m_mutex);
            m_error = QString::fromStdString(e.what());
            m_failed = true;
        }
    }

    std::atomic<int> m_committed{0};
    std::atomic<bool> m_stop{false}, m_failed{false};
    mutable std::mutex m_mutex;
    QString m_error;
    std::thread m_thread; // last: started once the rest is made
};

// The renames and syncs this process asks the system for while a recording runs, in order, each
// with the canonical path it acts on. The functions below stand in for the C library's in the
// whole program (the data layer and SQLite included) and hand every call on to them.
std::mutex stepsMutex;
bool recordingSteps = false;
QStringList fileSteps;

void startRecordingSteps()
{
    const std::lock_guard guard(stepsMutex);
    fileSteps.clear();
    recordingSteps = true;
}

QStringList recordedSteps()
{
    const std::lock_guard guard(stepsMutex);
    recordingSteps = false;
    return fileSteps;
}

bool recording()
{
    const std::lock_guard guard(stepsMutex);
    return recordingSteps;
}

void noteStep(const char *step, const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const std::lock_guard guard(stepsMutex);
    if (recordingSteps)
        fileSteps << QLatin1StringView(step) + QLatin1Char(' ') + canonical;
}

// A sync's result, noted with the path of what it synced when it succeeded.
int notedSync(int rc, int fd)
{
    if (rc == 0 && recording())
        noteStep("sync", QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd)));
    return rc;
}

template <class Call> Call systemCall(const char *name)
{
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    static const auto next = systemCall<int (*)(int)>("fsync");
    return notedSync(next(fd), fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto next = systemCall<int (*)(int)>("fdatasync");
    return notedSync(next(fd), fd);
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    static const auto next = systemCall<int (*)(const char *, const char *)>("rename");
    const int rc = next(from, to);
    if (rc == 0 && recording())
        noteStep("rename", QFile::decodeName(to));
    return rc;
}

class tst_Backup : public QObject
{
    Q_OBJECT
private slots:
    void toNewFolder();
    void newNameSyncedBeforeItIsTold();
    void overOldBackup();
    void refused_data();
    void refused();
    void sweepsStaleCopies();
    void whileRowsAreWritten();
    void leavesOutUncommittedRows();
};

void tst_Backup::toNewFolder()
{
    TempDatabase db;
    addDepartment(*dbConnection, 1);
    const QString folder = db.dir() + "/backups";
    QVERIFY(QDir().mkpath(folder));
    QString why;
    QVERIFY2(backupDatabase(db.path(), folder + "/monday.mdb", &why), qPrintable(why));

    const CopyState copy = inspect(folder + "/monday.mdb");
    QCOMPARE(copy.integrity, QString("ok"));
    QCOMPARE(copy.journal, QString("delete")); // one self-contained file
    QCOMPARE(copy.departments, 1);
    QCOMPARE(copy.accounts, 1);
    QCOMPARE(entries(folder), QStringList{"monday.mdb"}); // no temporary file left behind
}

// A power cut just after "backup made" keeps the copy: its folder is synced after the rename
// and before the backup is told made, as the system is asked for them.
void tst_Backup::newNameSyncedBeforeItIsTold()
{
    TempDatabase db;
    addDepartment(*dbConnection, 1);
    const QString folder = db.dir() + "/backups";
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + "/monday.mdb";
    startRecordingSteps();
    const bool made = backupDatabase(db.path(), target);
    const QStringList steps = recordedSteps();
    QVERIFY(made);
    const qsizetype renamed = steps.lastIndexOf("rename " + QFileInfo(target).canonicalFilePath());
    QVERIFY2(renamed >= 0, qPrintable(steps.join('\n')));
    QVERIFY2(steps.indexOf("sync " + QFileInfo(folder).canonicalFilePath(), renamed) > renamed,
             qPrintable(steps.join('\n')));
}

void tst_Backup::overOldBackup()
{
    TempDatabase db;
    const QString target = db.dir() + "/old.mdb";
    QVERIFY(backupDatabase(db.path(), target));
    addDepartment(*dbConnection, 1);
    addDepartment(*dbConnection, 2);
    QVERIFY(backupDatabase(db.path(), target));
    QCOMPARE(inspect(target).departments, 2);

    // A file that is not a database at all is replaced the same way.
    QFile junk(target);
    QVERIFY(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write("not a database");
    junk.close();
    QVERIFY(backupDatabase(db.path(), target));
    QCOMPARE(inspect(target).integrity, QString("ok"));
    QCOMPARE(entries(db.dir()).filter(".kvr-backup"), QStringList());
}

void tst_Backup::refused_data()
{
    QTest::addColumn<QString>("target"); // relative to the database's folder
    QTest::addColumn<QString>("link");   // made before the backup: "symlink" or "hardlink"
    QTest::newRow("missing folder") << "no/such/folder/copy.mdb"
                                    << "";
    QTest::newRow("live database") << "kvr.mdb"
                                   << "";
    QTest::newRow("live database, dotted path") << "./sub/../kvr.mdb"
                                                << "";
    QTest::newRow("live database through a link") << "alias.mdb"
                                                  << "symlink";
    QTest::newRow("live database through a hard link") << "same.mdb"
                                                       << "hardlink";
    QTest::newRow("a folder") << "sub"
                              << "";
    QTest::newRow("live write-ahead log") << "kvr.mdb-wal"
                                          << "";
    QTest::newRow("live shared memory") << "kvr.mdb-shm"
                                        << "";
    QTest::newRow("the lock file an earlier version kept") << "kvr.mdb.lock"
                                                           << "";
    QTest::newRow("live rollback journal, not there now") << "sub/../kvr.mdb-journal"
                                                          << "";
}

void tst_Backup::refused()
{
    QFETCH(QString, target);
    QFETCH(QString, link);
    TempDatabase db;
    addDepartment(*dbConnection, 1);
    QVERIFY(QDir(db.dir()).mkdir("sub"));
    const QString full = db.dir() + "/" + target;
    if (link == "symlink")
        QVERIFY(QFile::link(db.path(), full));
    if (link == "hardlink")
        QCOMPARE(
            ::link(QFile::encodeName(db.path()).constData(), QFile::encodeName(full).constData()),
            0);
    const QStringList before = entries(db.dir());

    QVERIFY(!backupDatabase(db.path(), full));
    QCOMPARE(entries(db.dir()), before);
    QVERIFY(!QDir(db.dir() + "/no").exists());
    // The live database is untouched and still works.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 1);
    addDepartment(*dbConnection, 2);
    QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QString("ok"));
}

void tst_Backup::sweepsStaleCopies()
{
    TempDatabase db;
    QTemporaryDir target;
    const auto make = [&target](const QString &name) {
        QFile f(target.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write("half a copy");
    };
    // Left by a killed backup: its temporary file, a companion, and a companion alone.
    for (const char *name : {".kvr-backup-AbC123", ".kvr-backup-AbC123-journal",
                             ".kvr-backup-Zz9999-wal", "mine.kvr-backup-keep"})
        make(name);
    // Still held by a backup that runs.
    make(".kvr-backup-RunNin");
    const int held =
        ::open(QFile::encodeName(target.filePath(".kvr-backup-RunNin")).constData(), O_RDONLY);
    QCOMPARE(::flock(held, LOCK_EX), 0);

    QVERIFY(backupDatabase(db.path(), target.filePath("copy.mdb")));
    ::close(held);
    QCOMPARE(entries(target.path()),
             (QStringList{".kvr-backup-RunNin", "copy.mdb", "mine.kvr-backup-keep"}));
}

void tst_Backup::whileRowsAreWritten()
{
    TempDatabase db;
    Writer writer(db.path());
    QTRY_VERIFY_WITH_TIMEOUT(writer.committed() >= 20 || writer.failed(), 60000);
    QVERIFY2(!writer.failed(), qPrintable(writer.error()));

    int previous = 0;
    for (int i = 0; i < 8; ++i) {
        const int before = writer.committed();
        const QString target = QStringLiteral("%1/during-%2.mdb").arg(db.dir()).arg(i);
        QString why;
        QVERIFY2(backupDatabase(db.path(), target, &why), qPrintable(why));
        const CopyState copy = inspect(target);
        QCOMPARE(copy.integrity, QString("ok"));
        // Every row committed before the backup began is there, with no gap after it.
        QVERIFY2(copy.departments >= before,
                 qPrintable(QString("%1 < %2").arg(copy.departments).arg(before)));
        QCOMPARE(copy.highestDepartment, copy.departments);
        QVERIFY(copy.departments >= previous);
        previous = copy.departments;
    }
    QVERIFY2(!writer.failed(), qPrintable(writer.error()));
}

void tst_Backup::leavesOutUncommittedRows()
{
    TempDatabase db;
    addDepartment(*dbConnection, 1);
    {
        Transaction open(*dbConnection);
        addDepartment(*dbConnection, 2);
        QVERIFY(backupDatabase(db.path(), db.dir() + "/mid.mdb"));
    } // rolled back
    QCOMPARE(inspect(db.dir() + "/mid.mdb").departments, 1);
}

QTEST_GUILESS_MAIN(tst_Backup)
#include "tst_backup.moc"
