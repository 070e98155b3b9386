#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <limits>
#include <optional>
#include <stdexcept>

// An exact decimal of fixed scale: a 64-bit count of millionths. Every amount, charge, rate,
// percentage, quantity product and total is computed with it, never with binary floating point.
// Written as plain digits without trailing zeros; stored with "." and shown with the locale's
// decimal separator.
class Money
{
public:
    static constexpr qint64 Scale = 1'000'000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 millionths) { return Money(millionths); }
    // Throws std::overflow_error when the figure does not fit.
    static constexpr Money fromInt(qint64 whole)
    {
        if (whole > std::numeric_limits<qint64>::max() / Scale ||
            whole < std::numeric_limits<qint64>::min() / Scale)
            throw std::overflow_error("amount out of range");
        return Money(whole * Scale);
    }

    // Reads a figure as a box or the database holds it: blanks are dropped, "." or the locale's
    // decimal separator, an optional leading minus. "-" (the mark for none) reads as 0. Anything
    // else that is not a number (empty, a letter, a seventh decimal other than 0, out of range)
    // gives nothing, so the caller can name the figure in its message.
    static std::optional<Money> fromText(QStringView text);

    qint64 units() const { return m_units; }

    QString toStorage() const; // "1234.5", "-3", "0"
    QString toDisplay() const; // as toStorage, with the locale's decimal separator

    Money floor() const; // toward minus infinity, on the exact value

    // Arithmetic; each throws std::overflow_error when the exact result does not fit.
    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const;
    Money operator*(qint64 factor) const;
    // Product of two figures, rounded half away from zero to millionths.
    Money times(Money other) const;
    // this * percent / 100, rounded half away from zero to millionths.
    Money percentOf(Money percent) const;
    Money &operator+=(Money other) { return *this = *this + other; }
    Money &operator-=(Money other) { return *this = *this - other; }

    auto operator<=>(const Money &) const = default;
    bool isZero() const { return m_units == 0; }

    // Well formed as a figure but beyond the range of the money type ("99999999999999").
    static bool isTooLarge(QStringView text);

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// An overflow in the computation of a figure the program can name to the user.
class FigureTooLarge : public std::overflow_error
{
public:
    explicit FigureTooLarge(QString figure)
        : std::overflow_error("amount out of range"), m_figure(std::move(figure))
    {
    }
    const QString &figure() const { return m_figure; }

private:
    QString m_figure;
};

// Computes the named figure; an overflow inside is rethrown naming it (the innermost name wins).
template <class Compute> Money namedFigure(const QString &figure, Compute compute)
{
    try {
        return compute();
    } catch (const FigureTooLarge &) {
        throw;
    } catch (const std::overflow_error &) {
        throw FigureTooLarge(figure);
    }
}

// A figure of a number column as grids and reports show it: the stored "." becomes the locale's
// decimal separator. Text that is no plain decimal figure ("-", a whole number) is shown as it is.
QString figureText(const QString &stored);
