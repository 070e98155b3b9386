/*
 * Refigures a hand-over's balance owing and paid flag from a new paid-so-far; nothing paid never
 * counts as PAID.
 */
#include "PaymentHandOver.h"

namespace bill {
PaymentHandOver withPaidSoFar(PaymentHandOver h, Money paidSoFar)
{
    h.paidSoFar = paidSoFar;
    h.balanceOwing =
        namedFigure(QStringLiteral("Balance Owing"), [&] { return h.totalPayable - paidSoFar; });
    h.paid = !paidSoFar.isZero() && h.balanceOwing.isZero();
    return h;
}
} // namespace bill
