#include "DataSupport.h"

#include "data/Billing.h"

#include <QtTest>

// What is paid for an admission, read in one statement, says what the payment rows of that
// admission of that patient say, and nothing of any other row's.
class tst_billingReads : public QObject
{
    Q_OBJECT
private slots:
    void admissionPayments_data();
    void admissionPayments();
};

void tst_billingReads::admissionPayments_data()
{
    // Each row: patient, admission, amount paid, status (an empty text stored as null).
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<QStringList>("amounts");
    QTest::newRow("none") << QList<QStringList>{} << false << QStringList{};
    QTest::newRow("instalments unpaid")
        << QList<QStringList>{{"INP0001", "ADM0001", "500", "UNPAID"},
                              {"INP0001", "ADM0001", "300", "UNPAID"}}
        << false << QStringList{"500", "300"};
    QTest::newRow("paid by the last") << QList<QStringList>{{"INP0001", "ADM0001", "500", "UNPAID"},
                                                            {"INP0001", "ADM0001", "400", "PAID"}}
                                      << true << QStringList{"500", "400"};
    QTest::newRow("paid elsewhere only")
        << QList<QStringList>{{"INP0001", "ADM0002", "100", "PAID"},
                              {"INP0002", "ADM0001", "100", "PAID"},
                              {"INP0001", "ADM0001", "500", "UNPAID"}}
        << false << QStringList{"500"};
    QTest::newRow("status in other letters")
        << QList<QStringList>{{"INP0001", "ADM0001", "500", "paid"}} << false << QStringList{"500"};
    QTest::newRow("amount and status null")
        << QList<QStringList>{{"INP0001", "ADM0001", "", ""}} << false << QStringList{""};
}

void tst_billingReads::admissionPayments()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(bool, paid);
    QFETCH(QStringList, amounts);
    TempDatabase db;
    const auto stored = [](const QString &text) -> QVariant {
        return text.isEmpty() ? QVariant() : text;
    };
    int invoice = 0;
    for (const QStringList &r : std::as_const(rows))
        db.insert("Inpatient_Billing", {{"InvoiceID", QStringLiteral("X%1").arg(++invoice)},
                                        {"PatientID", r[0]},
                                        {"AdmissionID", r[1]},
                                        {"AmountPaid", stored(r[2])},
                                        {"BillStatus", stored(r[3])}});
    const Database &conn = *currentConnection();
    const AdmissionPayments read = ::admissionPayments(conn, "INP0001", "ADM0001");
    QCOMPARE(read.paid, paid);
    QCOMPARE(read.amountsPaid, amounts);
    // The bill asks whether it is paid alone: the two never disagree.
    QCOMPARE(admissionPaid(conn, "INP0001", "ADM0001"), paid);
}

QTEST_GUILESS_MAIN(tst_billingReads)
#include "tst_billingReads.moc"
