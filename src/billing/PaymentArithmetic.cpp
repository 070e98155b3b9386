/*
 * Validates, applies and reads payment amounts as plain values: each function takes its figures
 * and returns a result, with no shared state, so the payment window can check an amount on GO and
 * on Save.
 */
#include "PaymentArithmetic.h"

namespace payment {

AmountCheck checkInstalment(Money amount, Money balanceOwing)
{
    // Zero or a negative amount is Missing before it is compared with anything.
    if (amount <= Money())
        return AmountCheck::Missing;
    return amount > balanceOwing ? AmountCheck::AboveBalance : AmountCheck::Accepted;
}

AmountCheck checkPaymentInFull(Money amount, Money payable)
{
    if (amount <= Money())
        return AmountCheck::Missing;
    return amount == payable ? AmountCheck::Accepted : AmountCheck::NotThePayable;
}

Instalment applyInstalment(Money paidSoFar, Money balanceOwing, Money amount)
{
    // With 500 owing, paying 200 leaves 300 and UNPAID; paying 500 leaves 0 and PAID.
    const Money balance = balanceOwing - amount;
    return {paidSoFar + amount, balance, balance.isZero() ? paid : unpaid};
}

std::optional<Money> cashChange(Money amount, Money received)
{
    if (received < amount)
        return std::nullopt;
    return received - amount;
}

QString maskCardNumber(const QString &cardNumber)
{
    QString digits;
    for (QChar c : cardNumber)
        if (!c.isSpace() && c != QLatin1Char('-'))
            digits += c;
    // Fewer than four digits show unmasked: "123" gives shown 3, no X, and stays "123".
    const qsizetype shown = std::min<qsizetype>(4, digits.size());
    return QString(digits.size() - shown, QLatin1Char('X')) + digits.right(shown);
}

std::optional<Money> amountOf(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    // A box of blanks reads as zero, not as text that is not a number.
    if (digits.isEmpty())
        return Money();
    for (QChar c : digits)
        if (!c.isDigit())
            return std::nullopt;
    return Money::fromText(digits);
}

} // namespace payment
