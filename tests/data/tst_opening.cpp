#include "TestSupport.h"

#include "data/Connection.h"
#include "data/SharedRecordsets.h"

#include <QtTest>

#include <sys/stat.h>

// The program opens the database file, never creates it, and refuses what it cannot use with a
// message naming the file.
class tst_opening : public QObject
{
    Q_OBJECT
private slots:
    void refused_data();
    void refused();
    void readOnlyFile();
    void failureReachesTheUser();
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

void tst_opening::readOnlyFile()
{
    if (geteuid() == 0)
        QSKIP("root writes to read-only files");
    TempDatabase db;
    dbConnection.reset();
    QFile::setPermissions(db.path(), QFile::ReadOwner);
    QVERIFY_THROWS_EXCEPTION(DbError, openConnection());
}

void tst_opening::failureReachesTheUser()
{
    MessageRecorder messages;
    setDatabasePath("/nonexistent/folder/kvr.mdb");
    QVERIFY(!runGuarded([] { openConnection(); }));
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QVERIFY(messages.last().text.contains("/nonexistent/folder/kvr.mdb"));
    setDatabasePath({});
}

QTEST_MAIN(tst_opening)
#include "tst_opening.moc"
