#include "Billing.h"

namespace {

// Latest by insertion order; a discharge row naming the admission closes it. Both look-ups go
// through the PatientID indexes.
constexpr auto openAdmissionSql = R"(
SELECT "AdmissionID", "AdmissionDate", "AssignedDoctorID", "DepartmentID", "DepartmentName",
       "WardNo", "RoomID", "AdmissionTime"
FROM "Inpatients_Admission" AS a
WHERE a."PatientID" = ?1
  AND NOT EXISTS (SELECT 1 FROM "Discharge_Maintenance" AS d
                  WHERE d."PatientID" = ?1 AND d."AdmissionID" = a."AdmissionID")
ORDER BY a.rowid DESC
LIMIT 1)";

constexpr auto admissionPaidSql = R"(
SELECT 1 FROM "Inpatient_Billing"
WHERE "PatientID" = ? AND "AdmissionID" = ? AND "BillStatus" = 'PAID'
LIMIT 1)";

constexpr auto doctorChargesSql = R"(
SELECT "ServiceCharges" FROM "Doctors_Maintenance" WHERE "DoctorID" = ? ORDER BY rowid LIMIT 1)";

constexpr auto roomCostSql = R"(
SELECT "RoomCost" FROM "Rooms_Maintenance" WHERE "RoomID" = ? ORDER BY rowid LIMIT 1)";

constexpr auto companyDiscountSql = R"(
SELECT "DiscountAllowed" FROM "Companies_Maintenance" WHERE "CompanyID" = ?
ORDER BY rowid LIMIT 1)";

constexpr auto medicalTotalsSql = R"(
SELECT "Total" FROM "Medical_Treatments" WHERE "PatientID" = ? AND "DateOfIssue" >= ?)";

constexpr auto serviceChargesSql = R"(
SELECT "ServiceCharge" FROM "Service_Treatments" WHERE "PatientID" = ? AND "TreatmentDate" >= ?)";

constexpr auto amountsPaidSql = R"(
SELECT "AmountPaid" FROM "Inpatient_Billing" WHERE "PatientID" = ? AND "AdmissionID" = ?)";

constexpr auto outpatientPaidSql = R"(
SELECT 1 FROM "Outpatient_Billing" WHERE "PatientID" = ? AND "BillStatus" = 'PAID' LIMIT 1)";

Statement &bindAll(Statement &st, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values[i]);
    return st;
}

bool exists(const Database &db, const char *sql, const QVariantList &values)
{
    Statement st(db, QString::fromUtf8(sql));
    return bindAll(st, values).step();
}

std::optional<QString> firstFigure(const Database &db, const char *sql, const QString &id)
{
    Statement st(db, QString::fromUtf8(sql));
    st.bindText(1, id);
    if (!st.step())
        return std::nullopt;
    return st.isNull(0) ? QString() : st.text(0);
}

QStringList figures(const Database &db, const char *sql, const QVariantList &values)
{
    Statement st(db, QString::fromUtf8(sql));
    bindAll(st, values);
    QStringList out;
    while (st.step())
        out << (st.isNull(0) ? QString() : st.text(0));
    return out;
}

} // namespace

std::optional<OpenAdmission> findOpenAdmission(const Database &db, const QString &patientID)
{
    Statement st(db, QString::fromUtf8(openAdmissionSql));
    st.bindText(1, patientID);
    if (!st.step())
        return std::nullopt;
    return OpenAdmission{st.text(0), st.text(1), st.text(2), st.text(3),
                         st.text(4), st.text(5), st.text(6), st.text(7)};
}

bool admissionPaid(const Database &db, const QString &patientID, const QString &admissionID)
{
    return exists(db, admissionPaidSql, {patientID, admissionID});
}

std::optional<QString> doctorServiceCharges(const Database &db, const QString &doctorID)
{
    return firstFigure(db, doctorChargesSql, doctorID);
}

std::optional<QString> roomCost(const Database &db, const QString &roomID)
{
    return firstFigure(db, roomCostSql, roomID);
}

std::optional<QString> companyDiscount(const Database &db, const QString &companyID)
{
    return firstFigure(db, companyDiscountSql, companyID);
}

QStringList medicalTreatmentTotals(const Database &db, const QString &patientID, const QDate &since)
{
    return figures(db, medicalTotalsSql, {patientID, since.toString(Qt::ISODate)});
}

QStringList serviceTreatmentCharges(const Database &db, const QString &patientID,
                                    const QDate &since)
{
    return figures(db, serviceChargesSql, {patientID, since.toString(Qt::ISODate)});
}

AdmissionPayments admissionPayments(const Database &db, const QString &patientID,
                                    const QString &admissionID)
{
    return {admissionPaid(db, patientID, admissionID),
            figures(db, amountsPaidSql, {patientID, admissionID})};
}

bool outpatientPaid(const Database &db, const QString &patientID)
{
    return exists(db, outpatientPaidSql, {patientID});
}
