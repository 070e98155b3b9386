// What the start's check of the journal's tie costs: the file layer's first use in a fresh process
// (registered, and one journal written in a temporary folder to see whether the library leaves
// the tie's bytes zero) against the program's open of its database file that follows it at
// start. Each sample is a process of its own, since the check runs once a run; the two are timed
// in the same process, one after the other.
#include "WriteTurns.h"
#include "data/Database.h"
#include "data/DatabaseCreation.h"
#include "data/FileLayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {
QString databasePathForBench;

// In the fresh process: the check's time passed and processor time, then the open's.
int timeStart(const QString &path)
{
    sqlite3_initialize();
    QElapsedTimer clock;
    double cpu = turns::threadCpuMs();
    clock.start();
    rollbackVfs();
    const double checkMs = double(clock.nsecsElapsed()) / 1e6,
                 checkCpu = turns::threadCpuMs() - cpu;
    cpu = turns::threadCpuMs();
    clock.restart();
    const bool sound = Database(path).isSound();
    const double openMs = double(clock.nsecsElapsed()) / 1e6, openCpu = turns::threadCpuMs() - cpu;
    std::printf("%f %f %f %f\n", checkMs, checkCpu, openMs, openCpu);
    return sound ? 0 : 1;
}

void BM_StartTieCheck(benchmark::State &state)
{
    turns::Samples &check = turns::samples()[QStringLiteral("check")];
    turns::Samples &open = turns::samples()[QStringLiteral("open")];
    for (auto _ : state) {
        QProcess start;
        start.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--start"), databasePathForBench});
        const QStringList figures = start.waitForFinished(60000) && start.exitCode() == 0
                                        ? QString::fromLatin1(start.readAllStandardOutput())
                                              .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                        : QStringList();
        if (figures.size() != 4) {
            check.failed = open.failed = true;
            state.SkipWithError("the process did not open the file");
            break;
        }
        check.wall.push_back(figures[0].toDouble());
        check.cpu.push_back(figures[1].toDouble());
        open.wall.push_back(figures[2].toDouble());
        open.cpu.push_back(figures[3].toDouble());
    }
    state.counters["check_ms"] = turns::median(check.wall);
    state.counters["open_ms"] = turns::median(open.wall);
}
BENCHMARK(BM_StartTieCheck)->Unit(benchmark::kMillisecond)->Iterations(30);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--start") == 0)
        return timeStart(QString::fromLocal8Bit(argv[2]));
    std::printf("Load at the start: %s\n", qPrintable(turns::loadAverage()));
    QTemporaryDir dir;
    databasePathForBench = dir.filePath(QStringLiteral("kvr.mdb"));
    createDatabase(databasePathForBench, QStringLiteral("admin"), QStringLiteral("bench-only"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    turns::printHeading("The start's check of the journal's tie");
    turns::printRatio("tie check / open:", QStringLiteral("check"), QStringLiteral("open"), "open");
    return 0;
}
