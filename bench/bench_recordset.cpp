// Opening, re-reading, writing one row of and filtering a recordset over 100,000 inpatients,
// against the physical limit measured in the same run: a plain loop stepping the same rows and
// copying every cell's bytes into one pool. "peak MB" is the process's peak resident memory
// while the benchmark ran.

#include "data/Connection.h"
#include "data/DatabaseCreation.h"
#include "data/Schema.h"
#include "data/SharedRecordsets.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int Rows = 100000;

std::map<int, std::unique_ptr<QTemporaryDir>> folders;

// A database holding the given number of inpatients, made once, set as the program's database.
void useDatabase(int rows = Rows)
{
    auto &folder = folders[rows];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        const QString path = folder->filePath("kvr.mdb");
        createDatabase(path, "admin", "secret");
        setDatabasePath(path);
        openConnection();
        Transaction t(*dbConnection);
        Statement st(*dbConnection,
                     "INSERT INTO Inpatients_Maintenance (PatientID, FirstName, Surname, Gender, "
                     "DateOfBirth, NICNumber, Address, PhoneNoHome, PhoneNoMob, PatientOccupation, "
                     "CivilStatus, AccountType, CompanyID, CompanyName) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QStringList first{"Nimal", "Kamala", "Sunil", "Priya", "Ruwan", "Anoma", "Chaminda"};
        for (int i = 0; i < rows; ++i) {
            st.reset();
            st.bind(1, QString("INP%1").arg(i, 6, 10, QChar('0')));
            st.bind(2, first[i % first.size()] + QString::number(i % 97));
            st.bind(3, QString("Perera-%1").arg(i % 1000));
            st.bind(4, i % 2 ? "Male" : "Female");
            st.bind(5, QString("19%1-0%2-1%3").arg(50 + i % 50).arg(1 + i % 9).arg(i % 10));
            st.bind(6, QString("%1V").arg(800000000 + i));
            st.bind(7, QString("%1 Galle Road, Colombo %2").arg(i % 500).arg(i % 15));
            st.bind(8, "0112345678");
            st.bind(9, "0771234567");
            st.bind(10, "Teacher");
            st.bind(11, "Married");
            st.bind(12, i % 3 ? "Individual" : "Corporate");
            st.bind(13, i % 3 ? "-" : "COM0001");
            st.bind(14, i % 3 ? "-" : "Ceylon Tea Company");
            st.run();
        }
        t.commit();
        dbConnection->exec("PRAGMA wal_checkpoint(TRUNCATE)"); // as a database at rest
    }
    setDatabasePath(folder->filePath("kvr.mdb"));
    openConnection();
}

// The kernel's record of the process's peak resident memory, restarted from the present.
void restartPeak()
{
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double peakMB()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void BM_PoolBaseline(benchmark::State &state)
{
    useDatabase();
    restartPeak();
    size_t lastSize = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(dbConnection->handle(),
                           "SELECT * FROM Inpatients_Maintenance ORDER BY rowid", -1, &stmt,
                           nullptr);
        const int n = sqlite3_column_count(stmt);
        std::vector<char> pool;
        pool.reserve(lastSize);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < n; ++c) {
                const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                pool.insert(pool.end(), p, p + sqlite3_column_bytes(stmt, c));
            }
        sqlite3_finalize(stmt);
        lastSize = pool.size();
        benchmark::DoNotOptimize(pool.data());
    }
    state.counters["peak MB"] = peakMB();
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_PoolBaseline)->Unit(benchmark::kMillisecond);

// A window opening the shared rows again while the ones it replaces are still held.
void BM_OpenInpatients(benchmark::State &state)
{
    useDatabase();
    rsInpatients.reset();
    restartPeak();
    for (auto _ : state) {
        openInpatients();
        benchmark::DoNotOptimize(rsInpatients->recordCount());
    }
    state.counters["MB held"] = double(rsInpatients->memoryUsed()) / (1024.0 * 1024.0);
    state.counters["peak MB"] = peakMB();
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_OpenInpatients)->Unit(benchmark::kMillisecond);

// A window reading its own rows again.
void BM_RequeryInpatients(benchmark::State &state)
{
    useDatabase();
    openInpatients();
    RecordsetPtr rs = rsInpatients;
    rsInpatients.reset();
    restartPeak();
    for (auto _ : state) {
        rs->requery();
        benchmark::DoNotOptimize(rs->recordCount());
    }
    state.counters["peak MB"] = peakMB();
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_RequeryInpatients)->Unit(benchmark::kMillisecond);

// Saving one new row and updating one row; the cost must not grow with the rows held.
void BM_InsertOneRow(benchmark::State &state)
{
    useDatabase(int(state.range(0)));
    openInpatients();
    int i = 0;
    for (auto _ : state) {
        rsInpatients->addNew();
        rsInpatients->setValue(0, QString("NEW%1").arg(i++, 6, 10, QChar('0')));
        rsInpatients->setValue(1, "Kamala");
        rsInpatients->update();
    }
    Statement(*dbConnection, "DELETE FROM Inpatients_Maintenance WHERE PatientID LIKE 'NEW%'")
        .run();
}
BENCHMARK(BM_InsertOneRow)->Arg(1000)->Arg(Rows)->Unit(benchmark::kMicrosecond);

void BM_UpdateOneRow(benchmark::State &state)
{
    useDatabase(int(state.range(0)));
    openInpatients();
    rsInpatients->moveTo(int(state.range(0)) / 2);
    int i = 0;
    for (auto _ : state) {
        rsInpatients->setValue(1, QString("Kamala%1").arg(i++ % 100));
        rsInpatients->update();
    }
}
BENCHMARK(BM_UpdateOneRow)->Arg(1000)->Arg(Rows)->Unit(benchmark::kMicrosecond);

// One keystroke of a search: the prefix grows by a letter, as a user types it.
void BM_PrefixFilterKeystroke(benchmark::State &state)
{
    useDatabase();
    openInpatients();
    const QStringList typed{"k", "ka", "kam", "kama", "kamal", "kamala1"};
    int i = 0;
    for (auto _ : state) {
        rsInpatients->setFilter(1, typed[i++ % typed.size()]);
        benchmark::DoNotOptimize(rsInpatients->recordCount());
    }
}
BENCHMARK(BM_PrefixFilterKeystroke)->Unit(benchmark::kMillisecond);

void BM_PrefixFilterDateColumn(benchmark::State &state)
{
    useDatabase();
    openInpatients();
    for (auto _ : state) {
        rsInpatients->setFilter(4, "1");
        benchmark::DoNotOptimize(rsInpatients->recordCount());
    }
}
BENCHMARK(BM_PrefixFilterDateColumn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rsInpatients.reset();
    dbConnection.reset();
    folders.clear();
    return 0;
}
