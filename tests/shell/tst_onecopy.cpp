#include "TestSupport.h"

#include "data/Backup.h"
#include "data/DatabaseCreation.h"
#include "data/DatabaseLock.h"
#include "shell/ProgramStart.h"

#include <QProcess>
#include <QtTest>

// One running copy of the program per database file. The first copy is the program itself,
// started from a folder of its own with its database beside it.
class tst_onecopy : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void secondCopyIsRefused();
    void killedCopyDoesNotBlock();
    void lockThatCannotBeMadeIsExplained_data();
    void lockThatCannotBeMadeIsExplained();

private:
    QString startProgram(QProcess &program);
    QTemporaryDir m_dir;
    QString m_path;
};

namespace {

// Looked up in the system's list of locks, which does not take the lock: a copy starting at that
// moment would find it taken. The system names no process for a lock of an open file
// description, and the program is the only one that takes this one.
bool holdsLock(const QProcess &program, const QString &databasePath)
{
    const QString byte = QString::number(DatabaseLock::lockedByte);
    return program.state() == QProcess::Running &&
           locksHeldOn(databasePath, -1).contains(QStringLiteral("OFDLCK WRITE %1 %1").arg(byte));
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void tst_onecopy::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("kvr.mdb"));
    createDatabase(m_path, QStringLiteral("admin"), QStringLiteral("secret"));
    setDatabasePath(m_path);
}

void tst_onecopy::cleanup()
{
    dbConnection.reset();
    setDatabasePath({});
    for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files))
        QFile::remove(m_dir.filePath(name));
}

// The program opens the database in its own folder, so a copy of it runs there. Empty when it
// runs and holds its lock, else what went wrong.
QString tst_onecopy::startProgram(QProcess &program)
{
    const QString exe = m_dir.filePath(QStringLiteral("hms"));
    if (!QFile::exists(exe) &&
        !QFile::copy(QCoreApplication::applicationDirPath() + "/../hms", exe))
        return QStringLiteral("the program could not be copied");
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(exe);
    if (!program.waitForStarted(30000))
        return QStringLiteral("the program did not start");
    QDeadlineTimer deadline(60000);
    while (!holdsLock(program, m_path)) {
        if (program.state() != QProcess::Running)
            return QStringLiteral("the program ended at its start");
        if (deadline.hasExpired())
            return QStringLiteral("the program did not take its lock");
        QTest::qWait(50);
    }
    return {};
}

void tst_onecopy::secondCopyIsRefused()
{
    QProcess first;
    QCOMPARE(startProgram(first), QString());
    const auto modified = QFileInfo(m_path).lastModified();
    const QByteArray before = contents(m_path);
    const QStringList beside = QDir(m_dir.path()).entryList(QDir::Files);

    MessageRecorder messages;
    QVERIFY(!claimDatabase());
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("The Hospital Management System is already open on the "
                                        "database file \"%1\". Please use the copy that is open.")
                             .arg(m_path)});
    QCOMPARE(messages.last().title, QString("Already Open!"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    // Left as the first copy has it: no byte, no time stamp, no file beside it changed.
    QCOMPARE(contents(m_path), before);
    QCOMPARE(QFileInfo(m_path).lastModified(), modified);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), beside);
    QVERIFY(first.state() == QProcess::Running);
    QVERIFY(holdsLock(first, m_path));

    first.kill();
    QVERIFY(first.waitForFinished(30000));
}

void tst_onecopy::killedCopyDoesNotBlock()
{
    QProcess first;
    QCOMPARE(startProgram(first), QString());
    first.kill();
    QVERIFY(first.waitForFinished(30000));

    QProcess next;
    QCOMPARE(startProgram(next), QString()); // takes the lock the killed copy held
    next.kill();
    QVERIFY(next.waitForFinished(30000));

    MessageRecorder messages;
    const auto lock = claimDatabase();
    QVERIFY(lock);
    QVERIFY(messages.messages().isEmpty());
    // The copy holding the lock opens, writes and backs up its database as before.
    openConnection();
    Transaction t(*dbConnection);
    Statement(*dbConnection, "INSERT INTO Wards_Maintenance (WardID) VALUES ('WRD0001')").run();
    t.commit();
    const QString copy = m_dir.filePath(QStringLiteral("copy.mdb"));
    QVERIFY(backupDatabase(m_path, copy));
    Database backup(copy, Database::Mode::ReadOnly);
    Statement wards(backup, "SELECT WardID FROM Wards_Maintenance");
    QVERIFY(wards.step());
    QCOMPARE(wards.text(0), QString("WRD0001"));
}

void tst_onecopy::lockThatCannotBeMadeIsExplained_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such folder") << "gone/kvr.mdb"
                                    << "The database file \"%1\" was not found.";
    QTest::newRow("a folder by that name")
        << "folder"
        << "The database file \"%1\" cannot be opened (Is a directory).";
}

void tst_onecopy::lockThatCannotBeMadeIsExplained()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(name);
    if (name == QLatin1String("folder"))
        QVERIFY(QDir(m_dir.path()).mkdir(name));
    setDatabasePath(path);
    MessageRecorder messages;
    QVERIFY(!claimDatabase());
    QCOMPARE(messages.texts(), QStringList{message.arg(path)});
    QCOMPARE(messages.last().title, QString("Cannot Start!"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
}

QTEST_MAIN(tst_onecopy)
#include "tst_onecopy.moc"
