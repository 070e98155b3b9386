// Opening, re-reading, writing one row of and filtering a recordset over 100,000 inpatients, and
// a window's grid over 100,000 and 1,000,000 (--rows=N,M sets the sizes), each against its
// physical limit measured in the same run: opening against a plain loop stepping the same rows
// and copying every cell's bytes into one pool, a search keystroke against a prefix scan of the
// column's texts held in memory. The two are taken in turn in one loop and their ratio printed at
// the end with the machine's load. "peak MB" is the process's peak resident memory while the
// benchmark ran.

#include "WriteTurns.h"
#include "common/RecordGrid.h"
#include "common/RecordsetModel.h"
#include "data/Connection.h"
#include "data/DatabaseCreation.h"
#include "data/Schema.h"
#include "data/SharedRecordsets.h"
#include "reports/PageHeap.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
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

// The limit of opening: the rows stepped and every cell's bytes copied into one pool, reserved
// at the size of the last read. Returns the rows read.
size_t copyCells(size_t &lastSize)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(dbConnection->handle(),
                       "SELECT * FROM Inpatients_Maintenance ORDER BY rowid", -1, &stmt, nullptr);
    const int n = sqlite3_column_count(stmt);
    std::vector<char> pool;
    pool.reserve(lastSize);
    size_t rows = 0;
    for (; sqlite3_step(stmt) == SQLITE_ROW; ++rows)
        for (int c = 0; c < n; ++c) {
            const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
            pool.insert(pool.end(), p, p + sqlite3_column_bytes(stmt, c));
        }
    sqlite3_finalize(stmt);
    lastSize = pool.size();
    benchmark::DoNotOptimize(pool.data());
    return rows;
}

void BM_PoolBaseline(benchmark::State &state)
{
    useDatabase();
    restartPeak();
    size_t lastSize = 0;
    for (auto _ : state)
        if (copyCells(lastSize) != size_t(Rows)) {
            state.SkipWithError("the loop read the wrong number of rows");
            return;
        }
    state.counters["peak MB"] = peakMB();
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_PoolBaseline)->Unit(benchmark::kMillisecond);

QString turnName(const char *what, int rows, const char *by)
{
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1StringView(what))
        .arg(rows)
        .arg(QLatin1StringView(by));
}

// A record window's grid bound to the model it shows: its row numbers, and its columns widened
// to the rows it samples at every reset.
struct Grid
{
    RecordsetModel model;
    std::unique_ptr<QTableView> view{makeRecordGrid(nullptr, "grid", &model, [](int) {})};
    bool shows(int rows) const
    {
        return model.rowCount() == rows && view->verticalHeader()->count() == rows;
    }
};

// A window opening over the table while the rows it replaces are still held: the recordset read,
// a new grid's model set, its row numbers made. Taken in turn with the copy loop.
void BM_OpenWindow(benchmark::State &state)
{
    const int rows = int(state.range(0));
    useDatabase(rows);
    // As a window opened before: the sizes of the last read are known to both.
    openInpatients();
    size_t lastSize = 0;
    copyCells(lastSize);
    turns::WriteTimes window, loop;
    turns::loopInTurns(
        state,
        [&] {
            window.start();
            openInpatients();
            auto grid = std::make_unique<Grid>();
            grid->model.setRecordset(rsInpatients);
            window.stop();
            return rsInpatients->recordCount() == rows && grid->shows(rows);
        },
        [&] {
            loop.start();
            const size_t read = copyCells(lastSize);
            loop.stop();
            return read == size_t(rows);
        },
        "the window or the loop did not show every row");
    window.report(state, turnName("open", rows, "window"), "window_");
    loop.report(state, turnName("open", rows, "loop"), "loop_");
}

// A window opening the shared rows again while the ones it replaces are still held.
void BM_OpenInpatients(benchmark::State &state)
{
    useDatabase();
    rsInpatients.reset();
    restartPeak();
    for (auto _ : state) {
        openInpatients();
        if (rsInpatients->recordCount() != Rows) {
            state.SkipWithError("the recordset did not read every row");
            return;
        }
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
        if (rs->recordCount() != Rows) {
            state.SkipWithError("the recordset did not read every row");
            return;
        }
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
        const int before = rsInpatients->recordCount();
        const QString id = QString("NEW%1").arg(i++, 6, 10, QChar('0'));
        rsInpatients->addNew();
        rsInpatients->setValue(0, id);
        rsInpatients->setValue(1, "Kamala");
        rsInpatients->update();
        if (rsInpatients->recordCount() != before + 1 || rsInpatients->text(0) != id) {
            state.SkipWithError("the new row is not the current one");
            break;
        }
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
        const QString name = QString("Kamala%1").arg(i++ % 100);
        rsInpatients->setValue(1, name);
        rsInpatients->update();
        if (rsInpatients->text(1) != name) {
            state.SkipWithError("the row does not show the name written");
            return;
        }
    }
}
BENCHMARK(BM_UpdateOneRow)->Arg(1000)->Arg(Rows)->Unit(benchmark::kMicrosecond);

// A search keystroke in a window's grid over FirstName, taken in turn with a prefix scan of the
// column's texts held in memory (ignoring letter case, as the search does) finding the same rows.
// Typing a letter narrows what the last text kept; a backspace looks at every row again.
void BM_SearchKeystroke(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const bool backspace = state.range(1) != 0;
    useDatabase(rows);
    openInpatients();
    const RecordsetPtr rs = rsInpatients;
    Grid grid;
    grid.model.setRecordset(rs);
    const int col = rs->columnIndex("FirstName");
    std::vector<std::string> names;
    names.reserve(size_t(rows));
    for (int r = 0; r < rows; ++r)
        names.push_back(rs->storedAt(r, col).toStdString());
    const auto scan = [&](const std::string &prefix) {
        std::vector<quint32> keep;
        for (size_t r = 0; r < names.size(); ++r) {
            const std::string &name = names[r];
            bool match = name.size() >= prefix.size();
            for (size_t i = 0; match && i < prefix.size(); ++i)
                match = (name[i] | 0x20) == prefix[i]; // the typed texts are lower-case letters
            if (match)
                keep.push_back(quint32(r));
        }
        return keep;
    };
    // Each step types its text over the one before it, or takes back its last letter.
    const std::vector<std::pair<std::string, std::string>> steps{
        {"k", "ka"},   {"ka", "kam"},   {"kam", "kama"}, {"kama", "kamal"}, {"n", "ni"},
        {"ni", "nim"}, {"nim", "nima"}, {"p", "pr"},     {"pr", "pri"},     {"pri", "priy"}};
    std::map<std::string, size_t> found;
    for (const auto &[before, after] : steps) {
        found[before] = scan(before).size();
        found[after] = scan(after).size();
    }
    size_t step = 0;
    turns::WriteTimes keystroke, baseline;
    turns::loopInTurns(
        state,
        [&] {
            const auto &[shorter, longer] = steps[step % steps.size()];
            const std::string &from = backspace ? longer : shorter;
            const std::string &to = backspace ? shorter : longer;
            rs->setFilter(col, QString::fromStdString(from));
            keystroke.start();
            rs->setFilter(col, QString::fromStdString(to));
            keystroke.stop();
            const size_t shown = size_t(rs->recordCount());
            return shown == found[to] && shown > 0 && grid.shows(int(shown)) &&
                   rs->storedAt(int(shown) - 1, col)
                       .startsWith(QString::fromStdString(to), Qt::CaseInsensitive);
        },
        [&] {
            const auto &[shorter, longer] = steps[step++ % steps.size()];
            const std::string &to = backspace ? shorter : longer;
            baseline.start();
            const std::vector<quint32> keep = scan(to);
            baseline.stop();
            return !keep.empty();
        },
        "a keystroke did not show the rows a scan finds");
    const char *what = backspace ? "backspace" : "letter";
    keystroke.report(state, turnName(what, rows, "window"), "keystroke_");
    baseline.report(state, turnName(what, rows, "scan"), "scan_");
    rs->clearFilter();
}

void BM_PrefixFilterDateColumn(benchmark::State &state)
{
    useDatabase();
    openInpatients();
    for (auto _ : state) {
        rsInpatients->setFilter(4, "1");
        if (rsInpatients->recordCount() != Rows) { // every birth date here is in the 1900s
            state.SkipWithError("the filter did not keep every row");
            return;
        }
    }
    rsInpatients->clearFilter();
}
BENCHMARK(BM_PrefixFilterDateColumn)->Unit(benchmark::kMillisecond);

void printRatios(const QList<int> &sizes)
{
    std::printf("\nEach operation against its limit (medians of every turn; time passed, then "
                "processor time), load %s:\n",
                qPrintable(turns::loadAverage()));
    for (const int rows : sizes) {
        const QString n = QString::number(rows);
        turns::printRatio(qPrintable("open " + n + " rows:"), turnName("open", rows, "window"),
                          turnName("open", rows, "loop"), "loop");
        for (const char *what : {"letter", "backspace"})
            turns::printRatio(qPrintable(QStringLiteral("%1 %2 rows:").arg(what, n)),
                              turnName(what, rows, "window"), turnName(what, rows, "scan"), "scan");
    }
}

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: the arrays one open frees are there for the next, for the window and
    // the loop alike.
    keepHeapBetweenPages();
    // A grid needs the widgets; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("Load at the start: %s\n", qPrintable(turns::loadAverage()));
    QList<int> sizes{Rows, 10 * Rows};
    for (int i = 1; i < argc; ++i)
        if (const QString arg = QString::fromLocal8Bit(argv[i]); arg.startsWith("--rows=")) {
            sizes.clear();
            for (const QString &n : arg.mid(7).split(QLatin1Char(',')))
                sizes << n.toInt();
        }
    for (const int rows : std::as_const(sizes)) {
        const int turns = rows >= 1000000 ? 8 : 30;
        benchmark::RegisterBenchmark("BM_OpenWindow", BM_OpenWindow)
            ->Arg(rows)
            ->Iterations(turns)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SearchKeystroke", BM_SearchKeystroke)
            ->Args({rows, 0})
            ->Args({rows, 1})
            ->Iterations(10 * turns)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios(sizes);
    rsInpatients.reset();
    dbConnection.reset();
    folders.clear();
    return 0;
}
