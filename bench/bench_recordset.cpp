// Opening and filtering a recordset over 100,000 inpatients, against a bare sqlite3_step loop
// reading the same rows into strings, measured in the same run.

#include "data/Connection.h"
#include "data/DatabaseCreation.h"
#include "data/RecordIds.h"
#include "data/Schema.h"
#include "data/SharedRecordsets.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 100000;

QTemporaryDir *folder;

void makeDatabase()
{
    if (folder)
        return;
    folder = new QTemporaryDir;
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
    for (int i = 0; i < Rows; ++i) {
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
}

void BM_BareStepIntoStrings(benchmark::State &state)
{
    makeDatabase();
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(dbConnection->handle(),
                           "SELECT rowid, * FROM Inpatients_Maintenance ORDER BY rowid", -1, &stmt,
                           nullptr);
        std::vector<std::vector<std::string>> rows;
        const int n = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::string> row;
            row.reserve(size_t(n));
            for (int c = 1; c < n; ++c) {
                const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                row.emplace_back(p ? p : "", size_t(sqlite3_column_bytes(stmt, c)));
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_BareStepIntoStrings)->Unit(benchmark::kMillisecond);

void BM_OpenInpatients(benchmark::State &state)
{
    makeDatabase();
    for (auto _ : state) {
        openInpatients();
        benchmark::DoNotOptimize(rsInpatients->recordCount());
    }
    state.counters["MB held"] = double(rsInpatients->memoryUsed()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_OpenInpatients)->Unit(benchmark::kMillisecond);

// One keystroke of a search: the prefix grows by a letter, as a user types it.
void BM_PrefixFilterKeystroke(benchmark::State &state)
{
    makeDatabase();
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
    makeDatabase();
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
    dbConnection.reset();
    delete folder;
    return 0;
}
