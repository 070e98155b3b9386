#include "HelperProcess.h"
#include "TestSupport.h"

#include "data/Backup.h"
#include "data/DatabaseLock.h"

#include <QtTest>

#include <sqlite3.h>

// The database file as other processes see it while this program has it open: another program
// reading the file, or a second copy of this one.
class tst_sharedfile : public QObject
{
    Q_OBJECT
private slots:
    void savedRowsOutliveAnotherReader_data();
    void savedRowsOutliveAnotherReader();
    void oneLockHolderAtATime();
    void unavailableLockIsExplained();
};

namespace {

// Helpers run in a process of their own:
//   wards PATH  opens the file with SQLite, prints the ward identifiers and closes it, as the
//               sqlite3 shell or another program would.
//   lock PATH   takes the program's lock on the file, prints its state and waits to be killed.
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

void tst_sharedfile::oneLockHolderAtATime()
{
    TempDatabase db;
    QProcess holder;
    startHelper(holder, {QStringLiteral("lock"), db.path()});
    QCOMPARE(helperLine(holder).toInt(), int(DatabaseLock::State::Held));
    {
        DatabaseLock second(db.path());
        QCOMPARE(second.state(), DatabaseLock::State::HeldByAnother);
        QCOMPARE(second.lockPath(), db.path() + ".lock");
    }
    // The lock is not on the database: this process's connection goes on reading and writing.
    addWard(db, QStringLiteral("WRD0001"));
    QCOMPARE(db.scalar("SELECT count(*) FROM Wards_Maintenance").toInt(), 1);

    holder.kill(); // a copy that is killed leaves nothing behind that blocks the next
    QVERIFY(holder.waitForFinished(30000));
    DatabaseLock next(db.path());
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
    QCOMPARE(lock.error(), QString("No such file or directory"));
    QVERIFY(!QFile::exists(lock.lockPath()));
}

HELPER_TEST_MAIN(tst_sharedfile, helper)
#include "tst_sharedfile.moc"
