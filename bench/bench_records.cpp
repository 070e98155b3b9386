// Opening a record window over 100,000 rows and picking one, one search keystroke, and a Save
// and an Update (question answered, message shown, back to idle) over those rows.
#include "common/Messages.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DatabaseCreation.h"
#include "data/SharedRecordsets.h"
#include "reference/frmDepartmentsMaintenance.h"
#include "reference/frmRoomsMaintenance.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int Rows = 100000;

void fill()
{
    auto db = currentConnection();
    Transaction t(*db);
    Statement dep(*db, QStringLiteral("INSERT INTO Departments_Maintenance VALUES (?, ?, ?, ?)"));
    Statement room(
        *db, QStringLiteral("INSERT INTO Rooms_Maintenance VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"));
    for (int i = 1; i <= Rows; ++i) {
        dep.reset();
        room.reset();
        // Not of the window's identifier form, so Add New still finds a number to give.
        dep.bind(1, QStringLiteral("D%1").arg(i));
        dep.bind(2, QStringLiteral("Department %1").arg(i));
        dep.bind(3, i % 5000);
        dep.bind(4, QStringLiteral("-"));
        dep.run();
        room.bind(1, QStringLiteral("ROM%1").arg(i, 4, 10, QLatin1Char('0')));
        room.bind(2, i);
        room.bind(3, QStringLiteral("DEP0001"));
        room.bind(4, QStringLiteral("Department 1"));
        room.bind(5, QStringLiteral("WRD0001"));
        room.bind(6, 1);
        room.bind(7, 1500);
        room.bind(8, QStringLiteral("-"));
        room.run();
    }
    t.commit();
    // As a database at rest: the rows in the main file, not waiting in the log.
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

template <class Window> void openAndPick(benchmark::State &state)
{
    for (auto _ : state) {
        Window w;
        w.rows()->moveTo(Rows / 2);
        w.pickRow(Rows / 2);
        benchmark::DoNotOptimize(w.mode());
    }
}

void BM_OpenDepartmentsAndPick(benchmark::State &state)
{
    openAndPick<frmDepartmentsMaintenance>(state);
}
BENCHMARK(BM_OpenDepartmentsAndPick)->Unit(benchmark::kMillisecond);

void BM_OpenRoomsAndPick(benchmark::State &state)
{
    openAndPick<frmRoomsMaintenance>(state);
}
BENCHMARK(BM_OpenRoomsAndPick)->Unit(benchmark::kMillisecond);

void BM_OpenRoomsRowsOnly(benchmark::State &state)
{
    for (auto _ : state) {
        openRooms();
        benchmark::DoNotOptimize(rsRooms->recordCount());
    }
}
BENCHMARK(BM_OpenRoomsRowsOnly)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State &state)
{
    frmDepartmentsMaintenance w;
    w.cboSearchType->setCurrentIndex(1); // Department Name
    w.txtSearch->setText(QStringLiteral("Department 1"));
    bool longer = true;
    for (auto _ : state) {
        // One more or one fewer character, as typing and backspace do.
        w.txtSearch->setText(longer ? QStringLiteral("Department 12")
                                    : QStringLiteral("Department 1"));
        longer = !longer;
        benchmark::DoNotOptimize(w.rows()->recordCount());
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);
// Only the Save is timed: Add New reads the rows afresh, as the window does.
void BM_SaveDepartment(benchmark::State &state)
{
    frmDepartmentsMaintenance w;
    for (auto _ : state) {
        state.PauseTiming();
        w.addNew();
        w.txtDepartmentName->setText(QStringLiteral("Radiology"));
        w.txtRoomRate->setText(QStringLiteral("1500"));
        state.ResumeTiming();
        w.save();
        benchmark::DoNotOptimize(w.mode());
    }
    state.counters["rows"] = double(w.rows()->recordCount());
}
BENCHMARK(BM_SaveDepartment)->Unit(benchmark::kMillisecond)->Iterations(30);

// Only the Update is timed; picking the row is not.
void BM_UpdateDepartment(benchmark::State &state)
{
    frmDepartmentsMaintenance w;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.rows()->moveTo(Rows / 2);
        w.pickRow(Rows / 2);
        w.txtDepartmentName->setText(QStringLiteral("Department %1").arg(++n));
        state.ResumeTiming();
        w.update();
        benchmark::DoNotOptimize(w.mode());
    }
}
BENCHMARK(BM_UpdateDepartment)->Unit(benchmark::kMillisecond)->Iterations(100);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setMessageHandler([](const QString &, const QString &, QMessageBox::Icon,
                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) {
        return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kvr.mdb"));
    createDatabase(path, QStringLiteral("admin"), QStringLiteral("bench-only"));
    setDatabasePath(path);
    openConnection();
    fill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
