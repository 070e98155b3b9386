/*
 * Builds the two payment search windows, one over the inpatient billing rows and one over the
 * outpatient billing rows. Both are PaymentSearchWindow set up entirely in their constructors.
 * Each criterion pairs the caption offered to the user with the column it searches.
 */
#include "frmSearchPayments.h"

#include "data/SharedRecordsets.h"

// The inpatient list can also be searched by Admission ID, which the outpatient list below does
// not offer.
frmSearchPayments::frmSearchPayments(QWidget *parent)
    : PaymentSearchWindow(
          parent, {.name = QStringLiteral("frmSearchPayments"),
                   .open = sharedRows(openInpatientBilling, rsInpatientBilling),
                   .gridName = QStringLiteral("dgrdInpatientsBillingInfo"),
                   .gridCaption = QStringLiteral("Inpatients Billing Information"),
                   .criteria = {{QStringLiteral("Invoice ID"), QStringLiteral("InvoiceID")},
                                {QStringLiteral("Admission ID"), QStringLiteral("AdmissionID")},
                                {QStringLiteral("Patient ID"), QStringLiteral("PatientID")},
                                {QStringLiteral("Patient Name"), QStringLiteral("PatientName")},
                                {QStringLiteral("Account Type"), QStringLiteral("AccountType")}}})
{
}

// These are the same settings as the inpatient window, aimed at the outpatient billing recordset
// and grid, with four criteria instead of five.
frmSearchOutpatientPayments::frmSearchOutpatientPayments(QWidget *parent)
    : PaymentSearchWindow(
          parent, {.name = QStringLiteral("frmSearchOutpatientPayments"),
                   .open = sharedRows(openOutpatientBilling, rsOutpatientBilling),
                   .gridName = QStringLiteral("dgrdOutpatientsBillingInfo"),
                   .gridCaption = QStringLiteral("Outpatients Billing Information"),
                   .criteria = {{QStringLiteral("Invoice ID"), QStringLiteral("InvoiceID")},
                                {QStringLiteral("Patient ID"), QStringLiteral("PatientID")},
                                {QStringLiteral("Patient Name"), QStringLiteral("PatientName")},
                                {QStringLiteral("Account Type"), QStringLiteral("AccountType")}}})
{
}
