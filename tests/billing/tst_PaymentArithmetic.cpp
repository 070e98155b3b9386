/*
 * Tests of the payment rules: checking and applying part payments against a balance, checking a
 * payment in full, cash change, masking a card number and reading a typed amount. Amounts go in as
 * text through m and come back through toStorage, so the expected values are exact stored text.
 */
#include "billing/PaymentArithmetic.h"

#include <QTest>

namespace {
Money m(const QString &text)
{
    // Unwraps fromText unchecked, so every call here passes text that parses.
    return *Money::fromText(text);
}
} // namespace

class tst_PaymentArithmetic : public QObject
{
    Q_OBJECT
private slots:
    void instalments_data();
    void instalments();
    void paymentInFull();
    void cash();
    void cardMask_data();
    void cardMask();
    void amounts();
};

// A bill of 900 paid as 300 then 600, an amount above the balance, and 0.
void tst_PaymentArithmetic::instalments_data()
{
    // Each row gives the state before one instalment. An empty "after" list means the amount is
    // only checked, not applied.
    QTest::addColumn<QString>("paidSoFar");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("check");
    QTest::addColumn<QStringList>("after"); // paid so far, balance owing, status

    QTest::newRow("first part") << "0"
                                << "900"
                                << "300" << int(payment::AmountCheck::Accepted)
                                << QStringList{"300", "600", "UNPAID"};
    QTest::newRow("second part") << "300"
                                 << "600"
                                 << "200" << int(payment::AmountCheck::Accepted)
                                 << QStringList{"500", "400", "UNPAID"};
    // Paying exactly the 400 still owed brings the balance to 0 and the status to PAID; any
    // balance left above 0 stays UNPAID.
    QTest::newRow("the last") << "500"
                              << "400"
                              << "400" << int(payment::AmountCheck::Accepted)
                              << QStringList{"900", "0", "PAID"};
    QTest::newRow("above the balance")
        << "500"
        << "400"
        << "401" << int(payment::AmountCheck::AboveBalance) << QStringList{};
    QTest::newRow("nothing") << "0"
                             << "900"
                             << "0" << int(payment::AmountCheck::Missing) << QStringList{};
    // With a negative balance even an amount of 1 is above it, so no instalment is accepted.
    QTest::newRow("balance already negative")
        << "1000"
        << "-100"
        << "1" << int(payment::AmountCheck::AboveBalance) << QStringList{};
}

void tst_PaymentArithmetic::instalments()
{
    QFETCH(QString, paidSoFar);
    QFETCH(QString, balance);
    QFETCH(QString, amount);
    QFETCH(int, check);
    QFETCH(QStringList, after);
    // checkInstalment takes the amount first and the balance second. Zero is Missing, and anything
    // more than the balance is AboveBalance.
    QCOMPARE(int(payment::checkInstalment(m(amount), m(balance))), check);
    if (after.isEmpty())
        return;
    // applyInstalment adds the amount to the paid total and takes it off the balance: 300 + 200 =
    // 500 paid and 600 − 200 = 400 owing.
    const auto i = payment::applyInstalment(m(paidSoFar), m(balance), m(amount));
    QCOMPARE((QStringList{i.paidSoFar.toStorage(), i.balanceOwing.toStorage(), i.status}), after);
}

void tst_PaymentArithmetic::paymentInFull()
{
    using payment::AmountCheck;
    // A payment in full must equal the payable exactly. Paying less or more gives NotThePayable,
    // and zero is Missing even against a zero payable.
    QCOMPARE(payment::checkPaymentInFull(m("1150"), m("1150")), AmountCheck::Accepted);
    QCOMPARE(payment::checkPaymentInFull(m("1000"), m("1150")), AmountCheck::NotThePayable);
    QCOMPARE(payment::checkPaymentInFull(m("1200"), m("1150")), AmountCheck::NotThePayable);
    QCOMPARE(payment::checkPaymentInFull(m("0"), m("0")), AmountCheck::Missing);
}

void tst_PaymentArithmetic::cash()
{
    // cashChange(payable, tendered) returns tendered minus payable, 800 − 750 = 50, and an empty
    // optional when the cash falls short.
    QCOMPARE(payment::cashChange(m("750"), m("800"))->toStorage(), "50");
    QCOMPARE(payment::cashChange(m("750"), m("750"))->toStorage(), "0");
    QVERIFY(!payment::cashChange(m("750"), m("749")));
}

void tst_PaymentArithmetic::cardMask_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("sixteen digits") << "4111111111111234"
                                    << "XXXXXXXXXXXX1234";
    // Spaces and dashes are dropped before masking, then every digit but the last four becomes X.
    QTest::newRow("in groups") << "4111 1111-1111 1234"
                               << "XXXXXXXXXXXX1234";
    // A number of four or fewer characters is stored as typed, with nothing masked.
    QTest::newRow("four or fewer") << "123"
                                   << "123";
}

void tst_PaymentArithmetic::cardMask()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(payment::maskCardNumber(typed), stored);
}

void tst_PaymentArithmetic::amounts()
{
    // amountOf ignores inner spaces and leading zeros, reads empty text as 0 and refuses exponent
    // notation such as 1e3.
    QCOMPARE(payment::amountOf("1 50")->toStorage(), "150");
    QCOMPARE(payment::amountOf("00")->toStorage(), "0");
    QCOMPARE(payment::amountOf("")->toStorage(), "0");
    QVERIFY(!payment::amountOf("1e3"));
}

QTEST_GUILESS_MAIN(tst_PaymentArithmetic)
#include "tst_PaymentArithmetic.moc"
