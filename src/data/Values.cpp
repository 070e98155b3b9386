/*
 * Converts values between the windows and the database. toDisplay turns stored text into shown
 * text, and toStorage turns a window value into the value bound for a column. The parse functions
 * and numberFromText do the reading of typed text. storesExactly and figureFit judge whether a
 * figure survives storage, and figureFit leans on Money for the size bound. The display formats
 * are read from the system locale on every call, so they follow the locale as it stands at that
 * moment.
 */
#include "Values.h"

#include "Database.h"
#include "Money.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
[[noreturn]] void refuseInexact(const QString &figure)
{
    throw DbError(notStoredExactlyText(QStringLiteral("Figure ") + figure));
}
} // namespace

QString displayDateFormat()
{
    // For example, "M/d/yy" becomes "M/d/yyyy". A format that already holds "yyyy" is left alone.
    QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    // A two-digit year would read 2026 back as 1926.
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString displayTimeFormat()
{
    // Removing 't' drops the time-zone field, and simplified() then closes the gap it leaves:
    // "h:mm:ss AP t" becomes "h:mm:ss AP".
    QString f = QLocale::system().timeFormat(QLocale::LongFormat);
    f.remove(QLatin1Char('t'));
    return f.simplified();
}

QString dateText(const QDate &date)
{
    return QLocale::system().toString(date, displayDateFormat());
}

QString timeText(const QTime &time)
{
    return QLocale::system().toString(time, displayTimeFormat());
}

QDate parseDateText(const QString &text)
{
    const QString t = text.trimmed();
    // Stored text such as "2026-03-05" or "2026-03-05 10:00:00" is read here. The dash at index 4
    // confirms the year-first layout before any locale format is tried.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (d.isValid() && t.size() >= 10 && t[4] == QLatin1Char('-'))
        return d;
    const QLocale loc = QLocale::system();
    // The first format that yields a valid date wins. The four-digit display format comes first.
    for (const QString &f : {displayDateFormat(), loc.dateFormat(QLocale::ShortFormat),
                             loc.dateFormat(QLocale::LongFormat)}) {
        d = loc.toDate(t, f);
        if (d.isValid())
            return d;
    }
    return {};
}

QTime parseTimeText(const QString &text)
{
    const QString t = text.trimmed();
    // The last format, "H:m:s", reads the unpadded text that hmsText writes, such as "9:5:0".
    QTime tm = QTime::fromString(t, Qt::ISODate);
    if (tm.isValid())
        return tm;
    const QLocale loc = QLocale::system();
    for (const QString &f : {displayTimeFormat(), loc.timeFormat(QLocale::ShortFormat),
                             loc.timeFormat(QLocale::LongFormat), QStringLiteral("H:m:s")}) {
        tm = loc.toTime(t, f);
        if (tm.isValid())
            return tm;
    }
    return {};
}

// Any stored text that does not parse is shown unchanged, so odd data stays visible. A Date column
// reads only the first 10 characters, so "2026-03-05 10:00:00" shows as a date alone. For YesNo,
// "0" shows False and any other non-empty text, such as "2", shows True.
QString toDisplay(ColumnKind kind, const QString &stored)
{
    switch (kind) {
    case ColumnKind::Date: {
        const QDate d = QDate::fromString(stored.left(10), Qt::ISODate);
        return d.isValid() ? dateText(d) : stored;
    }
    case ColumnKind::Time: {
        const QTime t = QTime::fromString(stored, Qt::ISODate);
        return t.isValid() ? timeText(t) : stored;
    }
    case ColumnKind::DateTime: {
        const QDateTime dt = QDateTime::fromString(stored, Qt::ISODate);
        return dt.isValid() ? dateText(dt.date()) + QLatin1Char(' ') + timeText(dt.time()) : stored;
    }
    case ColumnKind::Number:
        return figureText(stored);
    case ColumnKind::YesNo:
        if (stored.isEmpty())
            return stored;
        return stored == QLatin1String("0") ? QStringLiteral("False") : QStringLiteral("True");
    default:
        return stored;
    }
}

// The sign is dropped first. Then leading zeros of the whole part and trailing zeros of the
// fraction are stripped, and what remains is counted. For example, "123456789012.345" has 12 + 3 =
// 15 digits and passes, while "0.00001" fails on four leading fraction zeros.
bool storesExactly(const QString &decimal)
{
    QStringView t(decimal);
    if (t.startsWith(u'-'))
        t = t.sliced(1);
    const qsizetype point = t.indexOf(u'.');
    QStringView whole = point < 0 ? t : t.first(point);
    QStringView fraction = point < 0 ? QStringView() : t.sliced(point + 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    while (whole.startsWith(u'0'))
        whole = whole.sliced(1);
    if (fraction.isEmpty() && point >= 0)
        return whole.size() <= 15; // "5.0" is read as an integer only while it is exact
    // With no point at all, "000" strips to empty and passes as zero; anything else must fit a
    // 64-bit integer.
    if (fraction.isEmpty()) {
        bool fits = false;
        (void)whole.toLongLong(&fits);
        return fits || whole.isEmpty();
    }
    // Leading zeros of a pure fraction are not significant. So "0.00012" counts 3 zeros and 2
    // digits and passes, but a fourth zero falls below 0.0001.
    if (whole.isEmpty()) {
        qsizetype zeros = 0;
        while (zeros < fraction.size() && fraction.at(zeros) == u'0')
            ++zeros;
        return zeros < 4 && fraction.size() - zeros <= 15;
    }
    return whole.size() + fraction.size() <= 15;
}

QString notStoredExactlyText(const QString &figure)
{
    return QStringLiteral("Error! The %1 Cannot Be Stored Exactly! A Figure Keeps At Most 15 "
                          "Digits, And A Fraction Is 0.0001 Or More.")
        .arg(figure);
}

// Spaces are removed before reading, so "1 000.5" is read as "1000.5". If Money reads the text, it
// is bounded and then checked digit by digit. Otherwise a plain decimal that Money rejects is
// called Inexact, such as "0.1234567" with seven decimals. Anything else is NotAFigure.
FigureFit figureFit(const QString &text)
{
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    if (compact.isEmpty() || compact == QLatin1String("-"))
        return FigureFit::Fits;
    // Below a thousand million, with up to six decimals: at most 15 digits, so stored exactly
    // unless the fraction is below 0.0001.
    static constexpr qint64 largest = 999'999'999'999'999; // millionths
    if (const std::optional<Money> m = Money::fromText(compact)) {
        if (m->units() > largest || m->units() < -largest)
            return FigureFit::TooLarge;
        return storesExactly(m->toStorage()) ? FigureFit::Fits : FigureFit::Inexact;
    }
    if (Money::isTooLarge(compact))
        return FigureFit::TooLarge;
    // A decimal that reads only past the sixth decimal, with either separator as money reads it.
    if (const QString point = QLocale().decimalPoint(); point != QLatin1String("."))
        compact.replace(point, QStringLiteral("."));
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]*\\.[0-9]+$"));
    return decimal.match(compact).hasMatch() ? FigureFit::Inexact : FigureFit::NotAFigure;
}

// Fits alone is not enough, because figureFit also reports empty text as Fits. The final Money
// read on the original text decides those cases.
bool isFigure(const QString &text)
{
    const FigureFit fit = figureFit(text);
    return fit == FigureFit::TooLarge || fit == FigureFit::Inexact ||
           Money::fromText(text).has_value();
}

// There are two paths. Digits and blanks are joined into an integer: "1 0" gives 10, and a run of
// more digits than 64 bits hold is refused. Other text is trimmed and tested as a decimal;
// negative numbers take this path.
QVariant numberFromText(const QString &text)
{
    static const QRegularExpression digitsAndBlanks(QStringLiteral("^[0-9 ]+$"));
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]*\\.?[0-9]+$"));
    if (digitsAndBlanks.match(text).hasMatch()) {
        QString digits = text;
        digits.remove(QLatin1Char(' '));
        if (digits.isEmpty())
            return QVariant(qint64(0));
        bool ok = false;
        const qint64 n = digits.toLongLong(&ok);
        if (!ok)
            refuseInexact(digits);
        return QVariant(n);
    }
    QString t = text.trimmed();
    // A figure shown with the locale's decimal separator is stored with ".".
    if (const QString point = QLocale().decimalPoint();
        point != QLatin1String(".") && !t.contains(u'.'))
        t.replace(point, QStringLiteral("."));
    if (decimal.match(t).hasMatch()) {
        if (!storesExactly(t))
            refuseInexact(t);
        return QVariant(t); // NUMERIC affinity stores it as a number without a binary detour here
    }
    // Text that is no number is returned untrimmed, exactly as it arrived.
    return QVariant(text);
}

// A null or invalid value always becomes null. Text that will not parse as a date or time is
// stored as its own text, not as null. Dates are stored as "yyyy-MM-dd". Times are stored as
// "HH:mm:ss" with leading zeros, unlike hmsText.
QVariant toStorage(ColumnKind kind, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    const int type = value.typeId();
    switch (kind) {
    case ColumnKind::Number:
        if (type == QMetaType::QString)
            return value.toString().isEmpty() ? QVariant() : numberFromText(value.toString());
        return value;
    case ColumnKind::Date: {
        QDate d;
        if (type == QMetaType::QDate)
            d = value.toDate();
        else if (type == QMetaType::QDateTime)
            d = value.toDateTime().date();
        else
            d = parseDateText(value.toString());
        return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(value.toString());
    }
    case ColumnKind::Time: {
        QTime t;
        if (type == QMetaType::QTime)
            t = value.toTime();
        else if (type == QMetaType::QDateTime)
            t = value.toDateTime().time();
        else
            t = parseTimeText(value.toString());
        return t.isValid() ? QVariant(t.toString(QStringLiteral("HH:mm:ss")))
                           : QVariant(value.toString());
    }
    case ColumnKind::DateTime: {
        QDateTime dt = type == QMetaType::QDateTime
                           ? value.toDateTime()
                           : QDateTime::fromString(value.toString(), Qt::ISODate);
        // A bare QDate bound for a DateTime column is stored at midnight, for example "2026-03-05
        // 00:00:00".
        if (!dt.isValid() && type == QMetaType::QDate)
            dt = value.toDate().startOfDay();
        return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                            : QVariant(value.toString());
    }
    case ColumnKind::YesNo: {
        // Only "true", "yes" (in any case) and "1" store 1. Any other text, including "2", stores
        // 0.
        if (type == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            return QVariant(qint64(s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                                   s.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 ||
                                   s == QLatin1String("1")));
        }
        return QVariant(qint64(value.toBool()));
    }
    default:
        if (type == QMetaType::QDate)
            return QVariant(dateText(value.toDate()));
        return QVariant(value.toString());
    }
}

// This is the counterpart of the "H:m:s" reads in parseTimeText and timeFromStoredText.
QString hmsText(const QTime &time)
{
    return QStringLiteral("%1:%2:%3").arg(time.hour()).arg(time.minute()).arg(time.second());
}
