/*
 * Tests Money, an exact amount held as a signed 64-bit count of millionths, so "12" reads as
 * 12,000,000 units. Each data function fills rows that its test slot reads with QFETCH. The rows
 * cover how text is read and refused, the storage and display texts, locale separators, floor,
 * rounded products and percentages, and exact sums. They also check that each overflow throws and
 * that isTooLarge separates range failures from other bad text. Since init resets the default
 * locale before every case, the German locale set in localeSeparator stays in that case.
 */
#include "data/Money.h"

#include <QLocale>
#include <QtTest>
#include <functional>
#include <limits>

// The exact decimal every amount is computed with.
class tst_money : public QObject
{
    Q_OBJECT
private slots:
    // Every case but the locale one reads and shows with the C locale's point.
    void init() { QLocale::setDefault(QLocale::c()); }
    void fromText_data();
    void fromText();
    void toStorage_data();
    void toStorage();
    void localeSeparator();
    void floor_data();
    void floor();
    void times_data();
    void times();
    void percentOf_data();
    void percentOf();
    void sumsAreExact();
    void overflowThrows_data();
    void overflowThrows();
    void isTooLarge_data();
    void isTooLarge();
};

namespace {
// As text the extreme unit counts are 9223372036854.775807 and -9223372036854.775808, the last six
// digits being the fraction.
constexpr qint64 Max = std::numeric_limits<qint64>::max();
constexpr qint64 Min = std::numeric_limits<qint64>::min();
// Builds a Money straight from millionths, without reading text, so rows can state the exact held
// value.
Money units(qint64 u)
{
    return Money::fromUnits(u);
}
} // namespace

using OptionalUnits = std::optional<qint64>;
// Lets an optional count be a test column; an empty optional marks text that must be refused.
Q_DECLARE_METATYPE(OptionalUnits)
Q_DECLARE_METATYPE(std::function<void()>)

void tst_money::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptionalUnits>("expected");
    const OptionalUnits none;
    QTest::newRow("zero") << "0" << OptionalUnits(0);
    QTest::newRow("whole") << "12" << OptionalUnits(12'000'000);
    QTest::newRow("decimal") << "12.5" << OptionalUnits(12'500'000);
    QTest::newRow("negative") << "-12.5" << OptionalUnits(-12'500'000);
    // The smallest step: 0.000001 is a single unit.
    QTest::newRow("one millionth") << "0.000001" << OptionalUnits(1);
    QTest::newRow("no whole part") << ".5" << OptionalUnits(500'000);
    QTest::newRow("trailing point") << "5." << OptionalUnits(5'000'000);
    QTest::newRow("blank inside digits") << "1 0" << OptionalUnits(10'000'000);
    // Blanks anywhere are dropped before reading, so this reads as -1234.5, that is -1,234,500,000
    // units.
    QTest::newRow("blanks everywhere") << " - 1 234 . 5 " << OptionalUnits(-1'234'500'000);
    // Zeros past the sixth decimal lose nothing and are accepted; a nonzero seventh decimal is
    // refused, not rounded.
    QTest::newRow("zeros past six decimals") << "1.50000000" << OptionalUnits(1'500'000);
    QTest::newRow("largest") << "9223372036854.775807" << OptionalUnits(Max);
    QTest::newRow("smallest") << "-9223372036854.775808" << OptionalUnits(Min);
    // A lone minus reads as zero, while empty or blank text reads as nothing.
    QTest::newRow("none mark") << "-" << OptionalUnits(0);
    QTest::newRow("none mark with blanks") << " - " << OptionalUnits(0);
    QTest::newRow("empty") << "" << none;
    QTest::newRow("blanks only") << "   " << none;
    QTest::newRow("letter") << "abc" << none;
    QTest::newRow("digits then letter") << "12a" << none;
    QTest::newRow("two points") << "1.2.3" << none;
    QTest::newRow("two minus signs") << "--1" << none;
    QTest::newRow("trailing minus") << "1-" << none;
    QTest::newRow("plus sign") << "+1" << none;
    QTest::newRow("point only") << "." << none;
    QTest::newRow("minus point") << "-." << none;
    QTest::newRow("seventh decimal") << "1.0000001" << none;
    // One unit past either end is refused rather than wrapped.
    QTest::newRow("one past largest") << "9223372036854.775808" << none;
    QTest::newRow("one past smallest") << "-9223372036854.775809" << none;
    QTest::newRow("far too long") << "99999999999999999999999999" << none;
    // Under the C locale only the point separates decimals.
    QTest::newRow("comma in C locale") << "1,5" << none;
}

void tst_money::fromText()
{
    QFETCH(QString, text);
    QFETCH(OptionalUnits, expected);
    const std::optional<Money> read = Money::fromText(text);
    // Presence is compared first, so refused rows need no value and units are compared only after
    // a successful read.
    QCOMPARE(read.has_value(), expected.has_value());
    if (read)
        QCOMPARE(read->units(), *expected);
}

void tst_money::toStorage_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("millionth") << qint64(1) << "0.000001";
    QTest::newRow("negative millionth") << qint64(-1) << "-0.000001";
    QTest::newRow("no trailing zeros") << qint64(1'500'000) << "1.5";
    QTest::newRow("negative") << qint64(-1'500'000) << "-1.5";
    QTest::newRow("whole") << qint64(10'000'000) << "10";
    // Trailing fraction zeros are trimmed but inner ones kept: 1,234,056,780 units is 1234.056780,
    // shown as "1234.05678".
    QTest::newRow("inner zeros kept") << qint64(1'234'056'780) << "1234.05678";
    QTest::newRow("largest") << Max << "9223372036854.775807";
    QTest::newRow("smallest") << Min << "-9223372036854.775808";
}

void tst_money::toStorage()
{
    QFETCH(qint64, units);
    QFETCH(QString, text);
    QCOMPARE(Money::fromUnits(units).toStorage(), text);
    QCOMPARE(Money::fromUnits(units).toDisplay(), text); // C locale: the same point
    // Each storage text reads back to the units it came from.
    QCOMPARE(Money::fromText(text)->units(), units);
}

void tst_money::localeSeparator()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(Money::fromText(u"1,5")->units(), 1'500'000);
    // The point is still read under a comma locale, so stored figures load whatever the locale.
    QCOMPARE(Money::fromText(u"1.5")->units(), 1'500'000); // stored figures still read
    QVERIFY(!Money::fromText(u"1,2,3"));
    QVERIFY(!Money::fromText(u"1.2,3"));
    // Display uses the locale's comma, storage always the point, and a whole amount shows no
    // fraction.
    QCOMPARE(units(-1'250'000).toDisplay(), "-1,25");
    QCOMPARE(units(-1'250'000).toStorage(), "-1.25");
    QCOMPARE(units(2'000'000).toDisplay(), "2");
}

void tst_money::floor_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<qint64>("floored");
    QTest::newRow("positive fraction") << qint64(1'500'000) << qint64(1'000'000);
    QTest::newRow("just below whole") << qint64(1'999'999) << qint64(1'000'000);
    // floor goes toward negative infinity: -1.5 becomes -2, and even one millionth below zero
    // becomes -1.
    QTest::newRow("negative fraction") << qint64(-1'500'000) << qint64(-2'000'000);
    QTest::newRow("negative millionth") << qint64(-1) << qint64(-1'000'000);
    QTest::newRow("negative whole") << qint64(-2'000'000) << qint64(-2'000'000);
    QTest::newRow("positive millionth") << qint64(1) << qint64(0);
    QTest::newRow("zero") << qint64(0) << qint64(0);
}

void tst_money::floor()
{
    QFETCH(qint64, units);
    QFETCH(qint64, floored);
    QCOMPARE(Money::fromUnits(units).floor().units(), floored);
}

void tst_money::times_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("product");
    QTest::newRow("rate by quantity") << "2.5"
                                      << "3"
                                      << "7.5";
    QTest::newRow("decimals") << "1.1"
                              << "1.1"
                              << "1.21";
    // Products are rounded to millionths, half away from zero: 0.000001 × 0.5 = 0.0000005 becomes
    // 0.000001.
    QTest::newRow("half rounds up") << "0.000001"
                                    << "0.5"
                                    << "0.000001";
    QTest::newRow("negative half rounds away") << "-0.000001"
                                               << "0.5"
                                               << "-0.000001";
    // 0.000001 × 0.499999 = 0.000000499999, below half a unit, so it becomes 0.
    QTest::newRow("below half rounds down") << "0.000001"
                                            << "0.499999"
                                            << "0";
    QTest::newRow("negative below half") << "0.000001"
                                         << "-0.499999"
                                         << "0";
    QTest::newRow("both negative") << "-2"
                                   << "-0.25"
                                   << "0.5";
    // The raw product of the two unit counts, 10^24, exceeds qint64, yet the result of 10^18 units
    // must come out exact.
    QTest::newRow("large exact") << "1000000"
                                 << "1000000"
                                 << "1000000000000";
}

void tst_money::times()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, product);
    QCOMPARE(Money::fromText(a)->times(*Money::fromText(b)).toStorage(), product);
}

void tst_money::percentOf_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("result");
    QTest::newRow("whole percent") << "200"
                                   << "15"
                                   << "30";
    // percentOf is amount × percent / 100: 33.33 × 10 / 100 = 3.333, kept to the millionth.
    QTest::newRow("fraction kept") << "33.33"
                                   << "10"
                                   << "3.333";
    // 0.00001 × 5 / 100 = 0.0000005, half a unit, rounded away from zero to 0.000001.
    QTest::newRow("half rounds up") << "0.00001"
                                    << "5"
                                    << "0.000001";
    QTest::newRow("negative half rounds away") << "-0.00001"
                                               << "5"
                                               << "-0.000001";
    // 0.00001 × 4.999999 / 100 is just under half a unit, so it becomes 0.
    QTest::newRow("below half rounds down") << "0.00001"
                                            << "4.999999"
                                            << "0";
    QTest::newRow("hundred percent") << "1234.567891"
                                     << "100"
                                     << "1234.567891";
    QTest::newRow("zero percent") << "99"
                                  << "0"
                                  << "0";
}

void tst_money::percentOf()
{
    QFETCH(QString, amount);
    QFETCH(QString, percent);
    QFETCH(QString, result);
    QCOMPARE(Money::fromText(amount)->percentOf(*Money::fromText(percent)).toStorage(), result);
}

void tst_money::sumsAreExact()
{
    // A default Money is zero, which the comparison with 1 below relies on.
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += *Money::fromText(u"0.1");
    // Ten tenths make exactly one, which binary floating point would not give.
    QCOMPARE(sum, Money::fromInt(1));
    sum -= *Money::fromText(u"0.3");
    QCOMPARE(sum.toStorage(), "0.7");
    // Multiplying by a plain integer count: 1.5 × 3 = 4.5.
    QCOMPARE((units(1'500'000) * 3).toStorage(), "4.5");
    QCOMPARE((-units(1'500'000)).toStorage(), "-1.5");
}

void tst_money::overflowThrows_data()
{
    QTest::addColumn<std::function<void()>>("operation");
    // Both extremes are captured by value in each operation below.
    const Money max = units(Max), min = units(Min);
    QTest::newRow("sum") << std::function<void()>([=] { (void)(max + units(1)); });
    QTest::newRow("difference") << std::function<void()>([=] { (void)(min - units(1)); });
    // qint64 has no positive counterpart of its minimum, so negating it overflows.
    QTest::newRow("negation") << std::function<void()>([=] { (void)(-min); });
    QTest::newRow("product") << std::function<void()>([=] { (void)(max * 2); });
    QTest::newRow("times") << std::function<void()>([=] { (void)max.times(Money::fromInt(2)); });
    QTest::newRow("percent") << std::function<void()>(
        [=] { (void)max.percentOf(Money::fromInt(101)); });
    // The smallest amount ends in .775808, so its floor, -9223372036855, lies below the range.
    QTest::newRow("floor") << std::function<void()>([=] { (void)min.floor(); });
    // Max / 1000 whole units would need about 9.2 × 10^21 millionths, far past qint64.
    QTest::newRow("fromInt") << std::function<void()>([] { (void)Money::fromInt(Max / 1000); });
    QTest::newRow("add assign") << std::function<void()>([=] {
        Money m = max;
        m += units(1);
    });
}

void tst_money::overflowThrows()
{
    QFETCH(std::function<void()>, operation);
    // Every row's operation must throw std::overflow_error, not wrap or return a value.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, operation());
}

void tst_money::isTooLarge_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tooLarge");
    QTest::newRow("largest") << "9223372036854.775807" << false;
    QTest::newRow("one past largest") << "9223372036854.775808" << true;
    QTest::newRow("one past smallest") << "-9223372036854.775809" << true;
    // Fourteen whole digits exceed the thirteen of the largest amount.
    QTest::newRow("fourteen digits") << "99999999999999" << true;
    QTest::newRow("with blanks") << " 99 999 999 999 999 " << true;
    // Zero decimals and blanks do not hide a range failure.
    QTest::newRow("zeros past six decimals") << "99999999999999.00000000" << true;
    QTest::newRow("seventh decimal") << "1.0000001" << false; // not a range failure
    // Text that is malformed elsewhere is not reported as too large, even with fourteen digits.
    QTest::newRow("letters") << "99999999999999a" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("none mark") << "-" << false;
}

void tst_money::isTooLarge()
{
    QFETCH(QString, text);
    QFETCH(bool, tooLarge);
    QCOMPARE(Money::isTooLarge(text), tooLarge);
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(tst_money)
#include "tst_money.moc"
