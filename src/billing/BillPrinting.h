#pragma once

#include "data/Billing.h"

// Invoices and receipts are printed from the saved row, found by its key; false when
// it could not be shown (the failure was shown).
bool printInpatientInvoice(const SavedRow &bill);
bool printOutpatientInvoice(const SavedRow &bill);
bool printInpatientReceipt(const SavedRow &payment);
bool printOutpatientReceipt(const SavedRow &payment);
