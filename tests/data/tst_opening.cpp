#include "CheckHold.h"
#include "DataSupport.h"

#include "data/Connection.h"
#include "data/FileCheck.h"
#include "data/SharedRecordsets.h"

#include <QtTest>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

// The program opens the database file, never creates it, and refuses what it cannot use with a
// message naming the file.
class tst_opening : public QObject
{
    Q_OBJECT
private slots:
    void refused_data();
    void refused();
    void foreignSchema_data();
    void foreignSchema();
    void doubleQuotesNameOnlyColumns();
    void heldByAnotherWriter();
    void heldInLogModeByAnother();
    void changedByAnotherProgram_data();
    void changedByAnotherProgram();
    void readOnlyFile();
    void wholeCheck_data();
    void wholeCheck();
    void commitRefusalToldAsDecided();
    void stoppedCheckEndsAtOnce();
    void refusalSaysWhatTheOpenWrote_data();
    void refusalSaysWhatTheOpenWrote();
};

void tst_opening::refused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    QTest::newRow("missing") << QByteArray() << "was not found";
    QTest::newRow("text file") << QByteArray("hello, this is not a database at all, really not")
                               << "not a database";
    QTest::newRow("old Jet file") << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00",
                                                24)
                                  << "old Access (Jet)";
    QTest::newRow("empty sqlite file") << QByteArray("sqlite") << "not a database";
    QTest::newRow("damaged on purpose") << QByteArray("damaged") << "is damaged";
}

namespace {
QString refusalOf(const std::function<void()> &write)
{
    try {
        write();
        return {};
    } catch (const DbError &e) {
        return e.message();
    }
}

// The checks of every file opened, on for one test function.
struct CheckingFiles
{
    CheckingFiles()
    {
        checkEachFileOpened([](FileCheck &) {});
    }
    ~CheckingFiles()
    {
        letChecksGo();
        checkEachFileOpened({});
        dbConnection.reset();
        setDatabasePath({});
    }
};

// The pages of the file after the first, each with its b-tree header written over, as a failing
// disk or a program writing into the file would leave them; the change counter moved, as any
// writer moves it.
void damage(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.seek(24);
    f.write(QByteArray(4, '\x7f'));
    const qint64 page = 4096;
    for (qint64 at = page; at < f.size(); at += page) {
        f.seek(at);
        f.write(QByteArray(12, '\x7f'));
    }
}
} // namespace

void tst_opening::refused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath("kvr.mdb");
    if (problem == "not a database" && content == "sqlite") {
        // A real SQLite file without this program's tables.
        Database other(path, Database::Mode::CreateNew);
        other.exec("CREATE TABLE t (x)");
    } else if (content == "damaged") {
        {
            TempDatabase db;
            QVERIFY(QFile::copy(db.path(), path));
        }
        damage(path);
    } else if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const QByteArray before = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    setDatabasePath(path);
    try {
        openConnection();
        QFAIL("the file was accepted");
    } catch (const DbError &e) {
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        QVERIFY2(e.message().contains(problem), qPrintable(e.message()));
    }
    QCOMPARE(QFile::exists(path), !content.isEmpty()); // never created
    QFile after(path);
    if (after.open(QIODevice::ReadOnly))
        QVERIFY(after.readAll() == before); // never written
    setDatabasePath({});
}

void tst_opening::foreignSchema_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("problem");
    QTest::newRow("a column dropped") << "ALTER TABLE UserAccount DROP COLUMN Password"
                                      << "the table UserAccount lacks the column Password";
    QTest::newRow("a column added") << "ALTER TABLE Wards_Maintenance ADD COLUMN Floor TEXT"
                                    << "the table Wards_Maintenance has the column Floor";
    QTest::newRow("no identifier numbers") << "DROP TABLE IdentifierNumbers"
                                           << "the table IdentifierNumbers is missing";
    QTest::newRow("a trigger dropped")
        << "DROP TRIGGER Doctors_Maintenance_SavedIdentifier"
        << "the trigger Doctors_Maintenance_SavedIdentifier is missing";
}

void tst_opening::foreignSchema()
{
    QFETCH(QString, change);
    QFETCH(QString, problem);
    TempDatabase db;
    Statement(*dbConnection, change).run();
    dbConnection.reset();
    try {
        openConnection();
        QFAIL("the file was accepted");
    } catch (const DbError &e) {
        QVERIFY2(e.message().contains(db.path()), qPrintable(e.message()));
        QVERIFY2(e.message().contains(problem), qPrintable(e.message()));
    }
}

void tst_opening::doubleQuotesNameOnlyColumns()
{
    // Read as a text literal, a misspelt or missing column would compare equal to its own name.
    TempDatabase db;
    QVERIFY_THROWS_EXCEPTION(
        DbError,
        Statement(*dbConnection, "SELECT 1 FROM UserAccount WHERE \"Pasword\" = 'Pasword'"));
    QVERIFY_THROWS_EXCEPTION(
        DbError, Database(db.path()).exec("CREATE INDEX ix ON UserAccount (\"Nothing\")"));
}

void tst_opening::heldByAnotherWriter()
{
    TempDatabase db;
    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(db.path()).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(dbConnection->handle(), 50); // the program waits longer; the test need not
    const auto refusal = [](const std::function<void()> &write) {
        try {
            write();
            return QStringLiteral("the write went through");
        } catch (const DbError &e) {
            return e.message();
        }
    };
    // A reader holds the file as long as a writer does: the refusal says "using", not "writing".
    for (const QString &message : {refusal([] { Transaction t(*dbConnection); }), refusal([&db] {
                                       db.insert("Wards_Maintenance", {{"WardID", "WRD0001"}});
                                   })})
        QCOMPARE(message, QStringLiteral("The database file \"%1\" is in use: another program is "
                                         "using it and has not finished. Please try again when "
                                         "it has finished.")
                              .arg(db.path()));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    db.insert("Wards_Maintenance", {{"WardID", "WRD0001"}});
}

// Another program keeps the file open in the log mode: the program cannot take it out of that
// mode, and says why rather than that the file is busy.
void tst_opening::heldInLogModeByAnother()
{
    TempDatabase db;
    dbConnection.reset();
    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(db.path()).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM Wards_Maintenance", nullptr, nullptr,
                          nullptr),
             SQLITE_OK);
    QString refusal;
    try {
        openConnection();
    } catch (const DbError &e) {
        refusal = e.message();
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QCOMPARE(refusal, QStringLiteral("The database file \"%1\" is in use: another program keeps it "
                                     "open in write-ahead-log mode. Please close that program and "
                                     "try again.")
                          .arg(db.path()));
}

void tst_opening::changedByAnotherProgram_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("found");
    QTest::newRow("a table dropped") << "drop"
                                     << "no such table: Wards_Maintenance";
    QTest::newRow("pages written over in place") << "overwrite"
                                                 << "database disk image is malformed";
}

// While the program runs, another program drops a table the open verified or writes over the
// file's pages in place (a copy over it): what the program meets next names the file and what
// happened, not only the database's words.
void tst_opening::changedByAnotherProgram()
{
    QFETCH(QString, change);
    QFETCH(QString, found);
    TempDatabase db;
    db.insert("Wards_Maintenance", {{"WardID", "WRD0001"}});
    if (change == QLatin1String("drop")) {
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(db.path()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "DROP TABLE Wards_Maintenance", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(other);
    } else {
        damage(db.path());
    }
    QString refusal;
    try {
        Statement read(*dbConnection, "SELECT WardID FROM Wards_Maintenance");
        read.step();
    } catch (const DbError &e) {
        refusal = e.message();
    }
    QCOMPARE(refusal, QStringLiteral("The database file \"%1\" cannot be used: another program "
                                     "changed or overwrote it (%2). Please close the program and "
                                     "check the file.")
                          .arg(db.path(), found));
}

void tst_opening::readOnlyFile()
{
    TempDatabase db;
    dbConnection.reset();
    QFile::setPermissions(db.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Root may write any file: the program then runs as a user who may only read this one (and
    // write in its folder, as the owner of a test folder may).
    const bool root = geteuid() == 0;
    if (root) {
        QFile::setPermissions(db.dir(), QFile::permissions(db.dir()) | QFile::ReadGroup |
                                            QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                            QFile::WriteOther | QFile::ExeOther);
        QCOMPARE(setresuid(65534, 65534, 0), 0);
    }
    QString refusal;
    try {
        openConnection();
    } catch (const DbError &e) {
        refusal = e.message();
    }
    if (root)
        QCOMPARE(setresuid(0, 0, 0), 0);
    QCOMPARE(refusal, QStringLiteral("The database file \"%1\" is read-only; the program needs to "
                                     "write to it.")
                          .arg(db.path()));
}

void tst_opening::wholeCheck_data()
{
    QTest::addColumn<bool>("atOdds");
    QTest::addColumn<QString>("found"); // empty: the file passes
    // The pages the check has read, holding the file's read lock, when the writes come; 0: the
    // writes may come before its first read.
    QTest::addColumn<int>("readFirst");
    const QString atOdds = "row 5 missing from index sqlite_autoindex_Departments_Maintenance_1";
    QTest::newRow("sound, writes at once") << false << QString() << 0;
    QTest::newRow("sound, writes while it reads") << false << QString() << 5;
    QTest::newRow("an index at odds, writes at once") << true << atOdds << 0;
    QTest::newRow("an index at odds, writes while it reads") << true << atOdds << 5;
}

// The file opens at once and is checked whole beside the windows; no write goes into it, by a
// transaction or on its own (a clear password's hash at sign-in), before the check has passed,
// and none at all into a file it refuses.
void tst_opening::wholeCheck()
{
    QFETCH(bool, atOdds);
    QFETCH(QString, found);
    QFETCH(int, readFirst);
    QTemporaryDir dir;
    const QString path = freshDatabaseIn(dir);
    if (atOdds) {
        putIndexAtOdds(path);
        Database look(path, Database::Mode::ReadOnly);
        Statement quick(look, "PRAGMA quick_check");
        QVERIFY(quick.step());
        QCOMPARE(quick.text(0), QStringLiteral("ok")); // every page alone looks sound
    }
    const QByteArray before = fileBytes(path);
    CheckingFiles checking;
    holdChecksAfter(readFirst);
    setDatabasePath(path);
    openConnection();
    const std::shared_ptr<FileCheck> check = fileCheck();
    QVERIFY(check);
    QSignalSpy ended(check.get(), &FileCheck::ended);
    if (readFirst > 0)
        QTRY_VERIFY(check->pagesRead() >= readFirst);
    QCOMPARE(check->state(), FileCheck::State::Checking);

    bool begun = false;
    const auto inTransaction = [&begun] {
        Transaction t(*dbConnection);
        begun = true;
        Statement(*dbConnection, "UPDATE UserAccount SET EMail = 'a@b'").run();
        t.commit();
    };
    const auto onItsOwn = [] {
        Statement(*dbConnection, "UPDATE UserAccount SET EMail = 'c@d'").run();
    };
    // Each statement of the text on its own, the write after a read.
    const auto throughExec = [] {
        dbConnection->exec("SELECT COUNT(*) FROM UserAccount; "
                           "UPDATE UserAccount SET EMail = 'e@f'");
    };
    const QString waiting =
        QStringLiteral("The database file \"%1\" is still being checked: nothing "
                       "is written into it before the check has passed. "
                       "Nothing was saved. Please try again in a moment.")
            .arg(path);
    // Refused at once, before SQLite takes a lock for the write: the check's read lock would
    // hold it for the busy timeout and end it as "in use".
    QCOMPARE(refusalOf(inTransaction), waiting);
    QVERIFY(!begun); // at its beginning
    QCOMPARE(refusalOf(onItsOwn), waiting);
    QCOMPARE(refusalOf(throughExec), waiting);
    QCOMPARE(check->state(), FileCheck::State::Checking);
    QVERIFY(fileBytes(path) == before);

    letChecksGo();
    QTRY_COMPARE(ended.size(), 1);
    if (found.isEmpty()) {
        QCOMPARE(check->state(), FileCheck::State::Passed);
        QCOMPARE(check->pagesRead(), check->pages());
        QCOMPARE(refusalOf(inTransaction), QString());
        QCOMPARE(refusalOf(onItsOwn), QString());
        Database look(path, Database::Mode::ReadOnly);
        Statement email(look, "SELECT EMail FROM UserAccount");
        QVERIFY(email.step());
        QCOMPARE(email.text(0), QStringLiteral("c@d"));
        email.reset();
        QCOMPARE(refusalOf(throughExec), QString());
        QVERIFY(email.step());
        QCOMPARE(email.text(0), QStringLiteral("e@f"));
        return;
    }
    QCOMPARE(check->state(), FileCheck::State::Refused);
    const QString refusal = damagedFile(path, found).message();
    QCOMPARE(check->refusal(), refusal);
    QCOMPARE(refusalOf(inTransaction), refusal);
    QCOMPARE(refusalOf(onItsOwn), refusal);
    QCOMPARE(refusalOf(throughExec), refusal);
    QVERIFY(fileBytes(path) == before);
}

// A write that reached SQLite without passing the refusal before its first step (a statement
// stepped on the connection's handle) is refused at its commit, by SQLite's commit hook, and told
// with the refusal the hook read: the check passing the moment after does not turn it into
// SQLite's bare "constraint failed".
void tst_opening::commitRefusalToldAsDecided()
{
    TempDatabase db;
    Database &connection = *dbConnection;
    const QString waiting =
        QStringLiteral("The database file \"%1\" is still being checked: nothing is written into "
                       "it before the check has passed. Nothing was saved. Please try again in a "
                       "moment.")
            .arg(db.path());
    int asked = 0; // the check passes once it has been asked
    connection.holdWrites([&asked, waiting] { return asked++ == 0 ? waiting : QString(); });
    QCOMPARE(sqlite3_exec(connection.handle(), "BEGIN; UPDATE UserAccount SET EMail = 'a@b'",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    QCOMPARE(refusalOf([&connection] { Statement(connection, "COMMIT").run(); }), waiting);
    QCOMPARE(asked, 1);
    connection.holdWrites({});
    QVERIFY(sqlite3_get_autocommit(connection.handle())); // rolled back
    QCOMPARE(db.rows("SELECT EMail FROM UserAccount WHERE EMail = 'a@b'").size(), 0);
}

// Closing the program in the middle of the check ends it there, the rest of the file unread.
void tst_opening::stoppedCheckEndsAtOnce()
{
    TempDatabase db;
    {
        Transaction t(*dbConnection);
        Statement add(*dbConnection, "INSERT INTO Wards_Maintenance (WardID, AdditionalNotes) "
                                     "VALUES (?1, ?2)");
        for (int i = 0; i < 2000; ++i) {
            add.reset();
            add.bindText(1, QStringLiteral("W%1").arg(i));
            add.bindText(2, QString(2000, QLatin1Char('n')));
            add.run();
        }
        t.commit();
    }
    holdChecksAfter(20);
    FileCheck check(db.path(), dbConnection->identity());
    QSignalSpy ended(&check, &FileCheck::ended);
    QTRY_COMPARE(check.pagesRead(), 20);
    QVERIFY(check.pages() > 1000);
    check.stop();
    letChecksGo();
    QCOMPARE(check.state(), FileCheck::State::Stopped);
    QVERIFY2(check.pagesRead() < 30, qPrintable(QString::number(check.pagesRead())));
    QCoreApplication::processEvents();
    QCOMPARE(ended.size(), 0);
}

void tst_opening::refusalSaysWhatTheOpenWrote_data()
{
    QTest::addColumn<bool>("atOdds");    // else pages written over, found by the open's first read
    QTest::addColumn<bool>("inLogMode"); // else an unfinished write's journal beside the file
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("written"); // what the refusal says the program wrote
    const QString atOdds = "row 5 missing from index sqlite_autoindex_Departments_Maintenance_1";
    const QString malformed = "database disk image is malformed";
    const QString broughtBack =
        "When the program opened it, it brought it back to its last complete save from the "
        "journal an unfinished write had left beside it; it writes nothing more into it";
    const QString logWritten =
        "When the program opened it, it took it out of the write-ahead-log mode and wrote its "
        "log into it, bringing it to its last complete save; it writes nothing more into it";
    const QString nothing = "The program does not write into it";
    QTest::newRow("an index at odds, a journal") << true << false << atOdds << broughtBack;
    QTest::newRow("an index at odds, a log") << true << true << atOdds << logWritten;
    QTest::newRow("pages written over, a journal") << false << false << malformed << broughtBack;
    // Refused before the mode is changed: the file and its log stay as they were.
    QTest::newRow("pages written over, a log") << false << true << malformed << nothing;
}

// Opening a file, SQLite plays back a journal an unfinished write left beside it, and the program
// brings a file out of the log mode, both before the whole check: a file refused then is no
// longer the one that was there, and its refusal says so.
void tst_opening::refusalSaysWhatTheOpenWrote()
{
    QFETCH(bool, atOdds);
    QFETCH(bool, inLogMode);
    QFETCH(QString, found);
    QFETCH(QString, written);
    QTemporaryDir dir;
    const QString path = freshDatabaseIn(dir);
    if (atOdds)
        putIndexAtOdds(path);
    QByteArray lastSave;
    if (inLogMode)
        leaveInLogMode(path, "in the log");
    else
        lastSave = leaveUnfinishedWrite(path);
    if (!atOdds)
        damage(path);
    const QString journal = path + "-journal", log = path + "-wal";
    const QByteArray before = fileBytes(path), logBefore = fileBytes(log);

    CheckingFiles checking;
    setDatabasePath(path);
    QString refusal;
    try {
        openConnection();
        const std::shared_ptr<FileCheck> check = fileCheck();
        QVERIFY(check);
        QTRY_COMPARE(check->state(), FileCheck::State::Refused);
        refusal = check->refusal();
    } catch (const DbError &e) {
        QVERIFY(!atOdds); // only pages written over are found by the open
        refusal = e.message();
    }
    QCOMPARE(refusal, QStringLiteral("The database file \"%1\" is damaged (%2). %3: please "
                                     "restore it from a backup.")
                          .arg(path, found, written));
    dbConnection.reset();
    QVERIFY(!QFile::exists(journal));
    if (!inLogMode) {
        QVERIFY(fileBytes(path) != before);
        if (atOdds) // nothing but the journal's pages written over
            QVERIFY(fileBytes(path) == lastSave);
    } else if (atOdds) {
        QVERIFY(!QFile::exists(log));
        QVERIFY(!QFile::exists(path + "-shm"));
        Database look(path, Database::Mode::ReadOnly);
        Statement email(look, "SELECT DISTINCT EMail FROM UserAccount");
        QVERIFY(email.step());
        QCOMPARE(email.text(0), QStringLiteral("in the log"));
        QVERIFY(!email.step());
    } else {
        QVERIFY(fileBytes(path) == before);
        QVERIFY(fileBytes(log) == logBefore);
    }
}

QTEST_MAIN(tst_opening)
#include "tst_opening.moc"
