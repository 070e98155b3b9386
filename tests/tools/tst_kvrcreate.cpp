/*
 * Runs the kvr-create tool as a child process and checks what it leaves on disk, with some cases
 * calling createDatabase directly. run starts the tool from the folder above the test binary with
 * a chosen environment and input, keeps its merged output in m_output for the following checks,
 * and returns its exit code. The cases cover the administrator row it writes, its questions on
 * standard input, refusing an existing file, the password length limits, the file's permissions,
 * refusing a path that is a link, and what it removes when creation fails half-way.
 */
#include "DataSupport.h"

#include "data/DatabaseCreation.h"
#include "data/Passwords.h"

#include <QProcess>
#include <QtTest>

// The database-creation tool, run as a user would run it.
class tst_kvrcreate : public QObject
{
    Q_OBJECT
private slots:
    void createsFromEnvironment();
    void asksOnTheTerminal();
    void refusesToOverwrite();
    void refusedPasswords_data();
    void refusedPasswords();
    void fileIsTheOwnersAlone();
    void failureRemovesOnlyWhatItMade();

private:
    int run(const QStringList &args, const QProcessEnvironment &env, const QByteArray &input = {});
    QString m_output;
};

int tst_kvrcreate::run(const QStringList &args, const QProcessEnvironment &env,
                       const QByteArray &input)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The tool is looked for one folder above the test binary.
    p.start(QCoreApplication::applicationDirPath() + "/../kvr-create", args);
    p.write(input);
    // Closing the tool's input ends it after the given lines, so a tool asking for more reads end
    // of input instead of waiting.
    p.closeWriteChannel();
    // Waits at most 60 seconds; readAll then takes standard output and error together, merged
    // above.
    p.waitForFinished(60000);
    m_output = QString::fromUtf8(p.readAll());
    return p.exitCode();
}

void tst_kvrcreate::createsFromEnvironment()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kvr.mdb");
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("KVR_ADMIN_USER", "chief");
    env.insert("KVR_ADMIN_PASSWORD", "S3cret!");
    QCOMPARE(run({path}, env), 0);
    Database db(path);
    Statement st(db, "SELECT UserID, Designation, Username, Password FROM UserAccount");
    QVERIFY(st.step());
    // The first account's ID is EMP0001, and the !st.step() below shows it is the only row.
    QCOMPARE(st.text(0), QString("EMP0001"));
    QCOMPARE(st.text(1), QString("Administrator"));
    QCOMPARE(st.text(2), QString("chief"));
    QVERIFY(isPasswordHash(st.text(3)));
    QVERIFY(passwordMatches("S3cret!", st.text(3)));
    QVERIFY(!st.step());
}

void tst_kvrcreate::asksOnTheTerminal()
{
    QTemporaryDir dir;
    auto env = QProcessEnvironment::systemEnvironment();
    // With neither variable set, the tool reads the name and the password twice from its input,
    // one per line.
    env.remove("KVR_ADMIN_USER");
    env.remove("KVR_ADMIN_PASSWORD");
    // pw1 then pw2 differ: the tool fails, says so, and leaves no file at a.mdb.
    QVERIFY(run({dir.filePath("a.mdb")}, env, "boss\npw1\npw2\n") != 0);
    QVERIFY(m_output.contains("differ"));
    QVERIFY(!QFile::exists(dir.filePath("a.mdb")));
    QCOMPARE(run({dir.filePath("b.mdb")}, env, "boss\npw1\npw1\n"), 0);
    Database db(dir.filePath("b.mdb"));
    Statement st(db, "SELECT Password FROM UserAccount WHERE Username = 'boss'");
    QVERIFY(st.step());
    QVERIFY(passwordMatches("pw1", st.text(0)));
}

void tst_kvrcreate::refusesToOverwrite()
{
    TempDatabase existing;
    // The file's bytes before the tool runs, compared with its bytes after the refusal below.
    const QByteArray before = [&] {
        QFile f(existing.path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    dbConnection.reset();
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("KVR_ADMIN_USER", "x");
    env.insert("KVR_ADMIN_PASSWORD", "y");
    QVERIFY(run({existing.path()}, env) != 0);
    QVERIFY(m_output.contains("already exists"));
    QFile f(existing.path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QVERIFY(run({}, env) != 0); // no path: usage
}

void tst_kvrcreate::refusedPasswords_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("problem"); // empty: created
    // 1,024 characters is the longest accepted; one more is refused.
    QTest::newRow("empty") << ""
                           << "needs a password";
    QTest::newRow("1,025 characters") << QString(1025, 'p') << "at most 1,024 characters";
    QTest::newRow("1,024 characters") << QString(1024, 'p') << QString();
}

void tst_kvrcreate::refusedPasswords()
{
    QFETCH(QString, password);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath("kvr.mdb");
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("KVR_ADMIN_USER", "chief");
    env.insert("KVR_ADMIN_PASSWORD", password);
    if (problem.isEmpty()) {
        QCOMPARE(run({path}, env), 0);
        Database db(path);
        Statement st(db, "SELECT Password FROM UserAccount");
        QVERIFY(st.step());
        QVERIFY(passwordMatches(password, st.text(0)));
        return;
    }
    QVERIFY(run({path}, env) != 0);
    QVERIFY2(m_output.contains(problem), qPrintable(m_output));
    // On a refusal the folder stays empty: neither the database file nor a journal is left.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void tst_kvrcreate::fileIsTheOwnersAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kvr.mdb");
    createDatabase(path, "chief", "pw");
    // ReadUser and WriteUser are masked out since they cover the current user, here the owner;
    // what remains must be exactly owner read and write, with no group, other or execute bit.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    // A link at the path is something there already: nothing is made through it.
    const QString elsewhere = dir.filePath("elsewhere.mdb");
    // The link points at a file that does not exist yet, so creating through it would make
    // elsewhere.mdb.
    QVERIFY(QFile::link(elsewhere, dir.filePath("link.mdb")));
    QVERIFY_THROWS_EXCEPTION(DbError, createDatabase(dir.filePath("link.mdb"), "chief", "pw"));
    QVERIFY(!QFile::exists(elsewhere));
    QVERIFY(QFileInfo(dir.filePath("link.mdb")).isSymLink());
}

void tst_kvrcreate::failureRemovesOnlyWhatItMade()
{
    // The rollback journal cannot be made where a folder stands: the creation fails half-way.
    QTemporaryDir dir;
    const QString path = dir.filePath("kvr.mdb");
    // A folder at the journal's path makes the creation fail once it needs its rollback journal.
    QVERIFY(QDir(dir.path()).mkdir("kvr.mdb-journal"));
    QFile mine(dir.filePath("kvr.mdb-journal/keep.txt"));
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.close();
    QVERIFY_THROWS_EXCEPTION(DbError, createDatabase(path, "chief", "pw"));
    QVERIFY(!QFile::exists(path));
    // The folder and the file inside it, not made by the creation, are still there afterwards.
    QVERIFY(QFile::exists(dir.filePath("kvr.mdb-journal/keep.txt")));
}

QTEST_GUILESS_MAIN(tst_kvrcreate)
#include "tst_kvrcreate.moc"
