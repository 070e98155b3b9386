// Opening a record window over 100,000 rows and picking one, and one search keystroke.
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
        dep.bind(1, QStringLiteral("DEP%1").arg(i, 4, 10, QLatin1Char('0')));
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
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setMessageHandler([](const QString &, const QString &, QMessageBox::Icon,
                         QMessageBox::StandardButtons) { return QMessageBox::Ok; });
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
