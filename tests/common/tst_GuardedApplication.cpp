/*
 * Checks that exceptions end as critical messages and never end the program. Each row of
 * exceptions_data gives a throwing function together with the text and title its message must
 * carry. The same rows feed two tests: one calls runGuarded directly, the other throws from an
 * event handler that the application's notify reaches. main builds a GuardedApplication instead of
 * using QTEST_MAIN, so the last resort is in place for every delivered event.
 */
#include "TestSupport.h"

#include "common/GuardedApplication.h"
#include "common/Messages.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Money.h"

#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <stdexcept>

// Declared so a std::function can be a QTest data column.
Q_DECLARE_METATYPE(std::function<void()>)

// No exception ends the program: runGuarded shows each one, and one a window lets through reaches
// the application's last resort, which shows it and keeps every window as it was.
class tst_GuardedApplication : public QObject
{
    Q_OBJECT
private slots:
    void exceptions_data();
    void runGuardedShowsEach_data() { exceptions_data(); }
    void runGuardedShowsEach();
    void slotExceptionReachesLastResort_data() { exceptions_data(); }
    void slotExceptionReachesLastResort();
    void failedOpenReachesTheUser();
};

void tst_GuardedApplication::exceptions_data()
{
    QTest::addColumn<std::function<void()>>("thrower");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // A DbError's own text is shown as it stands, under a fixed title.
    QTest::newRow("database") << std::function<void()>([] { throw DbError("disk I/O error"); })
                              << "disk I/O error"
                              << "Database Error";
    QTest::newRow("named figure") << std::function<void()>([] {
        throw FigureTooLarge(QStringLiteral("Nett Total"));
    }) << "Error! The Nett Total Is Too Large!"
                                  << "Invalid Nett Total!";
    // Nothing is thrown directly here: the product of the multiplication must raise Money's own
    // overflow, which has no figure name, so the message speaks of "the Figure".
    QTest::newRow("money overflow")
        << std::function<void()>([] { (void)(Money::fromInt(9'000'000'000'000) * 2); })
        << "Error! The Figure Is Too Large!"
        << "Invalid Figure!";
    // A standard exception adds its what() text after the fixed opening.
    QTest::newRow("any standard exception")
        << std::function<void()>([] { throw std::logic_error("column out of range"); })
        << "Error! The Operation Could Not Be Completed: column out of range"
        << "Unexpected Error";
    // An int derives from no exception class, so only the catch-all's fixed text can be shown.
    QTest::newRow("anything else")
        << std::function<void()>([] { throw 42; }) << "Error! The Operation Could Not Be Completed!"
        << "Unexpected Error";
}

void tst_GuardedApplication::runGuardedShowsEach()
{
    QFETCH(std::function<void()>, thrower);
    QFETCH(QString, text);
    QFETCH(QString, title);
    MessageRecorder messages;
    // runGuarded answers false when the function threw and true when it returned; the second call
    // below must add no message.
    QVERIFY(!runGuarded(thrower));
    QCOMPARE(messages.texts(), QStringList{text});
    QCOMPARE(messages.last().title, title);
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QVERIFY(runGuarded([] {}));
    QCOMPARE(messages.messages().size(), 1);
}

void tst_GuardedApplication::slotExceptionReachesLastResort()
{
    QFETCH(std::function<void()>, thrower);
    QFETCH(QString, text);
    QFETCH(QString, title);
    MessageRecorder messages;
    // Text typed into the box before and after the throws shows that the window was kept as it was
    // and still takes input.
    QWidget typing;
    auto *box = new QLineEdit(&typing);
    typing.show();
    QTest::keyClicks(box, "typed before");
    // A window's own event handler that lets an exception through, delivered by the event loop
    // through the application's notify. (Qt's own frames are built without unwinding, so the
    // throw starts in our handler, as it would in a slot reached from one.)
    struct Handler : QObject
    {
        std::function<void()> handle;
        int handled = 0;
        bool event(QEvent *e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            ++handled;
            handle();
            return true;
        }
    } handler;
    // The row's thrower runs on each delivery of a user event.
    handler.handle = thrower;

    // Two deliveries: the second proves the event loop still dispatches after the first exception,
    // with exactly one message for each.
    for (int i = 1; i <= 2; ++i) {
        QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(handler.handled, i); // the program lives on and still answers
        QCOMPARE(messages.messages().size(), i);
        QCOMPARE(messages.last().text, text);
        QCOMPARE(messages.last().title, title);
    }
    QVERIFY(typing.isVisible());
    QCOMPARE(box->text(), QStringLiteral("typed before"));
    QTest::keyClicks(box, " and after");
    QCOMPARE(box->text(), QStringLiteral("typed before and after"));
}

void tst_GuardedApplication::failedOpenReachesTheUser()
{
    MessageRecorder messages;
    // A folder that does not exist, so opening fails; the message must name the path that failed.
    setDatabasePath("/nonexistent/folder/kvr.mdb");
    QVERIFY(!runGuarded([] { openConnection(); }));
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QVERIFY(messages.last().text.contains("/nonexistent/folder/kvr.mdb"));
    // The path is cleared again so later tests do not inherit it.
    setDatabasePath({});
}

int main(int argc, char *argv[])
{
    // The GuardedApplication must exist before qExec, because every event in the tests is
    // delivered through its notify.
    GuardedApplication app(argc, argv);
    tst_GuardedApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_GuardedApplication.moc"
