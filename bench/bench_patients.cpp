// Step 1's Add New and Save, and the Step buttons' look-ups, with 100,000 patients and 100,000
// admissions stored.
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
constexpr int Rows = 100000;

QString number(int i)
{
    return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
}

// Identifiers outside the four-digit rule, so Add New still has numbers to give.
void fill()
{
    auto db = currentConnection();
    Transaction t(*db);
    Statement patient(*db, QStringLiteral("INSERT INTO Inpatients_Maintenance VALUES (?, 'Sunil', "
                                          "'Silva', 'Male', '1980-05-17', '-', 'Galle', "
                                          "'0912233', '-', 'Teacher', 'Married', 'Individual', "
                                          "'-', '-', '2024-06-01')"));
    Statement admission(*db, QStringLiteral("INSERT INTO Inpatients_Admission VALUES (?, ?, ?, "
                                            "'2024-05-30', '09:15:00', 'Ailment', 'Fever', '-', "
                                            "'-', 'DOC0001', 'Dr.Perera', 'DEP0001', 'Surgery', "
                                            "'WRD0001', 1, ?, '-')"));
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
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

void fillNewPatient(frmInpatientsMaintenance &w)
{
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
    frmInpatientsMaintenance w;
    for (auto _ : state) {
        w.addNew();
        benchmark::DoNotOptimize(w.mode());
    }
}
BENCHMARK(BM_Step1AddNew)->Unit(benchmark::kMillisecond);

// Save answered Yes, with the hand-over that starts the patient's guardian.
void BM_Step1Save(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto *w = new frmInpatientsMaintenance;
        fillNewPatient(*w);
        state.ResumeTiming();
        w->save();
        state.PauseTiming();
        delete w;
        if (QWidget *g = openWindow(QStringLiteral("frmGuardiansMaintenance")))
            delete g;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Step1Save)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_OpenAdmissionLookUp(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        const QString patient = QStringLiteral("P") + number(1 + (i++ * 7919) % Rows);
        benchmark::DoNotOptimize(openAdmissionRowOf(*currentConnection(), patient));
    }
}
BENCHMARK(BM_OpenAdmissionLookUp)->Unit(benchmark::kMicrosecond);

void BM_RoomHolderLookUp(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        const QString room = QStringLiteral("R") + number(1 + (i++ * 7919) % Rows);
        benchmark::DoNotOptimize(roomHolder(*currentConnection(), room, QString()));
    }
}
BENCHMARK(BM_RoomHolderLookUp)->Unit(benchmark::kMicrosecond);

// The whole "Step 3" button: the look-up and the admission window showing the row found.
void BM_Step3Button(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        const QString patient = QStringLiteral("P") + number(1 + (i++ * 7919) % Rows);
        benchmark::DoNotOptimize(stepToAdmission(patient, QString()));
    }
}
BENCHMARK(BM_Step3Button)->Unit(benchmark::kMillisecond);

// The physical limit of reading the patients: SQLite's scan of the table.
void BM_ScanPatients(benchmark::State &state)
{
    for (auto _ : state) {
        Statement st(*currentConnection(),
                     QStringLiteral("SELECT rowid, * FROM Inpatients_Maintenance"));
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setMessageHandler([](const QString &, const QString &, QMessageBox::Icon,
                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) {
        return buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok;
    });
    registerAllWindows();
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
