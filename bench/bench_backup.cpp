// A checked backup of a database holding 100,000 departments (online backup, integrity check,
// rename), against a plain file copy of the same file, measured in the same run.

#include "data/Backup.h"
#include "data/Connection.h"
#include "data/DatabaseCreation.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir *folder;

QString makeDatabase()
{
    // Built only on the first call, so both benchmarks time the same file: the path is set before
    // the connection opens, then 100,000 departments are written in one transaction.
    if (!folder) {
        folder = new QTemporaryDir;
        const QString path = folder->filePath("kvr.mdb");
        createDatabase(path, "admin", "secret");
        setDatabasePath(path);
        openConnection();
        Transaction t(*dbConnection);
        Statement st(*dbConnection,
                     "INSERT INTO Departments_Maintenance (DepartmentID, DepartmentName, "
                     "RoomRate, AdditionalNotes) VALUES (?, ?, ?, ?)");
        for (int i = 0; i < 100000; ++i) {
            st.reset();
            // Identifiers are padded to six digits, so i = 42 gives DEP000042.
            st.bind(1, QString("DEP%1").arg(i, 6, 10, QChar('0')));
            st.bind(2, QString("Department of ward block %1").arg(i));
            // Room rates cycle through 1000 to 5999, e.g. i = 5001 gives 1001.
            st.bind(3, 1000 + i % 5000);
            st.bind(4, "Second floor, east wing, next to the lifts");
            st.run();
        }
        t.commit();
    }
    return folder->filePath("kvr.mdb");
}

void BM_CheckedBackup(benchmark::State &state)
{
    const QString source = makeDatabase();
    const QString target = folder->filePath("backup.mdb");
    for (auto _ : state)
        if (!backupDatabase(source, target))
            state.SkipWithError("backup failed");
    // The size of the last backup, in bytes divided by 1 << 20 (1,048,576).
    state.counters["MiB"] = double(QFileInfo(target).size()) / (1 << 20);
}

void BM_PlainFileCopy(benchmark::State &state)
{
    const QString source = makeDatabase();
    const QString target = folder->filePath("plain.mdb");
    for (auto _ : state) {
        // QFile::copy refuses to overwrite an existing file, so without this removal every copy
        // after the first would fail.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            state.SkipWithError("copy failed");
    }
}

} // namespace

BENCHMARK(BM_CheckedBackup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFileCopy)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
