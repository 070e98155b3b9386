#include "DataSupport.h"

#include "data/Connection.h"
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
    void readOnlyFile();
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
}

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
    } else if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    setDatabasePath(path);
    try {
        openConnection();
        QFAIL("the file was accepted");
    } catch (const DbError &e) {
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        QVERIFY2(e.message().contains(problem), qPrintable(e.message()));
    }
    QCOMPARE(QFile::exists(path), !content.isEmpty()); // never created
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
    for (const QString &message : {refusal([] { Transaction t(*dbConnection); }), refusal([&db] {
                                       db.insert("Wards_Maintenance", {{"WardID", "WRD0001"}});
                                   })}) {
        QVERIFY2(message.contains(db.path()), qPrintable(message));
        QVERIFY2(message.contains("another program is writing to it"), qPrintable(message));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    db.insert("Wards_Maintenance", {{"WardID", "WRD0001"}});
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

QTEST_MAIN(tst_opening)
#include "tst_opening.moc"
