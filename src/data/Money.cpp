/*
 * Implements the fixed-scale decimal. Text is parsed digit by digit into a count of millionths,
 * and printed back through the unsigned magnitude. Every arithmetic result is first computed in a
 * 128-bit integer, then narrowed to 64 bits, throwing std::overflow_error when it does not fit.
 * Products and percentages divide the wide product back to millionths, rounding half away from
 * zero. Only display text asks QLocale for its decimal separator.
 */
#include "data/Money.h"

#include <QLocale>
#include <QRegularExpression>
#include <limits>
#include <stdexcept>

namespace {

// Digits after the point that Scale (10^6) holds; a nonzero seventh decimal makes a text
// unreadable.
constexpr int Decimals = 6;
using Wide = __int128;

[[noreturn]] void overflow()
{
    throw std::overflow_error("amount out of range");
}

qint64 narrow(Wide value)
{
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        overflow();
    return static_cast<qint64>(value);
}

// Exact quotient rounded half away from zero; the divisor is positive.
Wide divideRounded(Wide value, Wide divisor)
{
    const Wide half = divisor / 2;
    // Adding half the divisor before the truncating division rounds half away from zero. For
    // example, 2500000 / 1000000 gives (2500000 + 500000) / 1000000 = 3, and -2500000 gives -3.
    return value >= 0 ? (value + half) / divisor : -((-value + half) / divisor);
}

QString decimalSeparator()
{
    return QLocale().decimalPoint();
}

} // namespace

std::optional<Money> Money::fromText(QStringView text)
{
    // Blanks anywhere are dropped first, so "1 234.5" reads as 1234.5.
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text)
        if (!c.isSpace())
            compact += c;

    if (compact == u"-")
        return Money();
    if (compact.isEmpty())
        return std::nullopt;

    std::optional<QString>
        localPoint; // asked of the locale only when a text holds more than digits
    qsizetype at = 0;
    const bool negative = compact.startsWith(u'-');
    if (negative)
        ++at;

    Wide units = 0;
    int wholeDigits = 0;
    int fractionDigits = 0;
    bool seenPoint = false;
    // 2^63 leaves room for the magnitude of the most negative count before it is negated. Checking
    // after each digit keeps units far inside 128 bits.
    const Wide limit = Wide(std::numeric_limits<qint64>::max()) + 1; // room for the minimum
    while (at < compact.size()) {
        const QChar c = compact.at(at);
        const bool isDigit = c >= u'0' && c <= u'9';
        if (!isDigit && !seenPoint && c != u'.' && !localPoint)
            localPoint = decimalSeparator();
        // Only the first separator counts. Any later non-digit, a second point included, reaches
        // the return below and fails the text.
        if (!isDigit && !seenPoint &&
            (c == u'.' || QStringView(compact).sliced(at).startsWith(*localPoint))) {
            seenPoint = true;
            at += c == u'.' ? 1 : localPoint->size();
            continue;
        }
        if (!isDigit)
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        if (seenPoint) {
            // Zeros past the last millionth leave the value exact; any other digit would not.
            if (fractionDigits == Decimals) {
                if (digit != 0)
                    return std::nullopt;
            } else {
                units = units * 10 + digit;
                ++fractionDigits;
            }
        } else {
            units = units * 10 + digit;
            ++wholeDigits;
        }
        if (units > limit)
            return std::nullopt;
        ++at;
    }
    if (wholeDigits == 0 && fractionDigits == 0)
        return std::nullopt; // "-.", "." or "-" followed by a separator only
    // Pads the read digits out to millionths. For example, "12.5" read as 125 with one decimal
    // becomes 12500000.
    for (int i = fractionDigits; i < Decimals; ++i) {
        units *= 10;
        if (units > limit)
            return std::nullopt;
    }
    if (negative)
        units = -units;
    // A magnitude of exactly 2^63 passes as negative, the minimum, but is rejected when positive.
    if (units > std::numeric_limits<qint64>::max())
        return std::nullopt;
    return Money(static_cast<qint64>(units));
}

bool Money::isTooLarge(QStringView text)
{
    if (fromText(text))
        return false;
    QString compact;
    for (QChar c : text)
        if (!c.isSpace())
            compact += c;
    const QString localPoint = decimalSeparator();
    // The local separator becomes "." only when the text has no "." already, matching how fromText
    // accepts either.
    if (localPoint != u"." && !compact.contains(u'.'))
        compact.replace(localPoint, QStringLiteral("."));
    // Only a range failure is left once the form is a number's and no seventh decimal counts.
    static const QRegularExpression figure(QStringLiteral("^-?([0-9]+)(\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = figure.match(compact);
    if (!m.hasMatch())
        return false;
    const QString fraction = m.captured(3);
    // Zeros past the sixth decimal still leave a valid figure. Any other digit makes fromText's
    // failure one of form, not of range.
    for (qsizetype i = Decimals; i < fraction.size(); ++i)
        if (fraction.at(i) != u'0')
            return false;
    return true;
}

QString Money::toStorage() const
{
    // Through the unsigned magnitude so the most negative count prints too.
    const quint64 magnitude =
        m_units < 0 ? quint64(0) - static_cast<quint64>(m_units) : static_cast<quint64>(m_units);
    // For example, -1500000 gives magnitude 1500000: whole "1", fraction 500000. That is stripped
    // to 5 at width 1, giving "-1.5". 1050000 strips to 5 at width 2 and prints "1.05".
    QString text = QString::number(magnitude / Scale);
    quint64 fraction = magnitude % Scale;
    if (fraction != 0) {
        int width = Decimals;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --width;
        }
        text += u'.' + QString::number(fraction).rightJustified(width, u'0');
    }
    if (m_units < 0)
        text.prepend(u'-');
    return text;
}

QString Money::toDisplay() const
{
    QString text = toStorage();
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        text.replace(point, 1, decimalSeparator());
    return text;
}

Money Money::floor() const
{
    Wide whole = Wide(m_units) / Scale;
    // Integer division truncates toward zero, so a negative value with a remainder steps down one
    // more. For example, -1500000 gives -1, then -2, which is -2000000.
    if (m_units < 0 && m_units % Scale != 0)
        --whole;
    return Money(narrow(whole * Scale));
}

Money Money::operator+(Money other) const
{
    return Money(narrow(Wide(m_units) + other.m_units));
}

Money Money::operator-(Money other) const
{
    return Money(narrow(Wide(m_units) - other.m_units));
}

Money Money::operator-() const
{
    // Negating the most negative count does not fit and throws.
    return Money(narrow(-Wide(m_units)));
}

Money Money::operator*(qint64 factor) const
{
    return Money(narrow(Wide(m_units) * factor));
}

Money Money::times(Money other) const
{
    // Both factors are below 2^63, so the product fits in 126 bits.
    return Money(narrow(divideRounded(Wide(m_units) * other.m_units, Scale)));
}

Money Money::percentOf(Money percent) const
{
    // For example, 200 (200000000 units) percentOf 15 (15000000 units) gives 3e15 / 1e8 =
    // 30000000, which is 30.
    return Money(narrow(divideRounded(Wide(m_units) * percent.m_units, Wide(Scale) * 100)));
}

QString figureText(const QString &stored)
{
    // Requires a "." followed by digits, so "-" and whole numbers are returned unchanged.
    static const QRegularExpression decimal(QStringLiteral("^-?\\d*\\.\\d+$"));
    if (!decimal.match(stored).hasMatch())
        return stored;
    QString text = stored;
    return text.replace(u'.', decimalSeparator());
}
