#pragma once

#include "common/WindowRegistry.h"
#include "data/Money.h"

#include <QString>
#include <optional>

// What a bill hands to its payment window (a value, never a shared cursor). It is handed over
// only once the bill has been checked unpaid at that moment.
struct PaymentHandOver
{
    QString billingDate = {}; // today, as windows show a date
    QString admissionID = {}; // inpatients only
    QString patientID = {};
    QString patientName = {}; // first name, a blank, surname
    QString accountType = {};
    Money totalCost = {};               // the bill's total before tax
    std::optional<Money> discount = {}; // the percentage; none without a discount
    bool discountDash = false;          // none, and the saved bill shows it as "-"
    Money totalPayable = {};
    // Inpatients: the admission's earlier payments and what remains.
    Money paidSoFar = {};
    Money balanceOwing = {};
    bool paid = false; // handed over as "PAID"
};

namespace bill {
// The figures of an instalment's start: the payable less what was paid so far; "PAID" when
// something was paid and nothing remains.
PaymentHandOver withPaidSoFar(PaymentHandOver handOver, Money paidSoFar);
} // namespace bill

// A window that takes a payment hand-over.
class PaymentReceiver
{
public:
    virtual ~PaymentReceiver() = default;
    // False when the window holds a payment not yet recorded and the user keeps it.
    virtual bool mayReplacePending() = 0;
    virtual void receive(const PaymentHandOver &handOver) = 0;
};

// Shows the payment window W with the hand-over; false when nothing was handed over (the window
// cannot be shown, or it holds a payment not yet recorded that the user keeps).
template <class W> bool handOverToPayments(const PaymentHandOver &handOver)
{
    if (PaymentReceiver *open = openWindowOf<W>(); open && !open->mayReplacePending())
        return false;
    PaymentReceiver *receiver = showWindowOf<W>();
    if (!receiver)
        return false;
    receiver->receive(handOver);
    return true;
}
