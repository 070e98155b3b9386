// What the program's open of the database file costs with every table that has identifiers full
// (9,999 rows each, the most a prefix numbers): the open as the program makes it against a
// read-only open, and the quick check of the file's pages alone (the open no longer runs it: the
// whole check runs beside the windows, see bench_start), taken in turn.
#include "FullTables.h"
#include "WriteTurns.h"
#include "data/Database.h"
#include "data/DatabaseCreation.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
QString databasePathForBench;

void BM_OpenFull(benchmark::State &state)
{
    turns::WriteTimes open, bare;
    turns::loopInTurns(
        state,
        [&] {
            open.start();
            Database db(databasePathForBench);
            open.stop();
            return db.isSound();
        },
        [&] {
            bare.start();
            Database db(databasePathForBench, Database::Mode::ReadOnly);
            bare.stop();
            return true;
        },
        "the file was refused");
    open.report(state, QStringLiteral("open"), "open_");
    bare.report(state, QStringLiteral("read-only open"), "readonly_");
}
BENCHMARK(BM_OpenFull)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_QuickCheckAlone(benchmark::State &state)
{
    Database db(databasePathForBench);
    turns::WriteTimes check, nothing;
    turns::loopInTurns(
        state,
        [&] {
            check.start();
            Statement st(db, QStringLiteral("PRAGMA quick_check(1)"));
            const bool ok = st.step() && st.text(0) == QLatin1String("ok");
            check.stop();
            return ok;
        },
        [&] {
            nothing.start();
            Statement st(db, QStringLiteral("SELECT 1"));
            const bool ok = st.step();
            nothing.stop();
            return ok;
        },
        "the check failed");
    check.report(state, QStringLiteral("quick check"), "check_");
    nothing.report(state, QStringLiteral("one statement"), "statement_");
}
BENCHMARK(BM_QuickCheckAlone)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Load at the start: %s\n", qPrintable(turns::loadAverage()));
    QTemporaryDir dir;
    databasePathForBench = dir.filePath(QStringLiteral("kvr.mdb"));
    createDatabase(databasePathForBench, QStringLiteral("admin"), QStringLiteral("bench-only"));
    {
        Database db(databasePathForBench);
        full::fillEveryPrefixedTable(db);
    }
    std::printf("File: %lld bytes\n", QFileInfo(databasePathForBench).size());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    turns::printHeading("The open and its check");
    turns::printRatio("open / read-only open:", QStringLiteral("open"),
                      QStringLiteral("read-only open"), "read-only");
    turns::printRatio("quick check alone:", QStringLiteral("quick check"),
                      QStringLiteral("one statement"), "SELECT 1");
    return 0;
}
