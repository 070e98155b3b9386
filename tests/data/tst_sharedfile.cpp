#include "DataSupport.h"
#include "HelperProcess.h"

#include "data/Backup.h"
#include "data/DatabaseLock.h"
#include "data/FileHold.h"

#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <functional>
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
    void logEmptiedInPlaceRefusesWrites();
    void filesTakenAwayKeepEverySavedRow_data();
    void filesTakenAwayKeepEverySavedRow();
    void fileRenamedOverIsClaimedBeforeItIsOpened_data();
    void fileRenamedOverIsClaimedBeforeItIsOpened();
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
//   outside PATH ID  adds a ward through SQLite as another program would; prints "saved" or
//               SQLite's error.
//   program PATH [lock]  the program's data layer on the file (with its one-copy lock), run by
//               lines read from its input, each answered with a line: "add ID" saves a ward
//               through the open connection as a window does ("saved" or the refusal), "open"
//               opens the connection as a window does, "logoff" and "exit" do what the program
//               does at Log Off (then opens it again, as the login does) and at Exit.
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

int program(const QStringList &args)
{
    QTextStream in(stdin), out(stdout);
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
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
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
        else if (command[0] == QLatin1String("open"))
            run(openConnection, "open");
        else if (command[0] == QLatin1String("logoff"))
            run(
                [] {
                    checkpointConnection();
                    openConnection();
                },
                "open");
        else if (command[0] == QLatin1String("exit"))
            break;
    }
    checkpointConnection();
    return 0;
}

// Another program takes one of the database's files away under the program: removes it, or
// renames an empty file or a copy of it over it.
bool takeAway(const QString &file, const QString &how)
{
    if (how == QLatin1String("removed"))
        return QFile::remove(file);
    const QString other = file + QStringLiteral(".other");
    if (how == QLatin1String("emptied")) {
        QFile empty(other);
        if (!empty.open(QIODevice::WriteOnly))
            return false;
    } else if (!QFile::copy(file, other)) {
        return false;
    }
    return ::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()) == 0;
}

QString say(QProcess &program, const QString &line)
{
    program.write(line.toUtf8() + '\n');
    return helperLine(program);
}

QString refusal(const QString &path, const QString &what)
{
    return QStringLiteral("The database file \"%1\" cannot be written: %2 was removed or replaced "
                          "by another program while this one had the database open. Nothing was "
                          "saved. Please close the program and start it again.")
        .arg(path, what);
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

// The -wal file cut to nothing where it lies (same file, same name): the rows it held are gone
// with it, and rows written now would follow a gap that no opener reads past.
void tst_sharedfile::logEmptiedInPlaceRefusesWrites()
{
    TempDatabase db;
    addWard(db, QStringLiteral("WRD0001"));
    QVERIFY(QFile::resize(db.path() + "-wal", 0));
    // Found at Log Off: no checkpoint, which would read the log's frames from nothing.
    dbConnection->checkpoint();
    QVERIFY(!dbConnection->isSound());
    try {
        addWard(db, QStringLiteral("WRD0002"));
        QFAIL("the write was not refused");
    } catch (const DbError &e) {
        QCOMPARE(e.message(),
                 refusal(db.path(), QStringLiteral("its log file \"%1-wal\"").arg(db.path())));
    }
}

void tst_sharedfile::filesTakenAwayKeepEverySavedRow_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("kept");
    const QString mine = QStringLiteral("WRD0001 WRD0002");
    const QString outside = QStringLiteral("WRD0001 WRD0002 WRD0009");
    for (const QString suffix : {"-wal", "-shm", ""})
        for (const QString how : {"removed", "emptied", "replaced"})
            for (const QString end :
                 {"killed", "ended", "outside writer", "outside writer first"}) {
                // Another program finds no rows in a log taken away before the program wrote
                // them into the file; a database file taken away takes its rows with it, and a
                // copy put in its place still goes with the program's log, by the name.
                const bool logGone = suffix == QLatin1String("-wal") && how != "replaced";
                QString kept = !end.startsWith(QLatin1String("outside"))                 ? mine
                               : end == QLatin1String("outside writer first") && logGone ? mine
                                                                                         : outside;
                if (suffix.isEmpty() && how != QLatin1String("replaced"))
                    kept.clear();
                QTest::addRow("%s %s, %s", qPrintable(suffix.isEmpty() ? "database" : suffix),
                              qPrintable(how), qPrintable(end))
                    << suffix << how << end << kept;
            }
}

// Another program removes or replaces the database file, its -wal or its -shm while the program
// has the database open. Every row the program said it saved stays saved, whatever its end:
// SQLite would go on writing into a file that no longer has the name, and would check the old
// log into the file or remove the log under the name at its end. What it saved before is
// written into the file that has the name where that is safe, a later write is refused naming
// the file, and the program no longer checkpoints or removes the log, another program's rows
// included. The program ends killed, or by Exit; with another program writing after the
// refused write, then Log Off and Exit; or with another program writing before the program
// finds the change at its Log Off, then killed.
void tst_sharedfile::filesTakenAwayKeepEverySavedRow()
{
    QFETCH(QString, suffix);
    QFETCH(QString, how);
    QFETCH(QString, end);
    QFETCH(QString, kept);
    TempDatabase db;
    dbConnection.reset(); // the program is the only copy on the file
    QProcess program;
    startHelper(program, {QStringLiteral("program"), db.path()});
    QCOMPARE(helperLine(program), QString("open"));
    QCOMPARE(say(program, QStringLiteral("add WRD0001")), QString("saved"));
    QCOMPARE(say(program, QStringLiteral("add WRD0002")), QString("saved"));

    QVERIFY(takeAway(db.path() + suffix, how));
    // Whether another program could save a row; it cannot where the log it needs was taken.
    const auto writeOutside = [&db] {
        return runHelper({QStringLiteral("outside"), db.path(), "WRD0009"}) ==
               QLatin1String("saved");
    };
    const bool outsideSaves = kept.contains(QLatin1String("WRD0009"));
    if (end == QLatin1String("outside writer first")) {
        QCOMPARE(writeOutside(), outsideSaves);
        say(program, QStringLiteral("logoff"));
        program.kill();
    } else {
        const QString file = suffix == QLatin1String("-wal") ? QStringLiteral("its log file")
                             : suffix == QLatin1String("-shm")
                                 ? QStringLiteral("its shared-memory file")
                                 : QString();
        QCOMPARE(
            say(program, QStringLiteral("add WRD0003")),
            refusal(db.path(), file.isEmpty()
                                   ? QStringLiteral("it")
                                   : QStringLiteral("%1 \"%2%3\"").arg(file, db.path(), suffix)));
    }
    if (end == QLatin1String("killed")) {
        program.kill();
    } else if (end != QLatin1String("outside writer first")) {
        if (end == QLatin1String("outside writer")) {
            QCOMPARE(writeOutside(), outsideSaves);
            say(program, QStringLiteral("logoff"));
        }
        program.write("exit\n");
    }
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}), kept);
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
    QVERIFY(::rename(QFile::encodeName(restored).constData(),
                     QFile::encodeName(db.path()).constData()) == 0);

    const QString alreadyOpen = DatabaseLock::heldByAnotherMessage(db.path());
    QProcess second;
    if (secondFirst) {
        startHelper(second, {QStringLiteral("lock"), db.path()});
        QCOMPARE(helperLine(second).toInt(), int(DatabaseLock::State::Held));
    }
    QCOMPARE(say(program, QStringLiteral("add WRD0002")), refusal(db.path(), "it"));
    QCOMPARE(say(program, QStringLiteral("open")), secondFirst ? alreadyOpen : QString("open"));
    QCOMPARE(say(program, QStringLiteral("logoff")), secondFirst ? alreadyOpen : QString("open"));
    if (!secondFirst) {
        startHelper(second, {QStringLiteral("lock"), db.path()});
        QCOMPARE(helperLine(second).toInt(), int(DatabaseLock::State::HeldByAnother));
    }
    // Saved into the file the program now holds, or refused while the other copy holds it.
    QCOMPARE(say(program, QStringLiteral("add WRD0003")),
             secondFirst ? refusal(db.path(), "it") : QString("saved"));
    program.write("exit\n");
    QVERIFY(program.waitForFinished(30000));
    second.kill();
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(runHelper({QStringLiteral("wards"), db.path()}),
             secondFirst ? QString("WRD0001") : QString("WRD0001 WRD0003"));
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
