#include "BillPrinting.h"

#include "reports/Documents.h"

// Each prints the document of the row the window has just committed, found by its key.
bool printInpatientInvoice(const SavedRow &bill)
{
    return showInpatientInvoice(bill.rowId);
}

bool printOutpatientInvoice(const SavedRow &bill)
{
    return showOutpatientInvoice(bill.rowId);
}

bool printInpatientReceipt(const SavedRow &payment)
{
    return showInpatientReceipt(payment.rowId);
}

bool printOutpatientReceipt(const SavedRow &payment)
{
    return showOutpatientReceipt(payment.rowId);
}
