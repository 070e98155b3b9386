// A master report of 1,000, 10,000 and 100,000 departments: the command read whole, laid out
// into pages and written to a PDF; beside it the baseline of SQLite's scan of the same rows
// with one copy of their bytes, and the read and the lay-out on their own.

#include "data/Connection.h"
#include "data/DatabaseCreation.h"
#include "reports/ReportCommands.h"
#include "reports/ReportPainter.h"
#include "reports/Reports.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

QTemporaryDir *folder;
int rowsHeld = -1;

void makeDatabase(int rows)
{
    if (rowsHeld == rows)
        return;
    delete folder;
    folder = new QTemporaryDir;
    const QString path = folder->filePath("kvr.mdb");
    createDatabase(path, "admin", "secret");
    setDatabasePath(path);
    openConnection();
    Transaction t(*dbConnection);
    Statement st(*dbConnection, "INSERT INTO Departments_Maintenance (DepartmentID, "
                                "DepartmentName, RoomRate, AdditionalNotes) VALUES (?, ?, ?, ?)");
    for (int i = 0; i < rows; ++i) {
        st.reset();
        st.bind(1, QString("DEP%1").arg(i, 6, 10, QChar('0')));
        st.bind(2, QString("Department of ward block %1").arg(i));
        st.bind(3, 1000 + i % 5000);
        st.bind(4, "Second floor, east wing, next to the lifts");
        st.run();
    }
    t.commit();
    rowsHeld = rows;
}

RenderContext context()
{
    RenderContext c;
    c.printedAt = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
    return c;
}

void BM_ReportToPdf(benchmark::State &state)
{
    makeDatabase(int(state.range(0)));
    const Layout &layout = *findLayout("RptDepartmentMaster");
    const QString pdf = folder->filePath("report.pdf");
    for (auto _ : state) {
        const ReportResult result = runReportCommand(layout.command);
        QPdfWriter writer(pdf);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        printReport(writer, layout, result, context());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadCommand(benchmark::State &state)
{
    makeDatabase(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(runReportCommand("DepartmentMasterReport"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LayOut(benchmark::State &state)
{
    makeDatabase(int(state.range(0)));
    const Layout &layout = *findLayout("RptDepartmentMaster");
    const ReportResult result = runReportCommand(layout.command);
    for (auto _ : state)
        benchmark::DoNotOptimize(layOutReport(layout, result, context()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The physical limit: SQLite's scan and one copy of each value's bytes.
void BM_ScanBaseline(benchmark::State &state)
{
    makeDatabase(int(state.range(0)));
    Database db(databasePath(), Database::Mode::ReadOnly);
    for (auto _ : state) {
        Statement st(db, "SELECT * FROM Departments_Maintenance ORDER BY rowid");
        QByteArray copy;
        while (st.step())
            for (int c = 0; c < st.columnCount(); ++c)
                copy.append(reinterpret_cast<const char *>(sqlite3_column_text(st.handle(), c)),
                            sqlite3_column_bytes(st.handle(), c));
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_ReportToPdf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCommand)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOut)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanBaseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Painting text needs the font database; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
