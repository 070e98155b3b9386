/*
 * Data-driven tests of the billing arithmetic. Each *_data function lists rows of figures as text,
 * and the matching slot parses them into Money, runs one bill function and compares the results
 * through toStorage, so every expected value is the exact stored text. Inpatient and outpatient
 * rows cover the charges, the 15% tax, the percent discount and the whole-number payable. The
 * other slots cover the inclusive length of stay, summing typed figures and the allowed discount
 * range. QTest runs each _data function first, then its slot once per row.
 */
#include "billing/BillArithmetic.h"

#include <QTest>

namespace {
Money m(const char *text)
{
    // Unwraps the result of fromText without a check, so callers pass only text that parses.
    return *Money::fromText(QString::fromLatin1(text));
}
std::optional<Money> percent(const char *text)
{
    // Empty text means no discount, as in the individual rows; any other text is read as the
    // discount percent, such as "10" in the corporate rows.
    return *text ? std::optional<Money>(m(text)) : std::nullopt;
}
} // namespace

Q_DECLARE_METATYPE(QDate)

class tst_BillArithmetic : public QObject
{
    Q_OBJECT
private slots:
    void inpatientBill_data();
    void inpatientBill();
    void lengthOfStay_data();
    void lengthOfStay();
    void outpatientBill_data();
    void outpatientBill();
    void sums_data();
    void sums();
    void discountRange();
};

void tst_BillArithmetic::inpatientBill_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("doctorPerDay");
    QTest::addColumn<QString>("roomPerDay");
    QTest::addColumn<QString>("medical");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("discount");
    // doctors, room, hospital, total, tax, net, payable as the boxes show them
    QTest::addColumn<QStringList>("figures");

    // 3 days × 1500 gives 4500 for doctors and 3 × 2000 gives 6000 for the room, with hospital
    // 3000 at 1000 a day. The total 4500+6000+3000+450.5+1200 is 15150.5 and tax at 15% is
    // 2272.575. The net of 17423.075 less 10% is 15680.7675, and the payable drops the fraction to
    // 15680.
    QTest::newRow("corporate worked example")
        << 3 << "1500"
        << "2000"
        << "450.5"
        << "1200"
        << "10"
        << QStringList{"4500", "6000", "3000", "15150.5", "2272.575", "15680.7675", "15680"};
    // These are the same charges with no discount, so the net is simply total plus tax: 15150.5 +
    // 2272.575 = 17423.075, paid as 17423.
    QTest::newRow("individual worked example")
        << 3 << "1500"
        << "2000"
        << "450.5"
        << "1200"
        << "" << QStringList{"4500", "6000", "3000", "15150.5", "2272.575", "17423.075", "17423"};
    // A same-day stay is still billed as one full day of each daily charge and of the hospital
    // charge.
    QTest::newRow("stay of one day")
        << 1 << "1500"
        << "2000"
        << "100"
        << "50"
        << "" << QStringList{"1500", "2000", "1000", "4650", "697.5", "5347.5", "5347"};
    // 2 × 1500.25 = 3000.5 and 2 × 999.99 = 1999.98. Total plus tax is 8050.5865, and 12.5% off
    // leaves 7044.2631875, which is kept to six decimals as 7044.263187.
    QTest::newRow("decimal daily charges")
        << 2 << "1500.25"
        << "999.99"
        << "0.01"
        << "0.02"
        << "12.5"
        << QStringList{"3000.5", "1999.98", "2000", "7000.51", "1050.0765", "7044.263187", "7044"};
    // Tax rounds to millionths: 150.1304346 becomes 150.130435, so the net falls just short
    // of 1151 and the payable must not round up.
    QTest::newRow("net just below a whole number")
        << 1 << "0"
        << "0"
        << "0.869564"
        << "0"
        << "" << QStringList{"0", "0", "1000", "1000.869564", "150.130435", "1150.999999", "1150"};
    // A net of 1150 less 10% is exactly 1035, so dropping the fraction must leave it unchanged.
    QTest::newRow("whole net stays whole")
        << 1 << "0"
        << "0"
        << "0"
        << "0"
        << "10" << QStringList{"0", "0", "1000", "1000", "150", "1035", "1035"};
    // A 100% discount brings the net and payable to 0, while doctors, room, hospital, total and
    // tax are still computed in full.
    QTest::newRow("full discount")
        << 2 << "100"
        << "100"
        << "0"
        << "0"
        << "100" << QStringList{"200", "200", "2000", "2400", "360", "0", "0"};
}

void tst_BillArithmetic::inpatientBill()
{
    QFETCH(int, days);
    QFETCH(QString, doctorPerDay);
    QFETCH(QString, roomPerDay);
    QFETCH(QString, medical);
    QFETCH(QString, service);
    QFETCH(QString, discount);
    QFETCH(QStringList, figures);

    const bill::InpatientBill b =
        bill::computeInpatientBill({.days = days,
                                    .doctorPerDay = *Money::fromText(doctorPerDay),
                                    .roomPerDay = *Money::fromText(roomPerDay),
                                    .medicalTreatments = *Money::fromText(medical),
                                    .serviceTreatments = *Money::fromText(service),
                                    .discountPercent = percent(discount.toLatin1().constData())});
    // Results are compared as storage text, so each figure, such as 2272.575, must match digit for
    // digit and not just in value.
    const QStringList got{b.doctors.toStorage(),
                          b.room.toStorage(),
                          b.hospital.toStorage(),
                          b.total.toStorage(),
                          b.tax.toStorage(),
                          b.net.toStorage(),
                          bill::totalPayable(b.net).toStorage()};
    QCOMPARE(got, figures);
}

void tst_BillArithmetic::lengthOfStay_data()
{
    QTest::addColumn<QDate>("admitted");
    QTest::addColumn<QDate>("billed");
    QTest::addColumn<int>("days"); // -1: refused

    // The stay counts both the admission day and the billing day, so a same-day bill is 1 day and
    // 30 January to 2 February is 4.
    QTest::newRow("admitted today") << QDate(2026, 3, 4) << QDate(2026, 3, 4) << 1;
    QTest::newRow("across a month end") << QDate(2026, 1, 30) << QDate(2026, 2, 2) << 4;
    QTest::newRow("five weeks") << QDate(2026, 1, 5) << QDate(2026, 2, 10) << 37;
    // 28 February to 1 March 2028 includes the leap day, giving 3 days.
    QTest::newRow("across a leap day") << QDate(2028, 2, 28) << QDate(2028, 3, 1) << 3;
    QTest::newRow("billed before admission") << QDate(2026, 3, 4) << QDate(2026, 3, 3) << -1;
}

void tst_BillArithmetic::lengthOfStay()
{
    QFETCH(QDate, admitted);
    QFETCH(QDate, billed);
    QFETCH(int, days);
    const auto got = bill::lengthOfStay(admitted, billed);
    // lengthOfStay returns an empty optional when billing comes before admission, and that case
    // maps to the table's -1.
    QCOMPARE(got ? int(*got) : -1, days);
}

void tst_BillArithmetic::outpatientBill_data()
{
    QTest::addColumn<QString>("doctor");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QStringList>("figures"); // total, tax, net, payable

    // The outpatient hospital charge is a fixed 1000, so a 1500 doctor charge gives a total of
    // 2500, tax of 375 and a net of 2875.
    QTest::newRow("individual") << "1500"
                                << "" << QStringList{"2500", "375", "2875", "2875"};
    QTest::newRow("corporate") << "1500"
                               << "10" << QStringList{"2500", "375", "2587.5", "2587"};
    // A dash as the doctor charge reads as zero, which leaves only the 1000 hospital charge.
    QTest::newRow("doctor charge none") << "-"
                                        << "" << QStringList{"1000", "150", "1150", "1150"};
    // 1333.33 plus tax of 199.9995, less 7.5%, is 1418.3297875. This is stored as 1418.329787 and
    // paid as 1418.
    QTest::newRow("decimal charge")
        << "333.33"
        << "7.5" << QStringList{"1333.33", "199.9995", "1418.329787", "1418"};
}

void tst_BillArithmetic::outpatientBill()
{
    QFETCH(QString, doctor);
    QFETCH(QString, discount);
    QFETCH(QStringList, figures);
    const auto b = bill::computeOutpatientBill(*Money::fromText(doctor),
                                               percent(discount.toLatin1().constData()));
    QCOMPARE(b.hospital.toStorage(), QStringLiteral("1000"));
    const QStringList got{b.total.toStorage(), b.tax.toStorage(), b.net.toStorage(),
                          bill::totalPayable(b.net).toStorage()};
    QCOMPARE(got, figures);
}

void tst_BillArithmetic::sums_data()
{
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<QString>("sum"); // empty: refused

    QTest::newRow("none") << QStringList{} << "0";
    QTest::newRow("quantities already multiplied") << QStringList{"451.5", "1200"} << "1651.5";
    // Ten additions of 0.1 must come to exactly 1, with no drift from repeated sums.
    QTest::newRow("many tenths stay exact") << QStringList(10, QStringLiteral("0.1")) << "1";
    QTest::newRow("dash counts as none") << QStringList{"-", "50"} << "50";
    // A blank or non-numeric figure makes sumFigures return an empty optional, shown here as an
    // empty string; a dash instead counts as zero.
    QTest::newRow("blank charge") << QStringList{"50", ""} << "";
    QTest::newRow("letters") << QStringList{"50", "abc"} << "";
    // Two figures of 5000000000000 add past the range Money holds, so sumFigures throws
    // FigureTooLarge instead of returning.
    QTest::newRow("past the range") << QStringList{"5000000000000", "5000000000000"} << "too large";
}

void tst_BillArithmetic::sums()
{
    QFETCH(QStringList, figures);
    QFETCH(QString, sum);
    QString got;
    try {
        // The label passed here travels in FigureTooLarge, and the catch below checks it through
        // figure().
        const auto total = bill::sumFigures(figures, QStringLiteral("Service Total"));
        got = total ? total->toStorage() : QString();
    } catch (const FigureTooLarge &e) {
        QCOMPARE(e.figure(), QStringLiteral("Service Total"));
        got = QStringLiteral("too large");
    }
    QCOMPARE(got, sum);
}

void tst_BillArithmetic::discountRange()
{
    QVERIFY(bill::discountInRange(m("0")));
    QVERIFY(bill::discountInRange(m("100")));
    QVERIFY(bill::discountInRange(m("12.5")));
    // A discount must lie between 0 and 100 inclusive, so one millionth above 100 or any negative
    // value is refused.
    QVERIFY(!bill::discountInRange(m("100.000001")));
    QVERIFY(!bill::discountInRange(m("-1")));
}

QTEST_GUILESS_MAIN(tst_BillArithmetic)
#include "tst_BillArithmetic.moc"
