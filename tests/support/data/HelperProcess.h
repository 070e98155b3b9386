#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

// A test program that is also its own helper process, for what needs a second process on the
// same database file. Started again with "--helper" and arguments, it runs the helper function
// with those arguments instead of the tests.
#define HELPER_TEST_MAIN(TestObject, helper)                                                       \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        if (argc > 1 && qstrcmp(argv[1], "--helper") == 0) {                                       \
            QCoreApplication app(argc, argv);                                                      \
            return helper(QCoreApplication::arguments().mid(2));                                   \
        }                                                                                          \
        QCoreApplication app(argc, argv);                                                          \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

// Starts this program as a helper with the arguments; the caller reads its output and ends it.
inline void startHelper(QProcess &process, const QStringList &arguments)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList{QStringLiteral("--helper")} + arguments);
}

// The helper's next line of output, waiting for it; empty when it ended first.
inline QString helperLine(QProcess &process)
{
    while (!process.canReadLine())
        if (!process.waitForReadyRead(30000))
            return {};
    return QString::fromUtf8(process.readLine()).trimmed();
}

// Runs a helper to its end and returns everything it wrote.
inline QString runHelper(const QStringList &arguments)
{
    QProcess process;
    startHelper(process, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
