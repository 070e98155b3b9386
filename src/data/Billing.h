#pragma once

#include "Database.h"
#include "NextIdInsert.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What the bills and payments read and write. A patient's bill is for the patient's admission:
// the latest one (in insertion order) that has no discharge row. Sums and "PAID" checks are
// scoped to it: payments by AdmissionID, treatments by the date given, from the admission on.

struct OpenAdmission
{
    QString admissionID;
    QString admissionDate; // as stored (ISO)
    QString assignedDoctorID;
    QString departmentID;
    QString departmentName;
    QString wardNo;
    QString roomID;
    QString admissionTime; // as stored (ISO)
};

std::optional<OpenAdmission> findOpenAdmission(const Database &db, const QString &patientID);

// A "PAID" payment row of the patient for this admission.
bool admissionPaid(const Database &db, const QString &patientID, const QString &admissionID);

// The stored text of the first matching row's figure (empty for a null), or nothing when no row
// has the id.
std::optional<QString> doctorServiceCharges(const Database &db, const QString &doctorID);
std::optional<QString> roomCost(const Database &db, const QString &roomID);
std::optional<QString> companyDiscount(const Database &db, const QString &companyID);

// Stored figures of the patient's inpatient treatments given on or after the date: the medicine
// rows' Total (price times quantity) and the services' charge. A null figure is an empty text.
QStringList medicalTreatmentTotals(const Database &db, const QString &patientID,
                                   const QDate &since);
QStringList serviceTreatmentCharges(const Database &db, const QString &patientID,
                                    const QDate &since);

// What is paid for an admission as stored, read in one statement: whether a payment row of it
// says "PAID", and every AmountPaid recorded for it. A bill's hand-over and the payment window
// ask here; what asks only whether it is paid asks admissionPaid.
struct AdmissionPayments
{
    bool paid = false;
    QStringList amountsPaid;
};
AdmissionPayments admissionPayments(const Database &db, const QString &patientID,
                                    const QString &admissionID);

// An outpatient is billed once: a "PAID" row of theirs settles them.
bool outpatientPaid(const Database &db, const QString &patientID);

// A saved overall bill or payment, column by column in stored order as the windows show the
// values.
using BillRow = ColumnValues;
