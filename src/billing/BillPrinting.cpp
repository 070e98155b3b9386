#include "BillPrinting.h"

#include "reports/Documents.h"

// Each prints the document of the row the window has just committed, found by its key.
void printInpatientInvoice(const SavedRow &bill)
{
    showInpatientInvoice(bill.rowId);
}

void printOutpatientInvoice(const SavedRow &bill)
{
    showOutpatientInvoice(bill.rowId);
}

void printInpatientReceipt(const SavedRow &payment)
{
    showInpatientReceipt(payment.rowId);
}

void printOutpatientReceipt(const SavedRow &payment)
{
    showOutpatientReceipt(payment.rowId);
}
