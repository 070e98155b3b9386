/*
 * Sets up the payment window for outpatients: no instalments, so the payable is taken in full.
 * Rows go to Outpatient_Billing, card payments are typed CreditCard, outpatient receipts are
 * printed, and Rs. follows the money boxes.
 */
#include "frmOPDCreateBill.h"

#include "BillPrinting.h"

frmOPDCreateBill::frmOPDCreateBill(QWidget *parent)
    : PaymentWindow(parent, {.name = QStringLiteral("frmOPDCreateBill"),
                             .caption = QStringLiteral("Create Patient Bill"),
                             .table = "Outpatient_Billing",
                             .instalments = false,
                             .chequeCaption = QStringLiteral("Cheque"),
                             .chequeNoCaption = QStringLiteral("Cheque No."),
                             .creditCardType = QStringLiteral("CreditCard"),
                             .currency = QStringLiteral("Rs."),
                             .printReceipt = printOutpatientReceipt})
{
}
