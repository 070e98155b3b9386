#pragma once

#include <QtGlobal>
#include <functional>

// The channeling receipt of one stored appointment, found by its key. The reports install the
// layout that shows it; until one is installed there is no receipt to print.
using ChannelingReceiptPrinter = std::function<bool(qint64 appointmentKey)>;
void setChannelingReceiptPrinter(ChannelingReceiptPrinter printer);
bool channelingReceiptAvailable();
bool printChannelingReceipt(qint64 appointmentKey);
