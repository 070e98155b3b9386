// Computing an inpatient bill and recording a payment while many rows of other patients are
// stored: the look-ups go by the patient's index, so the other rows should not count.
#include "billing/BillComputation.h"
#include "common/Messages.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DatabaseCreation.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int OtherRows = 10000;

QString id(const char *prefix, int n)
{
    return QString::fromLatin1(prefix) + QString::number(n);
}

void fill()
{
    auto db = currentConnection();
    Transaction t(*db);
    db->exec("INSERT INTO Doctors_Maintenance (DoctorID, ServiceCharges) VALUES ('DOC0001', 1500)");
    db->exec("INSERT INTO Rooms_Maintenance (RoomID, RoomCost) VALUES ('ROM0001', 2000)");
    db->exec(
        "INSERT INTO Companies_Maintenance (CompanyID, DiscountAllowed) VALUES ('COM0001', 10)");
    Statement admission(*db,
                        QStringLiteral("INSERT INTO Inpatients_Admission (AdmissionID, PatientID, "
                                       "AdmissionDate, AssignedDoctorID, RoomID) VALUES (?, ?, "
                                       "'2026-03-01', 'DOC0001', 'ROM0001')"));
    Statement medicine(*db, QStringLiteral("INSERT INTO Medical_Treatments (TreatmentID, "
                                           "PatientID, DateOfIssue, UnitPrice, Qty, Total) "
                                           "VALUES (?, ?, '2026-03-02', 150.5, 2, 301)"));
    Statement service(*db, QStringLiteral("INSERT INTO Service_Treatments (TreatmentID, PatientID, "
                                          "TreatmentDate, ServiceCharge) VALUES (?, ?, "
                                          "'2026-03-02', 1200)"));
    Statement payment(*db, QStringLiteral("INSERT INTO Inpatient_Billing (InvoiceID, AdmissionID, "
                                          "PatientID, AmountPaid, BillStatus) VALUES (?, ?, ?, "
                                          "500, 'UNPAID')"));
    // Patient 0 is billed; the others hold the rows that must not be read.
    for (int i = 0; i <= OtherRows; ++i) {
        const QString patient = id("INP", i), adm = id("ADM", i);
        for (Statement *s : {&admission, &medicine, &service, &payment})
            s->reset();
        admission.bind(1, adm);
        admission.bind(2, patient);
        admission.run();
        medicine.bind(1, id("MTR", i));
        medicine.bind(2, patient);
        medicine.run();
        service.bind(1, id("STR", i));
        service.bind(2, patient);
        service.run();
        payment.bind(1, id("PAY-", i));
        payment.bind(2, adm);
        payment.bind(3, patient);
        payment.run();
    }
    // 100,000 payment rows in all.
    for (int i = 0; i < 90000; ++i) {
        payment.reset();
        payment.bind(1, id("PAY", i));
        payment.bind(2, id("ADM", i % OtherRows + 1));
        payment.bind(3, id("INP", i % OtherRows + 1));
        payment.run();
    }
    t.commit();
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

void BM_ComputeInpatientBill(benchmark::State &state)
{
    const bill::PatientPick patient{.patientID = QStringLiteral("INP0"),
                                    .firstName = QStringLiteral("Kamal"),
                                    .surname = QStringLiteral("Silva"),
                                    .accountType = QStringLiteral("Corporate"),
                                    .companyID = QStringLiteral("COM0001")};
    const QDate billed(2026, 3, 12);
    for (auto _ : state) {
        auto result = bill::computeInpatientBillFor(*currentConnection(), patient, billed);
        if (!std::holds_alternative<bill::ComputedInpatientBill>(result))
            state.SkipWithError("the bill was refused");
        benchmark::DoNotOptimize(result);
        // The hand-over's own look-ups.
        benchmark::DoNotOptimize(amountsPaid(*currentConnection(), patient.patientID, "ADM0"));
    }
}
BENCHMARK(BM_ComputeInpatientBill)->Unit(benchmark::kMicrosecond);

// Recording one instalment with 100,000 payment rows stored: the admission's paid-so-far by the
// patient index, then the row written with its next identifier in one transaction.
void BM_SavePayment(benchmark::State &state)
{
    auto db = currentConnection();
    for (auto _ : state) {
        const auto paid = bill::sumFigures(amountsPaid(*db, QStringLiteral("INP0"), "ADM0"),
                                           QStringLiteral("Total Paid So Far"));
        const BillRow row{{"AdmissionID", "ADM0"},
                          {"PatientID", "INP0"},
                          {"AmountPaid", "1"},
                          {"TotalPaidSoFar", (*paid + Money::fromInt(1)).toStorage()},
                          {"BillStatus", "UNPAID"}};
        benchmark::DoNotOptimize(insertWithNextId(*db, "Inpatient_Billing", row));
        state.PauseTiming();
        db->exec("DELETE FROM Inpatient_Billing WHERE rowid = (SELECT MAX(rowid) FROM "
                 "Inpatient_Billing)");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SavePayment)->Unit(benchmark::kMicrosecond);

// What reading every stored treatment and payment would cost: the price of a scan.
void BM_ScanEveryTreatmentAndPayment(benchmark::State &state)
{
    for (auto _ : state) {
        double sum = 0;
        for (const char *sql : {"SELECT Total FROM Medical_Treatments",
                                "SELECT ServiceCharge FROM Service_Treatments",
                                "SELECT AmountPaid FROM Inpatient_Billing"}) {
            Statement st(*currentConnection(), QString::fromLatin1(sql));
            while (st.step())
                sum += st.real(0);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ScanEveryTreatmentAndPayment)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
