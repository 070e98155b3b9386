// What the program's open of the database file costs with every table that has identifiers full
// (9,999 rows each, the most a prefix numbers): the open as the program makes it, quick check of
// the file's pages included, against the quick check alone and a read-only open that checks
// nothing, taken in turn.
#include "WriteTurns.h"
#include "data/Database.h"
#include "data/DatabaseCreation.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
constexpr int Rows = 9999;
QString databasePathForBench;

QVariant valueFor(const TableDef &table, const ColumnDef &column, int i)
{
    if (QLatin1StringView(column.name) == table.identifierColumn())
        return QStringLiteral("%1%2")
            .arg(QLatin1StringView(table.prefix))
            .arg(i, 4, 10, QChar('0'));
    switch (column.kind) {
    case ColumnKind::Number:
    case ColumnKind::YesNo:
        return i % 2 ? i : 0;
    case ColumnKind::Date:
        return QStringLiteral("2024-03-05");
    case ColumnKind::Time:
        return QStringLiteral("09:30:00");
    case ColumnKind::DateTime:
        return QStringLiteral("2024-03-05 09:30:00");
    default:
        return QStringLiteral("%1 %2").arg(QLatin1StringView(column.name)).arg(i);
    }
}

void fillEveryPrefixedTable(Database &db)
{
    db.exec("PRAGMA foreign_keys=OFF");
    Transaction t(db);
    for (const TableDef &table : schemaTables()) {
        if (!table.prefix)
            continue;
        QStringList names, marks;
        QList<const ColumnDef *> written;
        for (const ColumnDef &c : table.columns)
            if (!c.databaseSupplied) {
                names << QStringLiteral("\"%1\"").arg(QLatin1StringView(c.name));
                marks << QStringLiteral("?");
                written << &c;
            }
        Statement insert(db,
                         QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                             .arg(QLatin1StringView(table.name), names.join(','), marks.join(',')));
        // The rows the new file holds already (the first account) keep their numbers.
        Statement count(
            db, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1StringView(table.name)));
        const int held = count.step() ? int(count.int64(0)) : 0;
        for (int i = held + 1; i <= Rows; ++i) {
            insert.reset();
            for (int c = 0; c < written.size(); ++c)
                insert.bind(c + 1, valueFor(table, *written[c], i));
            insert.run();
        }
    }
    t.commit();
}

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
        fillEveryPrefixedTable(db);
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
