#pragma once

#include "data/Money.h"

#include <QString>
#include <optional>

// A payment as values in, values out.
namespace payment {

inline const QString paid = QStringLiteral("PAID");
inline const QString unpaid = QStringLiteral("UNPAID");

enum class AmountCheck {
    Accepted,
    Missing,       // nothing, or nothing but zeros
    AboveBalance,  // an instalment larger than what is owed
    NotThePayable, // an outpatient pays exactly the payable
};

// An instalment: more than 0 and at most the balance owing.
AmountCheck checkInstalment(Money amount, Money balanceOwing);
// An outpatient's payment: more than 0 and exactly the payable.
AmountCheck checkPaymentInFull(Money amount, Money payable);

struct Instalment
{
    Money paidSoFar;
    Money balanceOwing;
    QString status;
};
// The figures once the amount is paid: "PAID" when nothing remains.
Instalment applyInstalment(Money paidSoFar, Money balanceOwing, Money amount);

// The change handed back for cash; nothing when less was received than is paid.
std::optional<Money> cashChange(Money amount, Money received);

// A card number as it is stored and shown: the last four digits, every other digit an "X".
QString maskCardNumber(const QString &cardNumber);

// An amount box's text read as the digits typed (blanks dropped); nothing for other text.
std::optional<Money> amountOf(const QString &text);

} // namespace payment
