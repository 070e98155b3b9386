/*
 * Sets up the payment window for inpatients: instalments against the balance owing, rows in
 * Inpatient_Billing, card payments typed Credit Card, inpatient receipts, and no currency set.
 */
#include "frmIPDCreateBill.h"

#include "BillPrinting.h"

frmIPDCreateBill::frmIPDCreateBill(QWidget *parent)
    : PaymentWindow(parent, {.name = QStringLiteral("frmIPDCreateBill"),
                             .caption = QStringLiteral("Create Inpatient Bill"),
                             .table = "Inpatient_Billing",
                             .instalments = true,
                             .chequeCaption = QStringLiteral("Check"),
                             .chequeNoCaption = QStringLiteral("Check. No."),
                             .creditCardType = QStringLiteral("Credit Card"),
                             .printReceipt = printInpatientReceipt})
{
}
