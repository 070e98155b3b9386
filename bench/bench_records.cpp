// Opening a record window over 100,000 rows and picking one, one search keystroke, and a window's
// Save, Update and Delete (question answered, message shown, back to idle) against the bare
// statement of each, from a thousand rows to a million.
#include "WriteTurns.h"
#include "common/Messages.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DatabaseCreation.h"
#include "data/SharedRecordsets.h"
#include "reference/frmDepartmentsMaintenance.h"
#include "reference/frmRoomsMaintenance.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
constexpr int Rows = 100000;
// The untimed pause before each timed write, both sides alike.
constexpr int PauseMs = 10;

void fill(int rows = Rows, bool withRooms = true)
{
    auto db = currentConnection();
    Transaction t(*db);
    Statement dep(*db, QStringLiteral("INSERT INTO Departments_Maintenance VALUES (?, ?, ?, ?)"));
    Statement room(
        *db, QStringLiteral("INSERT INTO Rooms_Maintenance VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"));
    for (int i = 1; i <= rows; ++i) {
        dep.reset();
        room.reset();
        // Not of the window's identifier form, so Add New still finds a number to give.
        dep.bind(1, QStringLiteral("D%1").arg(i));
        dep.bind(2, QStringLiteral("Department %1").arg(i));
        dep.bind(3, i % 5000);
        dep.bind(4, QStringLiteral("-"));
        dep.run();
        if (!withRooms)
            continue;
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
// ---- Writes against the bare statement ----------------------------------------------------------
// Each write of a window (question answered, message shown, back to idle) is set beside the bare
// statement it comes down to, in one transaction under the same journal and sync, on the same
// table at the same row count, the two taken in turn. Only the write is timed; each run puts back
// what it used up (rows and identifier numbers), so every iteration measures a write that
// succeeds.

QTemporaryDir *benchDir = nullptr;
QString defaultPath;

// The database of that many departments, made once and then made the connection.
void useRows(int rows)
{
    static QHash<int, QString> made;
    if (!made.contains(rows)) {
        const QString path = benchDir->filePath(QStringLiteral("rows%1.mdb").arg(rows));
        createDatabase(path, QStringLiteral("admin"), QStringLiteral("bench-only"));
        setDatabasePath(path);
        openConnection();
        fill(rows, false);
        made.insert(rows, path);
    }
    setDatabasePath(made.value(rows));
    openConnection();
}

int highestSaved()
{
    Statement st(*currentConnection(),
                 QStringLiteral("SELECT Highest FROM IdentifierNumbers WHERE Prefix = 'DEP'"));
    return st.step() ? int(st.int64(0)) : 0;
}

// Removes the rows written after the mark and gives their identifier numbers back.
void putBack(qint64 lastRowId, int highest)
{
    auto db = currentConnection();
    Transaction t(*db);
    Statement drop(*db, QStringLiteral("DELETE FROM Departments_Maintenance WHERE rowid > ?"));
    drop.bind(1, lastRowId);
    drop.run();
    Statement ids(*db, QStringLiteral("UPDATE IdentifierNumbers SET Highest = ? WHERE Prefix = "
                                      "'DEP'"));
    ids.bind(1, highest);
    ids.run();
    t.commit();
}

qint64 lastRowId()
{
    Statement st(*currentConnection(),
                 QStringLiteral("SELECT MAX(rowid) FROM Departments_Maintenance"));
    return st.step() ? st.int64(0) : 0;
}

int departmentCount()
{
    Statement st(*currentConnection(),
                 QStringLiteral("SELECT COUNT(*) FROM Departments_Maintenance"));
    return st.step() ? int(st.int64(0)) : 0;
}

bool stored(qint64 rowId)
{
    Statement st(*currentConnection(),
                 QStringLiteral("SELECT 1 FROM Departments_Maintenance WHERE rowid = ?"));
    st.bind(1, rowId);
    return st.step();
}

// The stored row just before that one. The read is over when this returns: a statement left
// open would keep the file's read lock, and the write after it would skip taking that lock and
// checking the file, which no write of the program can.
qint64 rowBefore(qint64 rowId)
{
    Statement st(*currentConnection(), QStringLiteral("SELECT MAX(rowid) FROM "
                                                      "Departments_Maintenance WHERE rowid < ?"));
    st.bind(1, rowId);
    return st.step() ? st.int64(0) : -1;
}

QString runName(const char *write, const char *by, int rows)
{
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1StringView(write))
        .arg(rows)
        .arg(QLatin1StringView(by));
}

// One run of a write at the benchmark's row count, the window's and the bare statement's taken
// in turn in the same loop (which goes first alternates), so whatever the machine and the file
// do meanwhile moves both alike. That database is made the connection, from an empty log; at the
// end the table is checked to hold what it should before what the run used up (rows and
// identifier numbers) is put back.
class PairedRun
{
public:
    PairedRun(benchmark::State &state, const char *write)
        : rows(int(state.range(0))), m_state(state), m_write(write)
    {
        useRows(rows);
        window.pauseMs = bare.pauseMs = PauseMs;
        m_mark = lastRowId();
        m_highest = highestSaved();
    }
    template <class WindowTurn, class BareTurn>
    void loop(WindowTurn &&windowTurn, BareTurn &&bareTurn, const char *failure)
    {
        turns::loopInTurns(m_state, windowTurn, bareTurn, failure);
    }
    // The rows written back in place of those deleted stay, keeping the count.
    void keepRowsWritten() { m_mark = lastRowId(); }
    void finish(int expectedRows)
    {
        if (departmentCount() != expectedRows)
            m_state.SkipWithError("the table does not hold the rows it should");
        putBack(m_mark, m_highest);
        window.report(m_state, runName(m_write, "window", rows), "window_");
        bare.report(m_state, runName(m_write, "bare", rows), "bare_");
    }

    const int rows;
    turns::WriteTimes window, bare;

private:
    benchmark::State &m_state;
    const char *m_write;
    qint64 m_mark = 0;
    int m_highest = 0;
};

// A row in place of one deleted, at the end of the table, so the count stays.
void writeBack()
{
    const qint64 n = lastRowId() + 1;
    Statement st(*currentConnection(),
                 QStringLiteral("INSERT INTO Departments_Maintenance (DepartmentID, "
                                "DepartmentName, RoomRate, AdditionalNotes) VALUES (?, "
                                "'Radiology', 1500, '-')"));
    st.bind(1, QStringLiteral("R%1").arg(n));
    st.run();
}

// Save against INSERT: Add New reads the rows afresh, as the window does, untimed; the bare
// insert takes the next identifier number as the window would.
void BM_Save(benchmark::State &state)
{
    PairedRun run(state, "Save");
    {
        frmDepartmentsMaintenance w;
        const auto windowTurn = [&] {
            w.addNew();
            w.txtDepartmentName->setText(QStringLiteral("Radiology"));
            w.txtRoomRate->setText(QStringLiteral("1500"));
            const int before = w.rows()->recordCount();
            run.window.start();
            w.save();
            run.window.stop();
            return w.mode() == RecordWindow::Mode::Idle && w.rows()->recordCount() == before + 1;
        };
        const auto bareTurn = [&] {
            const QString id =
                QStringLiteral("DEP%1").arg(highestSaved() + 1, 4, 10, QLatin1Char('0'));
            return turns::timedBare(
                run.bare,
                QStringLiteral("INSERT INTO Departments_Maintenance (DepartmentID, "
                               "DepartmentName, RoomRate, AdditionalNotes) VALUES "
                               "(?, ?, ?, ?)"),
                {id, QStringLiteral("Radiology"), 1500, QStringLiteral("-")});
        };
        run.loop(windowTurn, bareTurn, "a record was not saved");
    }
    run.finish(run.rows + 2 * int(state.iterations()));
}

// Update against UPDATE, each on a row of its own in the middle of the table; picking the
// window's row is not timed.
void BM_Update(benchmark::State &state)
{
    PairedRun run(state, "Update");
    const int middle = run.rows / 2;
    frmDepartmentsMaintenance w;
    int n = 0;
    const auto windowTurn = [&] {
        w.rows()->moveTo(middle);
        w.pickRow(middle);
        const QString name = QStringLiteral("Department %1").arg(++n);
        w.txtDepartmentName->setText(name);
        run.window.start();
        w.update();
        run.window.stop();
        return w.mode() == RecordWindow::Mode::Idle && w.rows()->textAt(middle, 1) == name;
    };
    const auto bareTurn = [&] {
        return turns::timedBare(
            run.bare,
            QStringLiteral("UPDATE Departments_Maintenance SET DepartmentName = ?, "
                           "RoomRate = ?, AdditionalNotes = ? WHERE rowid = ?"),
            {QStringLiteral("Department %1").arg(++n), 1500, QStringLiteral("-"), middle + 3});
    };
    run.loop(windowTurn, bareTurn, "a record was not updated");
    run.finish(run.rows);
}

// Delete against DELETE, both in the middle of the table: the window deletes the row in the
// middle of its rows, the bare statement the stored row just before it, which the window has
// passed and never reaches again. Each writes a row back at the end of the table, untimed, so
// the count stays.
void BM_Delete(benchmark::State &state)
{
    PairedRun run(state, "Delete");
    {
        frmDepartmentsMaintenance w;
        const auto windowTurn = [&] {
            w.rows()->moveTo(run.rows / 2);
            w.pickRow(run.rows / 2);
            const qint64 id = w.rows()->rowId();
            run.window.start();
            w.deleteRecord();
            run.window.stop();
            // Checked by its key: counting the rows would read the whole table between two
            // writes, leaving the next to run with the processor's caches cold.
            const bool deleted = w.mode() == RecordWindow::Mode::Idle && !stored(id);
            writeBack();
            return deleted;
        };
        const auto bareTurn = [&] {
            w.rows()->moveTo(run.rows / 2);
            const qint64 id = rowBefore(w.rows()->rowId());
            const bool deleted = turns::timedBare(
                run.bare, QStringLiteral("DELETE FROM Departments_Maintenance WHERE rowid = ?"),
                {id});
            writeBack();
            return deleted;
        };
        run.loop(windowTurn, bareTurn, "a record was not deleted");
    }
    run.keepRowsWritten();
    run.finish(run.rows);
}

void printRatios()
{
    turns::printHeading("Each window write");
    for (const char *write : {"Save", "Update", "Delete"})
        for (const QString &name : turns::samples().keys()) {
            const QStringList parts = name.split(QLatin1Char(' '));
            if (parts[0] == QLatin1StringView(write) && parts[2] == QLatin1StringView("window"))
                turns::printRatio(qPrintable(QStringLiteral("%1 %2 rows:").arg(parts[0], parts[1])),
                                  name, runName(write, "bare", parts[1].toInt()));
        }
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setMessageHandler([](const QString &, const QString &, QMessageBox::Icon,
                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) {
        return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
    std::printf("Load at the start: %s\n", qPrintable(turns::loadAverage()));
    QTemporaryDir dir;
    benchDir = &dir;
    const QString path = dir.filePath(QStringLiteral("kvr.mdb"));
    createDatabase(path, QStringLiteral("admin"), QStringLiteral("bench-only"));
    setDatabasePath(path);
    openConnection();
    fill();
    // --rows=1000,100000,1000000 sets the row counts of the writes (a million takes a while to
    // build, so it is asked for by hand).
    QList<int> counts{1000, 100000};
    for (int i = 1; i < argc; ++i)
        if (const QString arg = QString::fromLocal8Bit(argv[i]); arg.startsWith("--rows=")) {
            counts.clear();
            for (const QString &n : arg.mid(7).split(QLatin1Char(',')))
                counts << n.toInt();
        }
    using Write = void (*)(benchmark::State &);
    for (const auto &[name, write] : std::initializer_list<std::pair<const char *, Write>>{
             {"BM_Save", BM_Save}, {"BM_Update", BM_Update}, {"BM_Delete", BM_Delete}}) {
        auto *b = benchmark::RegisterBenchmark(name, write);
        for (const int n : std::as_const(counts))
            b->Arg(n);
        b->Unit(benchmark::kMillisecond)->Iterations(100);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios();
    return 0;
}
