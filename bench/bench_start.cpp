// The start of the program as a clerk meets it, the splash's fixed two and a half seconds left
// out: from taking the database file to the login window shown, and from a sign-in pressed the
// moment the window is up to the main window (which waits for the whole check of the file), for a
// new file, one with every prefixed table full, and that one with 100,000 and with 1,000,000
// appointments more, each with the file's pages in the page cache and dropped from it; and the
// whole check's own time on each. The start of a new file is the baseline of the ratios.
#include "StartFiles.h"
#include "WriteTurns.h"
#include "app/registerWindows.h"
#include "common/Messages.h"
#include "common/Seams.h"
#include "data/Connection.h"
#include "data/DatabaseCreation.h"
#include "data/DatabaseLock.h"
#include "data/FileCheck.h"
#include "reports/PageHeap.h"
#include "shell/ProgramStart.h"
#include "shell/frmLogin.h"
#include "shell/frmMDI.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {
using startfiles::BenchFile;
using startfiles::dropFromPageCache;
using startfiles::Password;

std::vector<BenchFile> &benchFiles()
{
    static std::vector<BenchFile> files;
    return files;
}

bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.hasExpired(300000))
            return false;
        QCoreApplication::processEvents();
        QThread::usleep(200);
    }
    return true;
}

bool checkEnded()
{
    const auto check = fileCheck();
    return !check || check->state() != FileCheck::State::Checking;
}

void endRun()
{
    delete frmMDI::current();
    delete frmLogin::instance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dbConnection.reset();
    checkEachFileOpened({});
    keepDatabaseLock(nullptr);
}

QString label(const char *what, const BenchFile &file, bool cold)
{
    return QStringLiteral("%1, %2, %3")
        .arg(QLatin1StringView(what), file.name,
             cold ? QStringLiteral("cold") : QStringLiteral("cached"));
}

// From taking the file to the login window shown, the check begun on the way.
frmLogin *startToLogin(const BenchFile &file, bool cold, turns::WriteTimes &toLogin)
{
    if (cold)
        dropFromPageCache(file.path);
    setDatabasePath(file.path);
    toLogin.start();
    auto lock = claimDatabase();
    if (lock)
        keepDatabaseLock(std::move(lock));
    openDatabaseForTheRun();
    frmLogin *login = frmLogin::showLogin();
    QCoreApplication::processEvents();
    toLogin.stop();
    return login;
}

void BM_Login(benchmark::State &state, const BenchFile *file, bool cold)
{
    turns::WriteTimes toLogin;
    for (auto _ : state) {
        const bool shown = startToLogin(*file, cold, toLogin);
        endRun();
        if (!shown) {
            state.SkipWithError("the file was refused");
            break;
        }
    }
    toLogin.report(state, label("start to login", *file, cold), "login_");
}

// A sign-in pressed the moment the login window is up, to the main window shown: it waits for
// the check wherever that takes longer than the password's hash.
void BM_SignIn(benchmark::State &state, const BenchFile *file, bool cold)
{
    turns::WriteTimes toLogin, toMain;
    for (auto _ : state) {
        frmLogin *login = startToLogin(*file, cold, toLogin);
        if (!login) {
            endRun();
            state.SkipWithError("the file was refused");
            break;
        }
        login->txtUserName->setText(QStringLiteral("admin"));
        login->txtPassword->setText(QLatin1StringView(Password));
        toMain.start();
        login->signIn();
        const bool signedIn = waitUntil([] { return frmMDI::current() != nullptr; });
        toMain.stop();
        const bool passed = waitUntil(checkEnded) && fileCheck() &&
                            fileCheck()->state() == FileCheck::State::Passed;
        endRun();
        if (!signedIn || !passed) {
            state.SkipWithError("no sign-in, or the check did not pass");
            break;
        }
    }
    toMain.report(state, label("sign-in to main", *file, cold), "main_");
}

// The check alone, from its start to its end; its processor time is the waiting thread's, not the
// check's own.
void BM_Check(benchmark::State &state, const BenchFile *file, bool cold)
{
    turns::WriteTimes times;
    for (auto _ : state) {
        if (cold)
            dropFromPageCache(file->path);
        times.start();
        FileCheck check(file->path, fileIdentity(file->path));
        while (check.state() == FileCheck::State::Checking)
            QThread::usleep(200);
        times.stop();
        if (check.state() != FileCheck::State::Passed) {
            state.SkipWithError("the check did not pass");
            break;
        }
    }
    times.report(state, label("whole check", *file, cold), "check_");
}
} // namespace

int main(int argc, char **argv)
{
    // Before anything allocates, as the program does.
    keepHeapBetweenPages();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerAllWindows();
    // A refusal is a failed run, never a message box waiting for a hand.
    setMessageHandler([](const QString &text, const QString &, QMessageBox::Icon,
                         QMessageBox::StandardButtons, QMessageBox::StandardButton) {
        std::printf("message: %s\n", qPrintable(text));
        return QMessageBox::Ok;
    });
    setEndProgramHandler([](int) {});
    std::printf("Load at the start: %s\n", qPrintable(turns::loadAverage()));

    QTemporaryDir dir;
    benchFiles() = startfiles::makeStartFiles(dir.path());

    for (const BenchFile &f : benchFiles())
        for (const bool cold : {false, true}) {
            const std::string suffix =
                f.name.toStdString() + (cold ? std::string("/cold") : std::string("/cached"));
            benchmark::RegisterBenchmark(("BM_Login/" + suffix).c_str(), BM_Login, &f, cold)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
            benchmark::RegisterBenchmark(("BM_SignIn/" + suffix).c_str(), BM_SignIn, &f, cold)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
            benchmark::RegisterBenchmark(("BM_Check/" + suffix).c_str(), BM_Check, &f, cold)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nThe start against a new file's (medians of every run; time passed, then the "
                "window thread's processor time), load %s:\n",
                qPrintable(turns::loadAverage()));
    for (const char *what : {"start to login", "sign-in to main", "whole check"})
        for (const bool cold : {false, true})
            for (const BenchFile &f : benchFiles()) {
                const QString line = label(what, f, cold) + QLatin1Char(':');
                turns::printRatio(qPrintable(line), label(what, f, cold),
                                  label(what, benchFiles()[0], cold), "fresh");
            }
    return 0;
}
