#include "ShellFixture.h"
#include "app/registerWindows.h"

#include "common/WindowRegistry.h"
#include "shell/frmLogin.h"
#include "shell/frmSplash.h"

#include <QProgressBar>
#include <QTimer>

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
        splash->Timer1->stop(); // the test drives the ticks
        splash->show();
        QCOMPARE(splash->count(), 0);
        QCOMPARE(splash->ProgressBar1->minimum(), 0);
        QCOMPARE(splash->ProgressBar1->maximum(), 100);

        for (int tick = 1; tick <= 101; ++tick) {
            splash->tick();
            QCOMPARE(splash->ProgressBar1->value(), tick - 1);
        }
        QVERIFY(!frmLogin::instance());
        QVERIFY(splash->isVisible());

        splash->tick(); // the bar has stood at 100 for one tick
        QVERIFY(frmLogin::instance());
        QVERIFY(frmLogin::instance()->isVisible());
        flushDeletes();
        QVERIFY(!splash);
        delete frmLogin::instance();
    }

    void anyKeyEndsTheProgram_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("ticksFirst");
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
        QTest::keyClick(splash->ProgressBar1, Qt::Key(key));
        QCOMPARE(end.calls, 1);
        QVERIFY(!splash->Timer1->isActive());
        splash->tick(); // a tick already queued opens nothing
        flushDeletes();
        QVERIFY(!splash);
        QVERIFY(!frmLogin::instance());
    }
};

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
