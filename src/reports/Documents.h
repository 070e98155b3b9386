#pragma once

#include <QtGlobal>

// The invoices and receipts the bill, payment and appointment windows print. Each takes the key
// (rowid) of the row the window has just saved and committed, and shows that one document in its
// preview, from which the user prints. A failure (the database unreachable, a row that is gone)
// is shown as a critical message with the failure's description, and false is returned; the
// caller's window stays as it is.
//
//   frmIPDOverallBilling, after Save:  showInpatientInvoice(rowid of Inpatient_Payment_Details)
//   frmOPDOverallBilling, after Save:  showOutpatientInvoice(rowid of Outpatient_Payment_Details)
//   inpatient payment, after Save:     showInpatientReceipt(rowid of Inpatient_Billing)
//   outpatient payment, after Save:    showOutpatientReceipt(rowid of Outpatient_Billing)
//   appointments, after Save:          showChannelingReceipt(rowid of Channeling_Appointments)
bool showInpatientInvoice(qint64 billKey);
bool showOutpatientInvoice(qint64 billKey);
bool showInpatientReceipt(qint64 paymentKey);
bool showOutpatientReceipt(qint64 paymentKey);
bool showChannelingReceipt(qint64 appointmentKey);
