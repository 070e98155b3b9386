/*
 * Drives the splash window by hand: each test stops its 25 ms timer and calls tick() itself, so
 * the bar's progress, the opening of the login window and the splash's own deletion can be checked
 * one step at a time. Keys pressed on the splash must end the program, counted by a recorder
 * instead of ending the test. A damaged database file is opened through ProgramStarted, and each
 * test checks the refusal message, that the program ends, and whether the file's bytes changed.
 * Tests that point the program at another file set the path back to empty at their end.
 */
#include "ShellFixture.h"
#include "app/registerWindows.h"

#include "common/WindowRegistry.h"
#include "data/Connection.h"
#include "shell/frmLogin.h"
#include "shell/frmSplash.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

class TestSplash : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    void ticksFillTheBarThenOpenTheLogin()
    {
        TempDatabase db;
        QPointer<frmSplash> splash = new frmSplash;
        QCOMPARE(splash->Timer1->interval(), 25);
        QVERIFY(splash->Timer1->isActive());
        // Stopped before show() so that no real tick interleaves with the loop below; every tick
        // is then one explicit call.
        splash->Timer1->stop(); // the test drives the ticks
        splash->show();
        QCOMPARE(splash->count(), 0);
        QCOMPARE(splash->ProgressBar1->minimum(), 0);
        QCOMPARE(splash->ProgressBar1->maximum(), 100);

        // After tick n the bar stands at n-1: the first tick leaves it at 0 and tick 101 brings it
        // to 100, still with no login window.
        for (int tick = 1; tick <= 101; ++tick) {
            splash->tick();
            QCOMPARE(splash->ProgressBar1->value(), tick - 1);
        }
        QVERIFY(!frmLogin::instance());
        QVERIFY(splash->isVisible());

        // The splash deletes itself later, so flushDeletes must run before the QPointer is
        // expected to be null.
        splash->tick(); // the bar has stood at 100 for one tick
        QVERIFY(frmLogin::instance());
        QVERIFY(frmLogin::instance()->isVisible());
        flushDeletes();
        QVERIFY(!splash);
        // The login window is deleted so that the next test starts with no instance.
        delete frmLogin::instance();
    }

    void anyKeyEndsTheProgram_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("ticksFirst");
        // The rows press a key at the start, halfway, and with the bar at 100, one tick before the
        // login would open.
        QTest::newRow("escape at once") << int(Qt::Key_Escape) << 0;
        QTest::newRow("a letter half way") << int(Qt::Key_A) << 50;
        QTest::newRow("space at 100") << int(Qt::Key_Space) << 101;
    }

    void anyKeyEndsTheProgram()
    {
        QFETCH(int, key);
        QFETCH(int, ticksFirst);
        TempDatabase db;
        EndRecorder end;
        QPointer<frmSplash> splash = new frmSplash;
        splash->Timer1->stop();
        splash->show();
        for (int i = 0; i < ticksFirst; ++i)
            splash->tick();
        // The key goes to the progress bar, a child of the splash, and must still end the program.
        QTest::keyClick(splash->ProgressBar1, Qt::Key(key));
        QCOMPARE(end.calls, 1);
        QVERIFY(!splash->Timer1->isActive());
        // Called as a tick already queued before the key would run; it must not open the login
        // window.
        splash->tick(); // a tick already queued opens nothing
        flushDeletes();
        QVERIFY(!splash);
        QVERIFY(!frmLogin::instance());
    }

    void damagedFileRefusedWhateverWindowIsUp_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("signingIn");
        QTest::newRow("the splash") << 0 << false;
        QTest::newRow("the login window") << 102 << false;
        QTest::newRow("a sign-in waiting") << 102 << true;
    }

    // The start opens a file whose index is at odds with its table: the whole check refuses it
    // by name as soon as it finds the fault, over whatever window is up, and the program ends
    // without writing into it, a clear password's hash at sign-in included.
    void damagedFileRefusedWhateverWindowIsUp()
    {
        QFETCH(int, ticks);
        QFETCH(bool, signingIn);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kvr.mdb"));
        {
            TempDatabase db;
            addAccount(db, QStringLiteral("EMP0002"), QStringLiteral("nimal"),
                       QStringLiteral("Pa55word"), QStringLiteral("Receptionist"));
            // The connection is dropped before the copy, so the copy is taken from a file the test
            // no longer holds open.
            dbConnection.reset();
            QVERIFY(QFile::copy(db.path(), path));
        }
        putIndexAtOdds(path);
        // Kept so that the end of the test can show that nothing was written into the file.
        const QByteArray before = fileBytes(path);
        setDatabasePath(path);
        MessageRecorder messages;
        EndRecorder end;
        // With letChecksGo below, this keeps the file's whole check back, so the ticks and the
        // sign-in happen while it is still pending.
        holdChecksAfter(0);
        QPointer<frmSplash> splash = new frmSplash;
        splash->Timer1->stop();
        splash->show();
        {
            ProgramStarted start;
            // 102 ticks reach the login window, as in the first test; 0 leaves the splash up.
            for (int i = 0; i < ticks; ++i)
                splash->tick();
            if (signingIn) {
                frmLogin *login = frmLogin::instance();
                QVERIFY(login);
                QTest::keyClicks(login->txtUserName, QStringLiteral("nimal"));
                QTest::keyClicks(login->txtPassword, QStringLiteral("Pa55word"));
                QTest::mouseClick(login->cmdGo, Qt::LeftButton);
                // The visible checking label shows the sign-in waiting on the check that has not
                // yet run.
                QVERIFY(login->lblChecking->isVisible());
            }
            // No refusal may appear before the check is let go.
            QVERIFY(messages.messages().isEmpty());
            letChecksGo();
            // The end comes from the check after the event loop runs, so it is waited for.
            QTRY_COMPARE(end.calls, 1);
        }
        QCOMPARE(messages.texts(),
                 QStringList{damagedFile(path, QStringLiteral("row 5 missing from index "
                                                              "sqlite_autoindex_Departments_"
                                                              "Maintenance_1"))
                                 .message()});
        QCOMPARE(messages.last().title, QStringLiteral("Database Error"));
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        flushDeletes();
        QVERIFY(!splash); // closed, whether or not it had opened the login window
        // A login window exists only in the rows whose ticks opened it.
        QCOMPARE(bool(frmLogin::instance()), ticks > 0);
        QVERIFY(!frmMDI::current());
        // The connection is closed before the file's bytes are read back.
        dbConnection.reset();
        QVERIFY(fileBytes(path) == before);
        delete frmLogin::instance();
        setDatabasePath({});
    }

    void refusalSaysWhatTheOpenWrote_data()
    {
        QTest::addColumn<bool>("inLogMode"); // else an unfinished write's journal beside it
        QTest::addColumn<QString>("written");
        QTest::newRow("a journal")
            << false
            << "When the program opened it, it brought it back to its last complete save from the "
               "journal an unfinished write had left beside it; it writes nothing more into it";
        QTest::newRow("a log") << true
                               << "When the program opened it, it took it out of the "
                                  "write-ahead-log mode and wrote its log into it, bringing it to "
                                  "its last complete save; it writes nothing more into it";
    }

    // The start opens a file whose index is at odds with its table, with what another program
    // left beside it: the open brings the file to its last complete save before the whole check
    // refuses it, and the refusal says so instead of saying that nothing was written into it.
    void refusalSaysWhatTheOpenWrote()
    {
        QFETCH(bool, inLogMode);
        QFETCH(QString, written);
        QTemporaryDir dir;
        // No holdChecksAfter here: the check runs as soon as the start opens the file.
        const QString path = freshDatabaseIn(dir);
        putIndexAtOdds(path);
        if (inLogMode)
            leaveInLogMode(path, QStringLiteral("kept in the log"));
        else
            leaveUnfinishedWrite(path);
        const QByteArray before = fileBytes(path);
        setDatabasePath(path);
        MessageRecorder messages;
        EndRecorder end;
        QPointer<frmSplash> splash = new frmSplash;
        splash->Timer1->stop();
        splash->show();
        {
            ProgramStarted start;
            QTRY_COMPARE(end.calls, 1);
        }
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("The database file \"%1\" is damaged (row 5 missing "
                                            "from index sqlite_autoindex_Departments_Maintenance_"
                                            "1). %2: please restore it from a backup.")
                                 .arg(path, written)});
        flushDeletes();
        QVERIFY(!splash);
        dbConnection.reset();
        // Opening the file brought it to its last complete save, so its bytes differ, and no
        // journal or log file is left beside it.
        QVERIFY(fileBytes(path) != before);
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
        setDatabasePath({});
    }
};

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
