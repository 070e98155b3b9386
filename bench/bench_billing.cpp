// Computing an inpatient bill and recording a payment while many rows of other patients are
// stored: the look-ups go by the patient's index, so the other rows should not count.
#include "WriteTurns.h"
#include "billing/BillComputation.h"
#include "common/Messages.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DatabaseCreation.h"
#include "data/Values.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <tuple>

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

// The figures a bill gives: its net total, and what its hand-over found paid so far.
struct BillFigures
{
    Money net;
    Money paidSoFar;
};

const QDate billingDay(2026, 3, 12);

// The bill as Apply computes it and, with handOver, then read as Go To Payments hands it over:
// the figures the one statement gives.
std::optional<BillFigures> programFigures(bool handOver)
{
    const Database &db = *currentConnection();
    const auto result = bill::computeInpatientBillFor(db, billedPatient, billingDay);
    const auto *computed = std::get_if<bill::ComputedInpatientBill>(&result);
    if (!computed)
        return std::nullopt;
    if (!handOver)
        return BillFigures{computed->figures.net, Money()};
    const bill::StoredBill stored =
        bill::billAsStored(db, {.admissionID = computed->admission.admissionID,
                                .patientID = billedPatient.patientID,
                                .totalPayable = computed->figures.net});
    if (stored.refusal)
        return std::nullopt;
    return BillFigures{computed->figures.net, stored.bill.paidSoFar};
}

// The bill computed, then handed over to payment as the bill window does: true when neither
// was refused and the hand-over found the one amount paid.
bool billAndHandOver()
{
    const auto f = programFigures(true);
    return f && f->paidSoFar == Money::fromInt(500);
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

// The fewest statements that compute the bill, with what its hand-over reads or without: one,
// prepared once, which reads the open admission with every figure beside it (the treatments'
// and payments' stored figures joined in one text each), in the one read transaction a single
// statement is. The arithmetic is the program's own, the figures' checks included.
class OneStatement
{
public:
    enum class Payments { Skipped, Read };
    explicit OneStatement(Payments payments)
    {
        QByteArray text(sql);
        if (payments == Payments::Skipped)
            text.replace(paymentsColumn, "NULL");
        if (sqlite3_prepare_v2(currentConnection()->handle(), text.constData(), -1, &m_st,
                               nullptr) != SQLITE_OK)
            m_st = nullptr;
    }
    ~OneStatement() { sqlite3_finalize(m_st); }
    OneStatement(const OneStatement &) = delete;
    OneStatement &operator=(const OneStatement &) = delete;
    bool sound() const { return m_st != nullptr; }

    // The bill's net total and the hand-over's paid so far; nothing when a figure is refused.
    std::optional<BillFigures> run(const QDate &billed)
    {
        sqlite3_reset(m_st);
        sqlite3_bind_text(m_st, 1, patient, -1, SQLITE_STATIC);
        sqlite3_bind_text(m_st, 2, company, -1, SQLITE_STATIC);
        if (sqlite3_step(m_st) != SQLITE_ROW)
            return std::nullopt;
        const auto text = [this](int col) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_st, col)),
                                     sqlite3_column_bytes(m_st, col));
        };
        const auto list = [&](int col) {
            return sqlite3_column_type(m_st, col) == SQLITE_NULL
                       ? QStringList()
                       : text(col).split(QChar(0x1f), Qt::KeepEmptyParts);
        };
        // Every column taken, then the statement ended: its read lock goes with it.
        const bool paid = sqlite3_column_int(m_st, 7) != 0;
        const QString admissionDate = text(0), discountText = text(1), doctorText = text(2),
                      roomText = text(3);
        const QStringList medicines = list(4), services = list(5), payments = list(6);
        sqlite3_reset(m_st);
        const QDate admitted = QDate::fromString(admissionDate.left(10), Qt::ISODate);
        const auto days = bill::lengthOfStay(admitted, billed);
        const auto discount = Money::fromText(discountText);
        const auto doctor = Money::fromText(doctorText);
        const auto room = Money::fromText(roomText);
        const auto medical = bill::sumFigures(medicines, QStringLiteral("Medical"));
        const auto service = bill::sumFigures(services, QStringLiteral("Service"));
        const auto paidSoFar = bill::sumFigures(payments, QStringLiteral("Paid"));
        if (paid || !days || !discount || !bill::discountInRange(*discount) || !doctor || !room ||
            medicines.isEmpty() || services.isEmpty() || !medical || !service || !paidSoFar)
            return std::nullopt;
        const bill::InpatientBill f = bill::computeInpatientBill({.days = *days,
                                                                  .doctorPerDay = *doctor,
                                                                  .roomPerDay = *room,
                                                                  .medicalTreatments = *medical,
                                                                  .serviceTreatments = *service,
                                                                  .discountPercent = discount});
        for (const Money &m : {f.doctors, f.medical, f.service, f.room, f.total, f.tax, f.net})
            if (!storesExactly(m.toStorage()))
                return std::nullopt;
        return BillFigures{f.net, *paidSoFar};
    }

private:
    static constexpr const char *patient = "INP0";
    static constexpr const char *company = "COM0001";
    static constexpr const char *paymentsColumn =
        R"((SELECT group_concat(ifnull("AmountPaid", ''), char(31)) FROM "Inpatient_Billing"
        WHERE "PatientID" = ?1 AND "AdmissionID" = a."AdmissionID"))";
    static constexpr const char *sql = R"(
SELECT a."AdmissionDate",
       (SELECT "DiscountAllowed" FROM "Companies_Maintenance" WHERE "CompanyID" = ?2
        ORDER BY rowid LIMIT 1),
       (SELECT "ServiceCharges" FROM "Doctors_Maintenance" WHERE "DoctorID" = a."AssignedDoctorID"
        ORDER BY rowid LIMIT 1),
       (SELECT "RoomCost" FROM "Rooms_Maintenance" WHERE "RoomID" = a."RoomID"
        ORDER BY rowid LIMIT 1),
       (SELECT group_concat(ifnull("Total", ''), char(31)) FROM "Medical_Treatments"
        WHERE "PatientID" = ?1 AND "DateOfIssue" >= substr(a."AdmissionDate", 1, 10)),
       (SELECT group_concat(ifnull("ServiceCharge", ''), char(31)) FROM "Service_Treatments"
        WHERE "PatientID" = ?1 AND "TreatmentDate" >= substr(a."AdmissionDate", 1, 10)),
       (SELECT group_concat(ifnull("AmountPaid", ''), char(31)) FROM "Inpatient_Billing"
        WHERE "PatientID" = ?1 AND "AdmissionID" = a."AdmissionID"),
       EXISTS (SELECT 1 FROM "Inpatient_Billing" WHERE "PatientID" = ?1
               AND "AdmissionID" = a."AdmissionID" AND "BillStatus" = 'PAID')
FROM "Inpatients_Admission" AS a
WHERE a."PatientID" = ?1
  AND NOT EXISTS (SELECT 1 FROM "Discharge_Maintenance" AS d
                  WHERE d."PatientID" = ?1 AND d."AdmissionID" = a."AdmissionID")
ORDER BY a.rowid DESC
LIMIT 1)";
    sqlite3_stmt *m_st = nullptr;
};

// The program against the one statement, taken in turn; the figures must agree first.
void againstOneStatement(benchmark::State &state, bool handOver, const QString &name)
{
    OneStatement one(handOver ? OneStatement::Payments::Read : OneStatement::Payments::Skipped);
    const auto expected = one.sound() ? one.run(billingDay) : std::nullopt;
    const auto program = programFigures(handOver);
    const auto same = [&](const std::optional<BillFigures> &f) {
        return f && f->net == expected->net && f->paidSoFar == expected->paidSoFar;
    };
    if (!expected || !same(program) || (handOver && expected->paidSoFar != Money::fromInt(500))) {
        state.SkipWithError("the one statement and the program do not give the same figures");
        return;
    }
    turns::WriteTimes programTimes, oneTimes;
    turns::loopInTurns(
        state,
        [&] {
            programTimes.start();
            const auto f = programFigures(handOver);
            programTimes.stop();
            return same(f);
        },
        [&] {
            oneTimes.start();
            const auto f = one.run(billingDay);
            oneTimes.stop();
            return same(f);
        },
        "the program or the one statement gave other figures");
    programTimes.report(state, name, "program_");
    oneTimes.report(state, name + QStringLiteral(": one statement"), "one_");
}

// The bill as Apply computes it.
void BM_BillAgainstOneStatement(benchmark::State &state)
{
    againstOneStatement(state, false, QStringLiteral("the bill"));
}
BENCHMARK(BM_BillAgainstOneStatement)->Unit(benchmark::kMicrosecond);

// The bill, then its hand-over as Go To Payments reads it, against one statement for both.
void BM_BillAndHandOverAgainstOneStatement(benchmark::State &state)
{
    againstOneStatement(state, true, QStringLiteral("the bill and its hand-over"));
}
BENCHMARK(BM_BillAndHandOverAgainstOneStatement)->Unit(benchmark::kMicrosecond);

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
    // Each program's median against its baseline's, from this one run.
    const auto &all = turns::samples();
    for (const auto &[program, baseline, what] :
         {std::tuple{"the bill", "the bill: one statement",
                     "The bill against the one statement that computes it"},
          std::tuple{"the bill and its hand-over", "the bill and its hand-over: one statement",
                     "The bill and its hand-over against the one statement that computes both"},
          std::tuple{"bill", "queries",
                     "The bill and its hand-over against the same statements prepared once"}}) {
        const turns::Samples p = all.value(QLatin1String(program)),
                             b = all.value(QLatin1String(baseline));
        if (p.failed || b.failed || p.wall.empty() || b.wall.empty()) {
            std::printf("\n%s: no ratio\n", what);
            continue;
        }
        const double pw = turns::median(p.wall) * 1e3, bw = turns::median(b.wall) * 1e3,
                     pc = turns::median(p.cpu) * 1e3, bc = turns::median(b.cpu) * 1e3;
        std::printf("\n%s (medians of %zu turns each): %.1f us, %.1f us, ratio %.2fx | cpu %.1f "
                    "us, %.1f us, ratio %.2fx\n",
                    what, p.wall.size(), pw, bw, pw / bw, pc, bc, pc / bc);
    }
    std::printf("load %s\n", qPrintable(turns::loadAverage()));
    return 0;
}
