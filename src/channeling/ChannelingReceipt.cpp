/*
 * Keeps one installed receipt printer in a function-local static. Installing a printer replaces
 * any earlier one. Printing returns false while no printer is installed.
 */
#include "ChannelingReceipt.h"

namespace {
ChannelingReceiptPrinter &receiptPrinter()
{
    static ChannelingReceiptPrinter printer;
    return printer;
}
} // namespace

void setChannelingReceiptPrinter(ChannelingReceiptPrinter printer)
{
    receiptPrinter() = std::move(printer);
}

bool channelingReceiptAvailable()
{
    return bool(receiptPrinter());
}

bool printChannelingReceipt(qint64 appointmentKey)
{
    return receiptPrinter() && receiptPrinter()(appointmentKey);
}
