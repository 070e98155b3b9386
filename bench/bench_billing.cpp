// Computing an inpatient bill and recording a payment while many rows of other patients are
// stored: the look-ups go by the patient's index, so the other rows should not count.
#include "WriteTurns.h"
#include "billing/BillComputation.h"
#include "common/Messages.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DatabaseCreation.h"

#include <QCoreApplication>
#include <QTemporaryDir>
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

const bill::PatientPick billedPatient{.patientID = QStringLiteral("INP0"),
                                      .firstName = QStringLiteral("Kamal"),
                                      .surname = QStringLiteral("Silva"),
                                      .accountType = QStringLiteral("Corporate"),
                                      .companyID = QStringLiteral("COM0001")};

// The bill computed, then handed over to payment as the bill window does: true when neither
// was refused and the hand-over found the one amount paid.
bool billAndHandOver()
{
    const Database &db = *currentConnection();
    const auto result = bill::computeInpatientBillFor(db, billedPatient, QDate(2026, 3, 12));
    const auto *computed = std::get_if<bill::ComputedInpatientBill>(&result);
    if (!computed)
        return false;
    const bill::StoredBill stored =
        bill::billAsStored(db, {.admissionID = computed->admission.admissionID,
                                .patientID = billedPatient.patientID,
                                .totalPayable = computed->figures.net});
    return !stored.refusal && stored.bill.paidSoFar == Money::fromInt(500);
}

// The statements one bill and its hand-over run, in order, their transaction's own included:
// the text the program prepared, read as SQLite starts each.
QStringList programStatements()
{
    sqlite3 *handle = currentConnection()->handle();
    QStringList texts;
    sqlite3_trace_v2(
        handle, SQLITE_TRACE_STMT,
        [](unsigned, void *out, void *stmt, void *) {
            static_cast<QStringList *>(out)->append(
                QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(stmt))));
            return 0;
        },
        &texts);
    billAndHandOver();
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    return texts;
}

// What the bill costs at the least: the very statements the program runs, in the same
// transactions, each prepared once on the connection's handle and only bound and stepped.
class PreparedOnce
{
public:
    // The values of the statements that take any, in the order the program runs them.
    PreparedOnce(const QStringList &texts, const QList<QStringList> &values)
    {
        qsizetype next = 0;
        for (const QString &text : texts) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(currentConnection()->handle(), text.toUtf8().constData(), -1,
                                   &st, nullptr) != SQLITE_OK)
                m_sound = false;
            m_statements.push_back(st);
            m_values.emplace_back();
            if (!st || sqlite3_bind_parameter_count(st) == 0)
                continue;
            if (next < values.size())
                for (const QString &v : values[next])
                    m_values.back().push_back(v.toUtf8());
            m_sound = m_sound && next < values.size() &&
                      sqlite3_bind_parameter_count(st) == int(m_values.back().size());
            ++next;
        }
        m_sound = m_sound && next == values.size();
    }
    ~PreparedOnce()
    {
        for (sqlite3_stmt *st : m_statements)
            sqlite3_finalize(st);
    }
    PreparedOnce(const PreparedOnce &) = delete;
    PreparedOnce &operator=(const PreparedOnce &) = delete;

    // Every statement of the program and its values taken.
    bool sound() const { return m_sound; }
    // The statements that found a row.
    int run()
    {
        int found = 0;
        for (size_t i = 0; i < m_statements.size(); ++i) {
            sqlite3_stmt *st = m_statements[i];
            sqlite3_reset(st);
            for (size_t v = 0; v < m_values[i].size(); ++v)
                sqlite3_bind_text(st, int(v + 1), m_values[i][v].constData(),
                                  int(m_values[i][v].size()), SQLITE_STATIC);
            bool any = false;
            while (sqlite3_step(st) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
                any = true;
            }
            found += int(any);
        }
        return found;
    }

private:
    std::vector<sqlite3_stmt *> m_statements;
    std::vector<std::vector<QByteArray>> m_values;
    bool m_sound = true;
};

// The bill and its hand-over against the same statements prepared once, taken in turn in one
// loop so that whatever the machine does meanwhile moves both alike.
void BM_ComputeInpatientBill(benchmark::State &state)
{
    const QString patient = billedPatient.patientID, admission = QStringLiteral("ADM0"),
                  since = QStringLiteral("2026-03-01");
    // The open admission, whether it is paid, the discount, the doctor, the medicines, the
    // services, the room; then the hand-over's payments.
    PreparedOnce queries(programStatements(), {{patient},
                                               {patient, admission},
                                               {QStringLiteral("COM0001")},
                                               {QStringLiteral("DOC0001")},
                                               {patient, since},
                                               {patient, since},
                                               {QStringLiteral("ROM0001")},
                                               {patient, admission}});
    if (!queries.sound()) {
        state.SkipWithError("the program's statements are not the ones given values here");
        return;
    }
    turns::WriteTimes program, bare;
    turns::loopInTurns(
        state,
        [&] {
            program.start();
            const bool billed = billAndHandOver();
            program.stop();
            return billed;
        },
        [&] {
            bare.start();
            // Every look-up but "already paid" finds its row.
            const bool found = queries.run() == 7;
            bare.stop();
            return found;
        },
        "the bill was refused, or a look-up found nothing");
    program.report(state, QStringLiteral("bill"), "bill_");
    bare.report(state, QStringLiteral("queries"), "queries_");
}
BENCHMARK(BM_ComputeInpatientBill)->Unit(benchmark::kMicrosecond);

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
    const auto &all = turns::samples();
    const turns::Samples b = all.value(QStringLiteral("bill")),
                         q = all.value(QStringLiteral("queries"));
    if (b.failed || q.failed) {
        std::printf("\nThe bill against its statements failed: no ratio\n");
    } else if (!b.wall.empty() && !q.wall.empty()) {
        const double bw = turns::median(b.wall) * 1e3, qw = turns::median(q.wall) * 1e3,
                     bc = turns::median(b.cpu) * 1e3, qc = turns::median(q.cpu) * 1e3;
        std::printf("\nThe bill and its hand-over against the same statements prepared once "
                    "(medians of %zu turns each): %.1f us, %.1f us, ratio %.2fx | cpu %.1f us, "
                    "%.1f us, ratio %.2fx, load %s\n",
                    b.wall.size(), bw, qw, bw / qw, bc, qc, bc / qc,
                    qPrintable(turns::loadAverage()));
    }
    return 0;
}
