#pragma once

#include "data/Billing.h"

// Invoices and receipts are printed from the saved row, found by its key.
void printInpatientInvoice(const SavedRow &bill);
void printOutpatientInvoice(const SavedRow &bill);
void printInpatientReceipt(const SavedRow &payment);
void printOutpatientReceipt(const SavedRow &payment);
