#include "DataSupport.h"
#include "HelperProcess.h"

#include "data/Backup.h"
#include "data/DatabaseLock.h"
#include "data/FileHold.h"

#include <QtTest>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

// The database file as other processes see it while this program has it open: another program
// reading the file, or a second copy of this one.
class tst_sharedfile : public QObject
{
    Q_OBJECT
private slots:
    void savedRowsOutliveAnotherReader_data();
    void savedRowsOutliveAnotherReader();
    void foreignCloseKeepsTheFileHeld_data();
    void foreignCloseKeepsTheFileHeld();
    void replacedSharedMemoryRefusesWrites();
    void oneLockHolderAtATime_data();
    void oneLockHolderAtATime();
    void unavailableLockIsExplained();
};

namespace {

// Helpers run in a process of their own:
//   wards PATH  opens the file with SQLite, prints the ward identifiers and closes it, as the
//               sqlite3 shell or another program would.
//   lock PATH   takes the program's lock on the file, prints its state and waits to be killed.
//   hold PATH   prints whether SQLite in another process would take the file for unused: "held"
//               or "free" for the -shm file's in-use byte, then for the database's shared range.
int helper(const QStringList &args)
{
    if (args.size() != 2)
        return 2;
    QTextStream out(stdout);
    if (args[0] == QLatin1String("wards")) {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(args[1]).constData(), &db, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            return 1;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT WardID FROM Wards_Maintenance ORDER BY WardID", -1, &st,
                           nullptr);
        QStringList ids;
        while (sqlite3_step(st) == SQLITE_ROW)
            ids << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        out << ids.join(QLatin1Char(' ')) << Qt::endl;
        return 0;
    }
    if (args[0] == QLatin1String("hold")) {
        const auto state = [](const QString &file, qint64 byte) {
            const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
            struct flock lock = {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = off_t(byte);
            lock.l_len = 1;
            const bool held = fd >= 0 && ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
            return held ? QStringLiteral("held") : QStringLiteral("free");
        };
        out << state(args[1] + "-shm", FileHold::sharedMemoryByte) << ' '
            << state(args[1], FileHold::databaseByte) << Qt::endl;
        return 0;
    }
    if (args[0] == QLatin1String("lock")) {
        DatabaseLock lock(args[1]);
        out << int(lock.state()) << Qt::endl;
        QTextStream(stdin).readLine(); // until killed
        return 0;
    }
    return 2;
}

void addWard(TempDatabase &db, const QString &id)
{
    Transaction t(*dbConnection);
    db.insert(QStringLiteral("Wards_Maintenance"), {{QStringLiteral("WardID"), id}});
    t.commit();
}

} // namespace

void tst_sharedfile::savedRowsOutliveAnotherReader_data()
{
    QTest::addColumn<QString>("opening");
    QTest::newRow("another connection") << "connection";
    QTest::newRow("a read-only connection") << "read-only";
    QTest::newRow("a backup") << "backup";
}

// The program opens further connections of its own (reports, a connection opened anew, the
// backup) while its main one is open. None of them may release the main one's locks: another
// process closing the file would then take it for the last user and remove the write-ahead log
// that rows saved afterwards go into.
void tst_sharedfile::savedRowsOutliveAnotherReader()
{
    QFETCH(QString, opening);
    TempDatabase db;
    addWard(db, QStringLiteral("WRD0001"));
    if (opening == QLatin1String("backup"))
        QVERIFY(backupDatabase(db.path(), db.dir() + QStringLiteral("/copy.mdb")));
    else
        Database(db.path(), opening == QLatin1String("read-only") ? Database::Mode::ReadOnly
                                                                  : Database::Mode::OpenExisting);
    QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}), QString("WRD0001"));

    addWard(db, QStringLiteral("WRD0002"));
    // What another process sees now is what the file holds if this one is killed.
    QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}), QString("WRD0001 WRD0002"));
    dbConnection.reset();
    QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}), QString("WRD0001 WRD0002"));
}

void tst_sharedfile::foreignCloseKeepsTheFileHeld_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("the -shm file") << "-shm";
    QTest::newRow("the -wal file") << "-wal";
    QTest::newRow("the database file") << "";
}

// Something in the program (a stock file dialog guessing a file's kind) reads one of the
// database's files and closes it, which drops every POSIX lock the process held on that file.
// Another program opening the database next must still find it in use: else it resets the shared
// memory this one has mapped, or removes the log its next rows go into.
void tst_sharedfile::foreignCloseKeepsTheFileHeld()
{
    QFETCH(QString, suffix);
    TempDatabase db;
    addWard(db, QStringLiteral("WRD0001"));
    {
        QFile file(db.path() + suffix);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.read(64).isEmpty());
    }
    QCOMPARE(runHelper({QStringLiteral("hold"), db.path()}), QString("held held"));
    QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}), QString("WRD0001"));
    addWard(db, QStringLiteral("WRD0002"));
    QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}), QString("WRD0001 WRD0002"));
    QVERIFY(QFile::exists(db.path() + "-wal"));
    dbConnection.reset();
    QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}), QString("WRD0001 WRD0002"));
    // The last connection of the program closed: the file alone holds every row, and another
    // program may take it as its own.
    QCOMPARE(runHelper({QStringLiteral("hold"), db.path()}), QString("free free"));
}

// The -shm file removed under the connection (by a program other than SQLite): this process and
// the next would each index the log on their own, so nothing more is written.
void tst_sharedfile::replacedSharedMemoryRefusesWrites()
{
    TempDatabase db;
    addWard(db, QStringLiteral("WRD0001"));
    QVERIFY(QFile::remove(db.path() + "-shm"));
    try {
        addWard(db, QStringLiteral("WRD0002"));
        QFAIL("the write was not refused");
    } catch (const DbError &e) {
        QCOMPARE(e.message(),
                 QStringLiteral("The database file \"%1\" cannot be written: its shared-memory "
                                "file \"%1-shm\" was removed or replaced by another program "
                                "while this one had the database open. Nothing was saved. Please "
                                "close the program and start it again.")
                     .arg(db.path()));
    }
    QVERIFY(!dbConnection->isSound());
    QCOMPARE(db.scalar("SELECT group_concat(WardID) FROM Wards_Maintenance").toString(),
             QString("WRD0001"));
}

void tst_sharedfile::oneLockHolderAtATime_data()
{
    QTest::addColumn<QString>("alias");
    QTest::newRow("the same path") << "";
    QTest::newRow("a symbolic link") << "symbolic";
    QTest::newRow("a hard link") << "hard";
    QTest::newRow("a linked folder") << "folder";
}

// The lock belongs to the file: a second copy reaching it by any path is refused, and deleting
// whatever lies beside the file changes nothing.
void tst_sharedfile::oneLockHolderAtATime()
{
    QFETCH(QString, alias);
    TempDatabase db;
    QTemporaryDir other;
    QString path = db.path();
    if (alias == QLatin1String("symbolic")) {
        path = other.filePath(QStringLiteral("kvr.mdb"));
        QVERIFY(QFile::link(db.path(), path));
    } else if (alias == QLatin1String("hard")) {
        path = db.dir() + QStringLiteral("/other.mdb");
        QCOMPARE(
            ::link(QFile::encodeName(db.path()).constData(), QFile::encodeName(path).constData()),
            0);
    } else if (alias == QLatin1String("folder")) {
        QVERIFY(QFile::link(db.dir(), other.filePath(QStringLiteral("folder"))));
        path = other.filePath(QStringLiteral("folder/kvr.mdb"));
    }
    QProcess holder;
    startHelper(holder, {QStringLiteral("lock"), db.path()});
    QCOMPARE(helperLine(holder).toInt(), int(DatabaseLock::State::Held));
    QFile::remove(db.path() + ".lock");
    {
        DatabaseLock second(path);
        QCOMPARE(second.state(), DatabaseLock::State::HeldByAnother);
    }
    // The lock is on bytes SQLite never uses: this process's connection goes on reading and
    // writing, and the refused lock's descriptor left its locks alone.
    addWard(db, QStringLiteral("WRD0001"));
    QCOMPARE(db.scalar("SELECT count(*) FROM Wards_Maintenance").toInt(), 1);
    QCOMPARE(runHelper({QStringLiteral("hold"), db.path()}), QString("held held"));

    holder.kill(); // a copy that is killed leaves nothing behind that blocks the next
    QVERIFY(holder.waitForFinished(30000));
    DatabaseLock next(path);
    QCOMPARE(next.state(), DatabaseLock::State::Held);
    QProcess after;
    startHelper(after, {QStringLiteral("lock"), db.path()});
    QCOMPARE(helperLine(after).toInt(), int(DatabaseLock::State::HeldByAnother));
    after.kill();
    after.waitForFinished(30000);
}

void tst_sharedfile::unavailableLockIsExplained()
{
    DatabaseLock lock(QStringLiteral("/nonexistent/folder/kvr.mdb"));
    QCOMPARE(lock.state(), DatabaseLock::State::Unavailable);
    QVERIFY(lock.missing());
    QCOMPARE(lock.error(), QString("No such file or directory"));
}

HELPER_TEST_MAIN(tst_sharedfile, helper)
#include "tst_sharedfile.moc"
