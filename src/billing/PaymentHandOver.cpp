#include "PaymentHandOver.h"

#include "common/WindowRegistry.h"

#include <QWidget>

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

bool handOverToPayments(const QString &window, const PaymentHandOver &handOver)
{
    if (auto *open = dynamic_cast<PaymentReceiver *>(openWindow(window)))
        if (!open->mayReplacePending())
            return false;
    auto *receiver = dynamic_cast<PaymentReceiver *>(showWindow(window));
    if (!receiver)
        return false;
    receiver->receive(handOver);
    return true;
}
