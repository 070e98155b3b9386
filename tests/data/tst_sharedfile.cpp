#include "DataSupport.h"
#include "HelperProcess.h"

#include "data/Backup.h"
#include "data/DatabaseCreation.h"
#include "data/DatabaseLock.h"
#include "data/FileCheck.h"

#include <QDeadlineTimer>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

// The database file as other processes see it while this program has it open: another program
// reading or writing the file, a restore or a sync tool putting files in place, or a second copy
// of this one.
class tst_sharedfile : public QObject
{
    Q_OBJECT
private slots:
    void savedRowsOutliveAnotherReader_data();
    void savedRowsOutliveAnotherReader();
    void everySaveIsInTheFileAlone();
    void foreignLogIsNeverRead();
    void foreignLogIsSetAside_data();
    void foreignLogIsSetAside();
    void fileTakenAwayKeepsEverySavedRow_data();
    void fileTakenAwayKeepsEverySavedRow();
    void renamedOverDuringASave_data();
    void renamedOverDuringASave();
    void crashedSaveRolledBackIntoItsOwnFile();
    void replacedWhileTheOpenWaitsForALock_data();
    void replacedWhileTheOpenWaitsForALock();
    void fileRenamedOverIsClaimedBeforeItIsOpened_data();
    void fileRenamedOverIsClaimedBeforeItIsOpened();
    void oneLockHolderAtATime_data();
    void oneLockHolderAtATime();
    void unavailableLockIsExplained();
};

namespace {

// Helpers run in a process of their own:
//   wards PATH  opens the file with SQLite, as the sqlite3 shell or another program would, and
//               prints the ward identifiers, or what the integrity check found wrong.
//   lock PATH   takes the program's lock on the file, prints its state and waits to be killed.
//   outside PATH ID  adds a ward through SQLite as another program would; prints "saved" or
//               SQLite's error.
//   program PATH [lock]  the program's data layer on the file (with its one-copy lock), with an
//               event loop as the program has, run by lines read from its input, each answered
//               with a line: "add ID" saves a ward through the open connection as a window does
//               ("saved" or the refusal), "count" reads the wards through it, "open" opens the
//               connection as a window does, "logoff" and "exit" do what the program does at Log
//               Off (then opens it again, as the login does) and at Exit; "hold N" begins a
//               Save of N wards with a cache too small for them, so its journal is hot before
//               it commits, and leaves it open ("held").
int program(const QStringList &args);

int helper(const QStringList &args)
{
    if (args.value(0) == QLatin1String("program"))
        return program(args);
    if (args.value(0) == QLatin1String("outside") && args.size() == 3) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(args[1]).constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr);
        sqlite3_busy_timeout(db, 5000);
        const QByteArray sql =
            "INSERT INTO Wards_Maintenance (WardID) VALUES ('" + args[2].toLatin1() + "')";
        const bool saved = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == 0;
        QTextStream(stdout) << (saved ? QStringLiteral("saved")
                                      : QString::fromUtf8(sqlite3_errmsg(db)))
                            << Qt::endl;
        sqlite3_close(db);
        return 0;
    }
    if (args.size() != 2)
        return 2;
    QTextStream out(stdout);
    if (args[0] == QLatin1String("wards")) {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(args[1]).constData(), &db, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            return 1;
        const auto column = [db](const char *sql) {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            QStringList values;
            while (sqlite3_step(st) == SQLITE_ROW)
                values << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
            return values;
        };
        const QStringList integrity = column("PRAGMA integrity_check");
        const QStringList ids = column("SELECT WardID FROM Wards_Maintenance ORDER BY WardID");
        sqlite3_close(db);
        out << (integrity == QStringList{"ok"} ? ids.join(QLatin1Char(' '))
                                               : QStringLiteral("corrupt: ") + integrity.join(' '))
            << Qt::endl;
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

// Writes that many wards with long notes in the transaction open, past a cache of ten pages.
void addWardsPastTheCache(int count)
{
    dbConnection->exec("PRAGMA cache_size=10");
    for (int i = 1; i <= count; ++i) {
        Statement insert(*dbConnection, QStringLiteral("INSERT INTO Wards_Maintenance (WardID, "
                                                       "AdditionalNotes) VALUES (?1, ?2)"));
        insert.bind(1, QStringLiteral("HLD%1").arg(i, 4, 10, QLatin1Char('0')));
        insert.bind(2, QString(300, QLatin1Char('n')));
        insert.run();
    }
}

void addWard(TempDatabase &db, const QString &id)
{
    Transaction t(*dbConnection);
    db.insert(QStringLiteral("Wards_Maintenance"), {{QStringLiteral("WardID"), id}});
    t.commit();
}

int program(const QStringList &args)
{
    QTextStream out(stdout);
    const auto run = [&out](const std::function<void()> &action, const char *done) {
        try {
            action();
            out << done << Qt::endl;
        } catch (const DbError &e) {
            out << e.message() << Qt::endl;
        }
    };
    setDatabasePath(args.value(1));
    if (args.value(2) == QLatin1String("lock"))
        keepDatabaseLock(std::make_unique<DatabaseLock>(args.value(1)));
    run(openConnection, "open");
    const auto obey = [&](const QString &line) {
        const QStringList command = line.split(QLatin1Char(' '));
        if (command[0] == QLatin1String("add"))
            run(
                [&command] {
                    Transaction t(*dbConnection);
                    Statement insert(*dbConnection, QStringLiteral("INSERT INTO Wards_Maintenance "
                                                                   "(WardID) VALUES (?1)"));
                    insert.bind(1, command.value(1));
                    insert.run();
                    t.commit();
                },
                "saved");
        else if (command[0] == QLatin1String("hold"))
            run(
                [&command] {
                    static std::unique_ptr<Transaction> held;
                    held = std::make_unique<Transaction>(*dbConnection);
                    addWardsPastTheCache(command.value(1).toInt());
                },
                "held");
        else if (command[0] == QLatin1String("count")) {
            Statement count(*dbConnection,
                            QStringLiteral("SELECT group_concat(WardID, ' ') FROM "
                                           "(SELECT WardID FROM Wards_Maintenance ORDER BY 1)"));
            out << (count.step() ? count.text(0) : QString()) << Qt::endl;
        } else if (command[0] == QLatin1String("open"))
            run(openConnection, "open");
        else if (command[0] == QLatin1String("logoff"))
            run(
                [] {
                    checkConnectionFiles();
                    openConnection();
                },
                "open");
        else if (command[0] == QLatin1String("exit"))
            QCoreApplication::quit();
    };
    // The lines are read aside, so that the folder's watch is heard between them.
    std::thread reader([&obey] {
        std::string line;
        while (std::getline(std::cin, line))
            QMetaObject::invokeMethod(
                qApp, [&obey, text = QString::fromStdString(line)] { obey(text); },
                Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    reader.detach();
    QCoreApplication::exec();
    checkConnectionFiles();
    dbConnection.reset();
    std::_Exit(0); // the reader may still wait for a line
}

QString say(QProcess &program, const QString &line)
{
    program.write(line.toUtf8() + '\n');
    return helperLine(program);
}

// The one file beside the database whose name starts as given, or empty.
QString fileBeside(const QString &database, const QString &start)
{
    const QFileInfo info(database);
    const QStringList found =
        info.dir().entryList({info.fileName() + start + QLatin1Char('*')}, QDir::Files);
    return found.size() == 1 ? info.dir().filePath(found.first()) : QString();
}

QString refusal(const QString &path, const QString &kept)
{
    return QStringLiteral("The database file \"%1\" cannot be written: it was removed or replaced "
                          "by another program while this one had the database open. Nothing was "
                          "saved. The rows this program had saved in it are kept in \"%2\". "
                          "Please close the program and start it again.")
        .arg(path, kept);
}

bool renameOver(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A database of the program holding the given wards, made apart as a backup from elsewhere is.
QString otherDatabase(const QString &path, const QStringList &wards)
{
    createDatabase(path, QStringLiteral("admin"), QStringLiteral("secret"));
    Database other(path);
    for (const QString &ward : wards) {
        Statement insert(other,
                         QStringLiteral("INSERT INTO Wards_Maintenance (WardID) VALUES (?1)"));
        insert.bind(1, ward);
        insert.run();
    }
    return path;
}

// A write-ahead log another program made from an older copy of the database: replayed into the
// database, it would put the copy's pages back over the rows saved since.
QString olderLog(const QString &database, const QString &folder)
{
    const QString copy = folder + QStringLiteral("/older.mdb");
    if (!QFile::copy(database, copy))
        return {};
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "INSERT INTO Wards_Maintenance (WardID) VALUES ('WRD0007')", nullptr, nullptr,
                 nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    return QFileInfo(copy + "-wal").size() > 0 ? copy + "-wal" : QString();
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

// Something in the program (a file chooser) reads the database file and closes it, and another
// program writes meanwhile. Every Save is in the file itself when it is reported: nothing beside
// the file holds a row, so a copy of the file alone, or a file put in its place, is whole.
void tst_sharedfile::everySaveIsInTheFileAlone()
{
    TempDatabase db;
    addWard(db, QStringLiteral("WRD0001"));
    {
        QFile file(db.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.read(64).isEmpty());
    }
    QCOMPARE(runHelper({QStringLiteral("outside"), db.path(), "WRD0009"}), QString("saved"));
    addWard(db, QStringLiteral("WRD0002"));
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QVERIFY2(!QFile::exists(db.path() + suffix), suffix);
    QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}), QString("WRD0001 WRD0002 WRD0009"));
}

// A log put beside the file while the program reads it is never taken for the file's: the
// program goes on reading and writing the rows the file holds.
void tst_sharedfile::foreignLogIsNeverRead()
{
    TempDatabase db;
    addWard(db, QStringLiteral("WRD0001"));
    const QString log = olderLog(db.path(), db.dir());
    QVERIFY(!log.isEmpty());
    addWard(db, QStringLiteral("WRD0002"));
    QVERIFY(renameOver(log, db.path() + "-wal"));
    {
        Statement read(*dbConnection, QStringLiteral("SELECT group_concat(WardID, ' ') FROM "
                                                     "Wards_Maintenance"));
        QVERIFY(read.step());
        QCOMPARE(read.text(0), QString("WRD0001 WRD0002"));
    }
    QVERIFY(QFile::exists(db.path() + "-wal")); // read while it lay there
    addWard(db, QStringLiteral("WRD0003"));
    QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}), QString("WRD0001 WRD0002 WRD0003"));
}

void tst_sharedfile::foreignLogIsSetAside_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("put back while it runs, then a Save, then Exit") << "save";
    QTest::newRow("put back while it runs, then Log Off and Exit") << "logoff";
    QTest::newRow("put back while it runs, then killed") << "killed";
    QTest::newRow("put back while it was not running") << "before start";
}

// A sync or restore tool puts an older log back beside the database. Replayed by whatever opens
// the file next, it would undo the rows saved since: it is given a name that says why, never
// read, and never deleted.
void tst_sharedfile::foreignLogIsSetAside()
{
    QFETCH(QString, when);
    TempDatabase db;
    dbConnection.reset();
    QProcess program;
    startHelper(program, {QStringLiteral("program"), db.path()});
    QCOMPARE(helperLine(program), QString("open"));
    QCOMPARE(say(program, QStringLiteral("add WRD0001")), QString("saved"));
    const QString log = olderLog(db.path(), db.dir());
    QVERIFY(!log.isEmpty());
    QCOMPARE(say(program, QStringLiteral("add WRD0002")), QString("saved"));
    QString mine = QStringLiteral("WRD0001 WRD0002");
    if (when == QLatin1String("before start")) {
        program.write("exit\n");
        QVERIFY(program.waitForFinished(30000));
    }
    QVERIFY(renameOver(log, db.path() + "-wal"));
    if (when == QLatin1String("before start")) {
        startHelper(program, {QStringLiteral("program"), db.path()});
        QCOMPARE(helperLine(program), QString("open"));
        QCOMPARE(say(program, QStringLiteral("count")), mine);
    }
    if (when == QLatin1String("killed")) {
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(db.path() + "-wal"), 30000);
        program.kill();
    } else {
        if (when != QLatin1String("logoff")) {
            QCOMPARE(say(program, QStringLiteral("add WRD0003")), QString("saved"));
            mine += QStringLiteral(" WRD0003");
        } else {
            QCOMPARE(say(program, QStringLiteral("logoff")), QString("open"));
        }
        program.write("exit\n");
    }
    QVERIFY(program.waitForFinished(30000));
    QVERIFY(!QFile::exists(db.path() + "-wal"));
    QVERIFY(!fileBeside(db.path(), QStringLiteral("-wal.set-aside-")).isEmpty());
    QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}), mine);
}

void tst_sharedfile::fileTakenAwayKeepsEverySavedRow_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("end");
    for (const QString how : {"removed", "an older copy", "a backup"})
        for (const QString end :
             {"killed at once", "refused, then killed", "refused, then Exit",
              "refused, then Log Off and Exit", "outside writer, then Log Off and killed"})
            QTest::addRow("%s, %s", qPrintable(how), qPrintable(end)) << how << end;
    QTest::newRow("a backup, in a Save whose journal is hot, killed, opened again")
        << "a backup"
        << "hot journal";
}

// Another program removes the database file, or restores a copy by moving it over the file,
// while the program runs. The file at the path keeps exactly its own content, whatever the
// program does and however it ends; the rows the program had saved in the file taken away are
// kept in a file of their own beside it, readable by its owner only, which the refusal of the
// next Save names.
void tst_sharedfile::fileTakenAwayKeepsEverySavedRow()
{
    QFETCH(QString, how);
    QFETCH(QString, end);
    TempDatabase db;
    dbConnection.reset(); // the program is the only copy on the file
    QProcess program;
    startHelper(program, {QStringLiteral("program"), db.path()});
    QCOMPARE(helperLine(program), QString("open"));
    QCOMPARE(say(program, QStringLiteral("add WRD0001")), QString("saved"));
    const QString older = db.dir() + QStringLiteral("/older.mdb");
    QVERIFY(QFile::copy(db.path(), older));
    QCOMPARE(say(program, QStringLiteral("add WRD0002")), QString("saved"));
    const QString journal = db.path() + QStringLiteral("-journal");
    const bool hot = end == QLatin1String("hot journal");
    if (hot) {
        QCOMPARE(say(program, QStringLiteral("hold 400")), QString("held"));
        QVERIFY(QFileInfo(journal).size() > 0);
    }

    QString restored;
    if (how == QLatin1String("removed")) {
        QVERIFY(QFile::remove(db.path()));
    } else if (how == QLatin1String("an older copy")) {
        QVERIFY(renameOver(older, db.path()));
        restored = QStringLiteral("WRD0001");
    } else {
        const QString backup =
            otherDatabase(db.dir() + QStringLiteral("/backup.mdb"), {QStringLiteral("WRD0005")});
        QVERIFY(renameOver(backup, db.path()));
        restored = QStringLiteral("WRD0005");
    }
    const QString start = how == QLatin1String("removed") ? QStringLiteral(".removed-")
                                                          : QStringLiteral(".replaced-");
    if (hot) {
        // The journal was written for the file taken away: the program, opening the file now
        // at the path first, never plays it back there.
        program.kill();
        QVERIFY(program.waitForFinished(30000));
        startHelper(program, {QStringLiteral("program"), db.path()});
        QCOMPARE(helperLine(program), QString("open"));
        QCOMPARE(say(program, QStringLiteral("count")), restored);
        program.write("exit\n");
    } else if (end == QLatin1String("killed at once")) {
        QTRY_VERIFY_WITH_TIMEOUT(!fileBeside(db.path(), start).isEmpty(), 30000);
        program.kill();
    } else if (end.startsWith(QLatin1String("outside writer"))) {
        if (!restored.isEmpty()) {
            QCOMPARE(runHelper({QStringLiteral("outside"), db.path(), "WRD0009"}),
                     QString("saved"));
            restored += QStringLiteral(" WRD0009");
        }
        say(program, QStringLiteral("logoff"));
        program.kill();
    } else {
        const QString refused = say(program, QStringLiteral("add WRD0003"));
        QCOMPARE(refused, refusal(db.path(), fileBeside(db.path(), start)));
        if (end.endsWith(QLatin1String("killed"))) {
            program.kill();
        } else {
            if (end.contains(QLatin1String("Log Off")))
                say(program, QStringLiteral("logoff"));
            program.write("exit\n");
        }
    }
    QVERIFY(program.waitForFinished(30000));
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QVERIFY2(!QFile::exists(db.path() + suffix), suffix);
    if (how == QLatin1String("removed"))
        QVERIFY(!QFile::exists(db.path()));
    else
        QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}), restored);
    const QString kept = fileBeside(db.path(), start);
    if (hot) {
        QVERIFY(!fileBeside(db.path(), QStringLiteral("-journal.set-aside-")).isEmpty());
        return;
    }
    QVERIFY(!kept.isEmpty());
    QCOMPARE(QFile::permissions(kept) &
                 ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
             QFileDevice::Permissions());
    QCOMPARE(runHelper({QStringLiteral("wards"), kept}), QString("WRD0001 WRD0002"));
}

void tst_sharedfile::renamedOverDuringASave_data()
{
    QTest::addColumn<int>("wards");
    QTest::newRow("one ward") << 1;
    QTest::newRow("wards past the cache, the journal hot before the commit") << 400;
}

// A restore renames a backup over the file while a Save is under way. Found before the journal
// is synced, or before the file's pages are written, the rename rolls the Save back into the file
// it began in, which is then kept beside the path: the file put in place keeps exactly its own
// rows and no journal of the Save is left beside it.
void tst_sharedfile::renamedOverDuringASave()
{
    QFETCH(int, wards);
    TempDatabase db;
    addWard(db, QStringLiteral("WRD0001"));
    const QString backup =
        otherDatabase(db.dir() + QStringLiteral("/backup.mdb"), {QStringLiteral("WRD0005")});
    QString refused;
    try {
        Transaction t(*dbConnection);
        addWardsPastTheCache(wards);
        QVERIFY(renameOver(backup, db.path()));
        t.commit();
    } catch (const DbError &e) {
        refused = e.message();
    }
    const QString kept = fileBeside(db.path(), QStringLiteral(".replaced-"));
    QCOMPARE(refused, refusal(db.path(), kept));
    QVERIFY(!QFile::exists(db.path() + "-journal"));
    dbConnection.reset();
    QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}), QString("WRD0005"));
    QCOMPARE(runHelper({QStringLiteral("wards"), kept}), QString("WRD0001"));
}

// The program killed in a Save whose journal is hot, the file left where it was: the journal is
// tied to the file it was written for, and the program, opening the file next, reads the tie
// back as the file's own and plays the journal back, so the file holds exactly the rows saved
// before that Save and nothing is set aside.
void tst_sharedfile::crashedSaveRolledBackIntoItsOwnFile()
{
    TempDatabase db;
    dbConnection.reset(); // the program is the only copy on the file
    QProcess program;
    startHelper(program, {QStringLiteral("program"), db.path()});
    QCOMPARE(helperLine(program), QString("open"));
    QCOMPARE(say(program, QStringLiteral("add WRD0001")), QString("saved"));
    QCOMPARE(say(program, QStringLiteral("hold 400")), QString("held"));
    const QString journal = db.path() + QStringLiteral("-journal");
    QCOMPARE(fileBytes(journal).mid(28, 8), QByteArray("hms-tie1")); // the tie's mark
    program.kill();
    QVERIFY(program.waitForFinished(30000));
    startHelper(program, {QStringLiteral("program"), db.path()});
    QCOMPARE(helperLine(program), QString("open"));
    QCOMPARE(say(program, QStringLiteral("count")), QString("WRD0001"));
    program.write("exit\n");
    QVERIFY(program.waitForFinished(30000));
    QVERIFY(!QFile::exists(journal));
    QCOMPARE(fileBeside(db.path(), QStringLiteral("-journal.set-aside-")), QString());
    QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}), QString("WRD0001"));
}

void tst_sharedfile::replacedWhileTheOpenWaitsForALock_data()
{
    QTest::addColumn<bool>("comesBack");
    QTest::newRow("the other file stays in its place") << false;
    QTest::newRow("the file opened comes back before the next open") << true;
}

// Another program holds the file as the program opens it; meanwhile the file is renamed away,
// another database renamed into its place, and the lock let go. The connection reads the file it
// opened and knows it as that one, never by the name it carries once its open ends: it is not
// sound, the check of the file now at the path checks nothing for it, a Save is refused naming
// the file, and the rows read are kept beside it. Should the file opened come back (renamed away
// and back between the open and its check), the connection is opened anew and its file checked.
void tst_sharedfile::replacedWhileTheOpenWaitsForALock()
{
    QFETCH(bool, comesBack);
    TempDatabase db;
    addWard(db, QStringLiteral("WRD0001"));
    const QString backup =
        otherDatabase(db.dir() + QStringLiteral("/backup.mdb"), {QStringLiteral("WRD0005")});
    const QString away = db.dir() + QStringLiteral("/away.mdb");
    const FileIdentity opened = fileIdentity(db.path());
    dbConnection.reset();
    struct Checked
    {
        Checked()
        {
            checkEachFileOpened([](FileCheck &) {});
        }
        ~Checked() { checkEachFileOpened({}); }
    } checked;
    {
        const LockHeldUntilWaitedFor held(db.path(), [&] {
            QVERIFY(renameOver(db.path(), away));
            QVERIFY(renameOver(backup, db.path()));
        });
        openConnection();
        QVERIFY(held.waitedFor());
    }
    const std::shared_ptr<Database> connection = dbConnection;
    const std::shared_ptr<FileCheck> check = fileCheck();
    QCOMPARE(connection->identity(), opened);
    QVERIFY(!connection->isSound());
    {
        Statement wards(*connection,
                        QStringLiteral("SELECT group_concat(WardID, ' ') FROM Wards_Maintenance"));
        QVERIFY(wards.step());
        QCOMPARE(wards.text(0), QStringLiteral("WRD0001"));
    }
    // Waited for without handling an event: the folder's watch would find the file replaced and
    // the connection broken, which the file coming back could then not show.
    const QDeadlineTimer deadline(30000);
    while (check->state() == FileCheck::State::Checking && !deadline.hasExpired())
        std::this_thread::yield();
    QCOMPARE(check->state(), FileCheck::State::Replaced);
    QCOMPARE(check->writeRefusal(),
             QStringLiteral("The database file \"%1\" was replaced by another file before it was "
                            "checked: nothing is written into the file the program opened. Nothing "
                            "was saved. Please close the program and start it again.")
                 .arg(db.path()));

    if (comesBack) {
        QVERIFY(renameOver(db.path(), backup));
        QVERIFY(renameOver(away, db.path()));
        QVERIFY(connection->isSound());
        openConnection();
        QVERIFY(dbConnection != connection);
        QCOMPARE(dbConnection->identity(), opened);
        QTRY_COMPARE(fileCheck()->state(), FileCheck::State::Passed);
        addWard(db, QStringLiteral("WRD0002"));
        QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}), QString("WRD0001 WRD0002"));
        QCOMPARE(runHelper({QStringLiteral("wards"), backup}), QString("WRD0005"));
        return;
    }
    QString refused;
    try {
        addWard(db, QStringLiteral("WRD0002"));
    } catch (const DbError &e) {
        refused = e.message();
    }
    QCOMPARE(refused, check->writeRefusal());
    // As at Log Off: the rows the connection read are kept beside the path.
    checkConnectionFiles();
    const QString kept = fileBeside(db.path(), QStringLiteral(".replaced-"));
    QCOMPARE(dbConnection->keptFile(), kept);
    QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}), QString("WRD0005"));
    QCOMPARE(runHelper({QStringLiteral("wards"), kept}), QString("WRD0001"));
}

void tst_sharedfile::fileRenamedOverIsClaimedBeforeItIsOpened_data()
{
    QTest::addColumn<bool>("secondFirst");
    QTest::newRow("the program opens it again first") << false;
    QTest::newRow("a second copy starts first") << true;
}

// A restore renames a copy over the database file while the program runs. The program writes
// nothing more into the file it opened, and the new file gets one copy of the program: the one
// that takes its lock first.
void tst_sharedfile::fileRenamedOverIsClaimedBeforeItIsOpened()
{
    QFETCH(bool, secondFirst);
    TempDatabase db;
    dbConnection.reset();
    QProcess program;
    startHelper(program, {QStringLiteral("program"), db.path(), QStringLiteral("lock")});
    QCOMPARE(helperLine(program), QString("open"));
    QCOMPARE(say(program, QStringLiteral("add WRD0001")), QString("saved"));
    const QString restored = db.dir() + QStringLiteral("/restored.mdb");
    QVERIFY(backupDatabase(db.path(), restored));
    QVERIFY(renameOver(restored, db.path()));
    // Between its Saves the program keeps nothing at the path that a copy opening the restored
    // file would take for its own.
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QVERIFY2(!QFile::exists(db.path() + suffix), suffix);

    const QString alreadyOpen = DatabaseLock::heldByAnotherMessage(db.path());
    QProcess second;
    if (secondFirst) {
        startHelper(second, {QStringLiteral("program"), db.path(), QStringLiteral("lock")});
        QCOMPARE(helperLine(second), QString("open"));
        QCOMPARE(say(second, QStringLiteral("add WRD0004")), QString("saved"));
    }
    const QString refused = say(program, QStringLiteral("add WRD0002"));
    const QString kept = fileBeside(db.path(), QStringLiteral(".replaced-"));
    QCOMPARE(refused, refusal(db.path(), kept));
    QCOMPARE(say(program, QStringLiteral("open")), secondFirst ? alreadyOpen : QString("open"));
    QCOMPARE(say(program, QStringLiteral("logoff")), secondFirst ? alreadyOpen : QString("open"));
    if (!secondFirst) {
        startHelper(second, {QStringLiteral("lock"), db.path()});
        QCOMPARE(helperLine(second).toInt(), int(DatabaseLock::State::HeldByAnother));
    }
    // Saved into the file the program now holds, or refused while the other copy holds it.
    QCOMPARE(say(program, QStringLiteral("add WRD0003")),
             secondFirst ? refusal(db.path(), kept) : QString("saved"));
    program.write("exit\n");
    QVERIFY(program.waitForFinished(30000));
    if (secondFirst)
        second.write("exit\n");
    else
        second.kill();
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}),
             secondFirst ? QString("WRD0001 WRD0004") : QString("WRD0001 WRD0003"));
    QCOMPARE(runHelper({QStringLiteral("wards"), kept}), QString("WRD0001"));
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
