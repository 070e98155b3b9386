// Step 1's Add New and Save (against the bare INSERT of the same row, taken in turn with it),
// and the Step buttons' look-ups, with 100,000 patients and 100,000 admissions stored. Each
// checks that it did what it should.
#include "WriteTurns.h"
#include "app/registerWindows.h"
#include "common/Messages.h"
#include "common/WindowRegistry.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DatabaseCreation.h"
#include "data/PatientRecords.h"
#include "patients/AdmissionSteps.h"
#include "patients/frmInpatientsMaintenance.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Each table gets this many rows, and the look-up benchmarks pick keys modulo it, so every key
// they ask for was stored by fill.
constexpr int Rows = 100000;

// Pads to six digits, e.g. 42 gives "000042", so "P" + number(42) is "P000042".
QString number(int i)
{
    return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
}

// Identifiers outside the four-digit rule, so Add New still has numbers to give.
void fill()
{
    auto db = currentConnection();
    // All 200,000 inserts share one transaction, committed once at the end, with the two
    // statements prepared once and reset before each row's binds.
    Transaction t(*db);
    Statement patient(*db, QStringLiteral("INSERT INTO Inpatients_Maintenance VALUES (?, 'Sunil', "
                                          "'Silva', 'Male', '1980-05-17', '-', 'Galle', "
                                          "'0912233', '-', 'Teacher', 'Married', 'Individual', "
                                          "'-', '-', '2024-06-01')"));
    Statement admission(*db, QStringLiteral("INSERT INTO Inpatients_Admission VALUES (?, ?, ?, "
                                            "'2024-05-30', '09:15:00', 'Ailment', 'Fever', '-', "
                                            "'-', 'DOC0001', 'Dr.Perera', 'DEP0001', 'Surgery', "
                                            "'WRD0001', 1, ?, '-')"));
    // Row i gets patient P+i and one admission that points back to that same patient key, so every
    // patient's admission and room can be looked up.
    for (int i = 1; i <= Rows; ++i) {
        patient.reset();
        patient.bind(1, QStringLiteral("P") + number(i));
        patient.run();
        admission.reset();
        admission.bind(1, QStringLiteral("A") + number(i));
        admission.bind(2, QStringLiteral("P") + number(i));
        admission.bind(3, QStringLiteral("G") + number(i));
        admission.bind(4, QStringLiteral("R") + number(i));
        admission.run();
    }
    t.commit();
}

void fillNewPatient(frmInpatientsMaintenance &w)
{
    // Add New comes first so the fields set below belong to the new record it starts.
    w.addNew();
    w.txtFirstName->setText(QStringLiteral("Amara"));
    w.txtSurname->setText(QStringLiteral("Perera"));
    w.cboGender->setCurrentIndex(1);
    w.dtpDateOfBirth->setDate(QDate(1990, 1, 2));
    w.txtAddress->setPlainText(QStringLiteral("Kandy"));
    w.txtPhoneHome->setText(QStringLiteral("0812233"));
    w.txtPatientOccupation->setText(QStringLiteral("Clerk"));
    w.cboCivilStatus->setCurrentIndex(1);
    w.cboAccountType->setCurrentIndex(1);
}

void BM_Step1AddNew(benchmark::State &state)
{
    // One window serves every iteration; only the repeated Add New is measured, and the loop stops
    // with an error as soon as the window is not left in Adding mode.
    frmInpatientsMaintenance w;
    for (auto _ : state) {
        w.addNew();
        if (w.mode() != RecordWindow::Mode::Adding) {
            state.SkipWithError("no new record was started");
            break;
        }
    }
}
BENCHMARK(BM_Step1AddNew)->Unit(benchmark::kMillisecond);

qint64 lastPatient()
{
    // Returns 0 when the statement yields no row.
    Statement st(*currentConnection(), QStringLiteral("SELECT MAX(rowid) FROM "
                                                      "Inpatients_Maintenance"));
    return st.step() ? st.int64(0) : 0;
}

int highestPatientNumber()
{
    // Returns 0 when IdentifierNumbers has no row for the prefix.
    Statement st(*currentConnection(),
                 QStringLiteral("SELECT Highest FROM IdentifierNumbers WHERE Prefix = 'INP'"));
    return st.step() ? int(st.int64(0)) : 0;
}

// Save answered Yes, with the hand-over that starts the patient's guardian, against the bare
// INSERT of such a row. The rows and identifier numbers a run uses up are given back at its end.
void BM_Step1Save(benchmark::State &state)
{
    // Taken before any turn, so the cleanup below can remove every row this run adds and restore
    // the counter that Add New advanced.
    const qint64 mark = lastPatient();
    const int highest = highestPatientNumber();
    turns::WriteTimes window, bare;
    int n = 0;
    turns::loopInTurns(
        state,
        [&] {
            // A fresh window each turn, so every Save starts from a newly filled record rather
            // than one left by the last turn.
            auto *w = new frmInpatientsMaintenance;
            fillNewPatient(*w);
            const qint64 before = lastPatient();
            window.start();
            w->save();
            window.stop();
            // The window is gone before the guardian window is opened and deleted, and both steps
            // fall after window.stop, so neither is timed.
            delete w;
            if (QWidget *g = openWindow(QStringLiteral("frmGuardiansMaintenance")))
                delete g;
            // Success means a row with a higher rowid now exists.
            return lastPatient() > before;
        },
        [&] {
            // The bare rows get keys B000001, B000002 and so on; n only grows, so no key repeats
            // across turns.
            return turns::timedBare(
                bare,
                QStringLiteral("INSERT INTO Inpatients_Maintenance VALUES (?, 'Amara', 'Perera', "
                               "'Female', '1990-01-02', '-', 'Kandy', '0812233', '-', 'Clerk', "
                               "'Single', 'Individual', '-', '-', '2026-12-15')"),
                {QStringLiteral("B") + number(++n)});
        },
        "a patient was not saved");
    auto db = currentConnection();
    // In one transaction, deletes every row past the mark (the window's and the bare ones alike)
    // and puts the INP counter back, so the table is as fill left it for the benchmarks that
    // follow.
    Transaction t(*db);
    Statement drop(*db, QStringLiteral("DELETE FROM Inpatients_Maintenance WHERE rowid > ?"));
    drop.bind(1, mark);
    drop.run();
    Statement ids(*db,
                  QStringLiteral("UPDATE IdentifierNumbers SET Highest = ? WHERE Prefix = 'INP'"));
    ids.bind(1, highest);
    ids.run();
    t.commit();
    window.report(state, QStringLiteral("save"), "window_");
    bare.report(state, QStringLiteral("save bare"), "bare_");
}
// A fixed count keeps the number of rows added, and then removed, bounded.
BENCHMARK(BM_Step1Save)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_OpenAdmissionLookUp(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        // A stride of 7919 spreads the picks over the table: i = 0, 1, 2 give P000001, P007920,
        // P015839.
        const QString patient = QStringLiteral("P") + number(1 + (i++ * 7919) % Rows);
        // A negative row means no open admission was found.
        if (openAdmissionRowOf(*currentConnection(), patient) < 0) {
            state.SkipWithError("the open admission was not found");
            break;
        }
    }
}
BENCHMARK(BM_OpenAdmissionLookUp)->Unit(benchmark::kMicrosecond);

void BM_RoomHolderLookUp(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        // Rooms use the same stride over the R keys bound in fill.
        const QString room = QStringLiteral("R") + number(1 + (i++ * 7919) % Rows);
        if (roomHolder(*currentConnection(), room, QString()).isEmpty()) {
            state.SkipWithError("the room's holder was not found");
            break;
        }
    }
}
BENCHMARK(BM_RoomHolderLookUp)->Unit(benchmark::kMicrosecond);

// The whole "Step 3" button: the look-up and the admission window showing the row found.
void BM_Step3Button(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        const QString patient = QStringLiteral("P") + number(1 + (i++ * 7919) % Rows);
        // A false return means the admission window did not show the row, which ends the loop with
        // an error.
        if (!stepToAdmission(patient, QString())) {
            state.SkipWithError("the admission was not shown");
            break;
        }
    }
}
BENCHMARK(BM_Step3Button)->Unit(benchmark::kMillisecond);

// The physical limit of reading the patients: SQLite's scan of the table.
void BM_ScanPatients(benchmark::State &state)
{
    for (auto _ : state) {
        Statement st(*currentConnection(),
                     QStringLiteral("SELECT rowid, * FROM Inpatients_Maintenance"));
        // Every column's text length is summed and passed to DoNotOptimize, so each value is
        // really read.
        qint64 bytes = 0;
        while (st.step())
            for (int c = 0; c < st.columnCount(); ++c)
                bytes += st.text(c).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ScanPatients)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication exists, so the widgets need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Questions offering Yes are answered Yes and anything else Ok, so Save's prompts go ahead
    // with no one at the keyboard.
    setMessageHandler([](const QString &, const QString &, QMessageBox::Icon,
                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) {
        return buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok;
    });
    // Needed before BM_Step1Save, whose openWindow finds the guardian window by name.
    registerAllWindows();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kvr.mdb"));
    createDatabase(path, QStringLiteral("admin"), QStringLiteral("bench-only"));
    setDatabasePath(path);
    openConnection();
    // Runs once, after the connection is open and before any benchmark.
    fill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The ratio is printed after Shutdown, from the samples the Save benchmark reported.
    turns::printHeading("Step 1's Save");
    turns::printRatio("Save and hand-over:", QStringLiteral("save"), QStringLiteral("save bare"));
    return 0;
}
