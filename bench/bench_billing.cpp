// Computing an inpatient bill and recording a payment while many rows of other patients are
// stored: the look-ups go by the patient's index, so the other rows should not count.
#include "WriteTurns.h"
#include "billing/BillComputation.h"
#include "common/Messages.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DatabaseCreation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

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
}

// The median time of each run of a benchmark, with its iterations, for the ratio printed at the
// end. The library first runs a benchmark briefly to choose its iterations: only the runs of the
// most iterations, its repetitions, count.
QMap<QString, std::vector<std::pair<qint64, double>>> &medians()
{
    static QMap<QString, std::vector<std::pair<qint64, double>>> m;
    return m;
}

std::vector<double> repetitionMedians(const QString &name)
{
    const std::vector<std::pair<qint64, double>> runs = medians().value(name);
    qint64 most = 0;
    for (const auto &[iterations, median] : runs)
        most = std::max(most, iterations);
    std::vector<double> out;
    for (const auto &[iterations, median] : runs)
        if (iterations == most)
            out.push_back(median);
    return out;
}

void keepMedian(benchmark::State &state, const QString &name, std::vector<double> &times)
{
    if (times.empty())
        return;
    const double median = turns::median(times);
    medians()[name].push_back({qint64(state.iterations()), median});
    state.counters["median_us"] = median;
}

const bill::PatientPick billedPatient{.patientID = QStringLiteral("INP0"),
                                      .firstName = QStringLiteral("Kamal"),
                                      .surname = QStringLiteral("Silva"),
                                      .accountType = QStringLiteral("Corporate"),
                                      .companyID = QStringLiteral("COM0001")};

void BM_ComputeInpatientBill(benchmark::State &state)
{
    const QDate billed(2026, 3, 12);
    std::vector<double> times;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        auto result = bill::computeInpatientBillFor(*currentConnection(), billedPatient, billed);
        // The hand-over's own look-ups.
        const QStringList paid =
            admissionPayments(*currentConnection(), billedPatient.patientID, "ADM0").amountsPaid;
        times.push_back(double(clock.nsecsElapsed()) / 1e3);
        if (!std::holds_alternative<bill::ComputedInpatientBill>(result) || paid.size() != 1) {
            state.SkipWithError("the bill was refused");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    keepMedian(state, QStringLiteral("bill"), times);
}
BENCHMARK(BM_ComputeInpatientBill)->Unit(benchmark::kMicrosecond);

// The bill's eight look-ups, each prepared once and only bound and stepped in the loop: what
// the bill costs at the least.
void BM_BillQueriesPreparedOnce(benchmark::State &state)
{
    const Database &db = *currentConnection();
    struct Query
    {
        const char *sql;
        QStringList values;
    };
    const QString patient = billedPatient.patientID, since = QStringLiteral("2026-03-01");
    const Query queries[] = {
        {"SELECT AdmissionID, AdmissionDate, AssignedDoctorID, DepartmentID, DepartmentName, "
         "WardNo, RoomID, AdmissionTime FROM Inpatients_Admission AS a WHERE a.PatientID = ?1 "
         "AND NOT EXISTS (SELECT 1 FROM Discharge_Maintenance AS d WHERE d.PatientID = ?1 AND "
         "d.AdmissionID = a.AdmissionID) ORDER BY a.rowid DESC LIMIT 1",
         {patient}},
        {"SELECT 1 FROM Inpatient_Billing WHERE PatientID = ? AND AdmissionID = ? AND "
         "BillStatus = 'PAID' LIMIT 1",
         {patient, "ADM0"}},
        {"SELECT DiscountAllowed FROM Companies_Maintenance WHERE CompanyID = ? ORDER BY rowid "
         "LIMIT 1",
         {"COM0001"}},
        {"SELECT ServiceCharges FROM Doctors_Maintenance WHERE DoctorID = ? ORDER BY rowid "
         "LIMIT 1",
         {"DOC0001"}},
        {"SELECT Total FROM Medical_Treatments WHERE PatientID = ? AND DateOfIssue >= ?",
         {patient, since}},
        {"SELECT ServiceCharge FROM Service_Treatments WHERE PatientID = ? AND TreatmentDate >= ?",
         {patient, since}},
        {"SELECT RoomCost FROM Rooms_Maintenance WHERE RoomID = ? ORDER BY rowid LIMIT 1",
         {"ROM0001"}},
        {"SELECT AmountPaid FROM Inpatient_Billing WHERE PatientID = ? AND AdmissionID = ?",
         {patient, "ADM0"}},
    };
    // Prepared once on the connection's own handle, the values as UTF-8 ready to bind.
    sqlite3 *handle = db.handle();
    std::vector<sqlite3_stmt *> prepared;
    std::vector<std::vector<QByteArray>> values;
    for (const Query &q : queries) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(handle, q.sql, -1, &st, nullptr);
        prepared.push_back(st);
        values.emplace_back();
        for (const QString &v : q.values)
            values.back().push_back(v.toUtf8());
    }
    std::vector<double> times;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        int found = 0;
        for (size_t i = 0; i < prepared.size(); ++i) {
            sqlite3_stmt *st = prepared[i];
            sqlite3_reset(st);
            for (size_t v = 0; v < values[i].size(); ++v)
                sqlite3_bind_text(st, int(v + 1), values[i][v].constData(),
                                  int(values[i][v].size()), SQLITE_STATIC);
            bool any = false;
            while (sqlite3_step(st) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
                any = true;
            }
            found += int(any);
        }
        times.push_back(double(clock.nsecsElapsed()) / 1e3);
        // Every look-up but "already paid" finds its row.
        if (found != 7) {
            state.SkipWithError("a look-up found nothing");
            break;
        }
    }
    for (sqlite3_stmt *st : prepared)
        sqlite3_finalize(st);
    keepMedian(state, QStringLiteral("queries"), times);
}
BENCHMARK(BM_BillQueriesPreparedOnce)->Unit(benchmark::kMicrosecond);

int highestPayment(const Database &db)
{
    Statement st(db, QStringLiteral("SELECT Highest FROM IdentifierNumbers WHERE Prefix = ?"));
    st.bindText(1, QString::fromLatin1(tableDef(u"Inpatient_Billing").prefix));
    return st.step() ? int(st.int64(0)) : 0;
}

// Recording one instalment with 100,000 payment rows stored: the admission's paid-so-far by the
// patient index, then the row written with its next identifier in one transaction. Each saved
// row is removed and its identifier number given back, untimed, so the numbers never run out.
void BM_SavePayment(benchmark::State &state)
{
    auto db = currentConnection();
    const int highest = highestPayment(*db);
    for (auto _ : state) {
        const auto paid =
            bill::sumFigures(admissionPayments(*db, QStringLiteral("INP0"), "ADM0").amountsPaid,
                             QStringLiteral("Total Paid So Far"));
        const BillRow row{{"AdmissionID", "ADM0"},
                          {"PatientID", "INP0"},
                          {"AmountPaid", "1"},
                          {"TotalPaidSoFar", (*paid + Money::fromInt(1)).toStorage()},
                          {"BillStatus", "UNPAID"}};
        const auto saved = insertWithNextId(*db, "Inpatient_Billing", row);
        if (!saved) {
            state.SkipWithError("the payment was refused");
            break;
        }
        state.PauseTiming();
        Transaction t(*db);
        Statement drop(*db, QStringLiteral("DELETE FROM Inpatient_Billing WHERE rowid = ?"));
        drop.bind(1, saved->rowId);
        drop.run();
        Statement back(*db, QStringLiteral("UPDATE IdentifierNumbers SET Highest = ? WHERE "
                                           "Prefix = ?"));
        back.bind(1, highest);
        back.bindText(2, QString::fromLatin1(tableDef(u"Inpatient_Billing").prefix));
        back.run();
        t.commit();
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
        if (sum <= 0) {
            state.SkipWithError("nothing was read");
            break;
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
    // Each repetition's ratio of its own medians, and the median of those ratios.
    const std::vector<double> bill = repetitionMedians(QStringLiteral("bill")),
                              queries = repetitionMedians(QStringLiteral("queries"));
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(bill.size(), queries.size()); ++i)
        ratios.push_back(bill[i] / queries[i]);
    if (!ratios.empty())
        std::printf("\nThe bill against its queries prepared once (medians of %zu repetitions): "
                    "%.1f us, %.1f us, ratio %.2fx (lowest %.2fx, highest %.2fx), load %s\n",
                    ratios.size(), turns::median(bill), turns::median(queries),
                    turns::median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()),
                    qPrintable(turns::loadAverage()));
    return 0;
}
