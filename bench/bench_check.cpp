// The program's whole check of the database file against the sqlite3 shell's
// `sqlite3 FILE "PRAGMA integrity_check"` (same library), taken in turn, on a new file, one with
// every prefixed table full, and that one with 100,000 and with 1,000,000 appointments more; with
// the file's pages in the page cache and dropped from it; on the machine as it is and with every
// core kept busy by a spinning thread of this program. The program's check is timed from its
// making to its end, the shell's from its start to its exit. Without a sqlite3 shell on the PATH
// it says so and measures nothing.
#include "StartFiles.h"
#include "WriteTurns.h"
#include "data/FileCheck.h"
#include "reports/PageHeap.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <thread>
#include <vector>

namespace {
using startfiles::BenchFile;

QString shellPath;

// A spinning thread on every core for as long as it lives.
class BusyCores
{
public:
    BusyCores()
    {
        const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i)
            m_threads.emplace_back([this] {
                while (!m_stop.load(std::memory_order_relaxed))
                    m_spins.fetch_add(1, std::memory_order_relaxed);
            });
    }
    ~BusyCores()
    {
        m_stop = true;
        for (std::thread &t : m_threads)
            t.join();
    }
    BusyCores(const BusyCores &) = delete;
    BusyCores &operator=(const BusyCores &) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::atomic<unsigned long> m_spins{0};
    std::vector<std::thread> m_threads;
};

QString label(const char *what, const BenchFile &file, bool cold, bool busy)
{
    return QStringLiteral("%1, %2, %3, %4")
        .arg(QLatin1StringView(what), file.name,
             cold ? QStringLiteral("cold") : QStringLiteral("cached"),
             busy ? QStringLiteral("busy") : QStringLiteral("quiet"));
}

bool programCheck(const BenchFile &file, bool cold, turns::WriteTimes &times)
{
    if (cold)
        startfiles::dropFromPageCache(file.path);
    times.start();
    FileCheck check(file.path, fileIdentity(file.path));
    // Waited for as the program waits, in the event loop.
    QEventLoop loop;
    QObject::connect(&check, &FileCheck::ended, &loop, &QEventLoop::quit);
    if (check.state() == FileCheck::State::Checking)
        loop.exec();
    times.stop();
    return check.state() == FileCheck::State::Passed;
}

bool shellCheck(const BenchFile &file, bool cold, turns::WriteTimes &times)
{
    if (cold)
        startfiles::dropFromPageCache(file.path);
    QProcess shell;
    times.start();
    shell.start(shellPath, {file.path, QStringLiteral("PRAGMA integrity_check")});
    const bool ran = shell.waitForFinished(-1);
    times.stop();
    return ran && shell.exitCode() == 0 && shell.readAllStandardOutput().trimmed() == "ok";
}

void BM_Check(benchmark::State &state, const BenchFile *file, bool cold, bool busy)
{
    const std::unique_ptr<BusyCores> cores(busy ? new BusyCores : nullptr);
    turns::WriteTimes program, shell;
    turns::loopInTurns(
        state, [&] { return programCheck(*file, cold, program); },
        [&] { return shellCheck(*file, cold, shell); }, "a check did not pass");
    program.report(state, label("check", *file, cold, busy), "program_");
    shell.report(state, label("shell", *file, cold, busy), "shell_");
}
} // namespace

int main(int argc, char **argv)
{
    // Before anything allocates, as the program does.
    keepHeapBetweenPages();
    QCoreApplication app(argc, argv);
    shellPath = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shellPath.isEmpty()) {
        std::printf("No sqlite3 shell on the PATH (package sqlite3): nothing to measure.\n");
        return 0;
    }
    std::printf("Load at the start: %s\n", qPrintable(turns::loadAverage()));
    QTemporaryDir dir;
    static const std::vector<BenchFile> files = startfiles::makeStartFiles(dir.path());

    for (const bool busy : {false, true})
        for (const BenchFile &f : files)
            for (const bool cold : {false, true}) {
                const std::string name = "BM_Check/" + f.name.toStdString() +
                                         (cold ? "/cold" : "/cached") + (busy ? "/busy" : "/quiet");
                benchmark::RegisterBenchmark(name.c_str(), BM_Check, &f, cold, busy)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(f.name == QLatin1String("fresh") ? 20 : 6);
            }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nThe program's whole check against the shell's (medians of every run; time "
                "passed, then the waiting thread's processor time), load %s:\n",
                qPrintable(turns::loadAverage()));
    for (const bool busy : {false, true})
        for (const bool cold : {false, true})
            for (const BenchFile &f : files) {
                const QString line = label("check", f, cold, busy) + QLatin1Char(':');
                turns::printRatio(qPrintable(line), label("check", f, cold, busy),
                                  label("shell", f, cold, busy), "shell");
            }
    return 0;
}
