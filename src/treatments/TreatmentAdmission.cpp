/*
 * Decides whether an inpatient treatment may be written for a patient, from the patient's open
 * admission and whether its bill is paid, and wraps that decision as a check that a window's
 * checks can run.
 */
#include "TreatmentAdmission.h"

#include "data/Billing.h"

#include <QLineEdit>

std::optional<WriteRefused> inpatientTreatmentRefusal(const Database &db, const QString &patientID)
{
    // Without an open admission there is nothing to bill, so the paid test is never reached.
    const std::optional<OpenAdmission> admission = findOpenAdmission(db, patientID);
    if (!admission)
        return WriteRefused{QStringLiteral("Error! Patient ID %1 Has No Open Admission! A "
                                           "Treatment Is Recorded Only For An Admitted Patient!")
                                .arg(patientID),
                            QStringLiteral("Patient Not Admitted!"), QMessageBox::Critical};
    if (admissionPaid(db, patientID, admission->admissionID))
        return WriteRefused{
            QStringLiteral("Error! The Bill Of Admission ID %1 (Patient ID %2) Has Already Been "
                           "Paid! No Further Treatment Can Be Recorded For It!")
                .arg(admission->admissionID, patientID),
            QStringLiteral("Admission Already Paid!"), QMessageBox::Critical};
    return std::nullopt;
}

RefusalCheck inpatientTreatmentCheck(const QLineEdit *patientBox)
{
    // The lambda keeps the box pointer and reads its text only when the check runs, so the box
    // must outlive the check.
    return {.decides = [patientBox](const Database &db) {
        return inpatientTreatmentRefusal(db, patientBox->text());
    }};
}
