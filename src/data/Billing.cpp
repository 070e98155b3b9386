/*
 * Answers the billing windows' questions of the database: a patient's open admission, whether a
 * bill is paid, the charges of a doctor, room or company, and treatment figures since a day. Each
 * query is a prepared statement bound by position through small helpers. A figure is read as text,
 * and a null stored figure comes back empty. A single look-up gives std::nullopt when no row
 * matches, which keeps a missing row apart from a row whose figure is null.
 */
#include "Billing.h"

namespace {

// Latest by insertion order; a discharge row naming the admission closes it. Both look-ups go
// through the PatientID indexes.
const QByteArray openAdmissionSql = QByteArrayLiteral(R"(
SELECT "AdmissionID", "AdmissionDate", "AssignedDoctorID", "DepartmentID", "DepartmentName",
       "WardNo", "RoomID", "AdmissionTime"
FROM "Inpatients_Admission" AS a
WHERE a."PatientID" = ?1
  AND NOT EXISTS (SELECT 1 FROM "Discharge_Maintenance" AS d
                  WHERE d."PatientID" = ?1 AND d."AdmissionID" = a."AdmissionID")
ORDER BY a.rowid DESC
LIMIT 1)");

// Any one row with status PAID marks the admission paid; LIMIT 1 stops at the first.
const QByteArray admissionPaidSql = QByteArrayLiteral(R"(
SELECT 1 FROM "Inpatient_Billing"
WHERE "PatientID" = ? AND "AdmissionID" = ? AND "BillStatus" = 'PAID'
LIMIT 1)");

// When an ID appears in more than one row, ordering by rowid takes the earliest inserted; the room
// and company look-ups below do the same.
const QByteArray doctorChargesSql = QByteArrayLiteral(R"(
SELECT "ServiceCharges" FROM "Doctors_Maintenance" WHERE "DoctorID" = ? ORDER BY rowid LIMIT 1)");

const QByteArray roomCostSql = QByteArrayLiteral(R"(
SELECT "RoomCost" FROM "Rooms_Maintenance" WHERE "RoomID" = ? ORDER BY rowid LIMIT 1)");

const QByteArray companyDiscountSql = QByteArrayLiteral(R"(
SELECT "DiscountAllowed" FROM "Companies_Maintenance" WHERE "CompanyID" = ?
ORDER BY rowid LIMIT 1)");

// The day is compared as ISO text, which sorts as the days do, so >= keeps treatments on or after
// the given day.
const QByteArray medicalTotalsSql = QByteArrayLiteral(R"(
SELECT "Total" FROM "Medical_Treatments" WHERE "PatientID" = ? AND "DateOfIssue" >= ?)");

const QByteArray serviceChargesSql = QByteArrayLiteral(R"(
SELECT "ServiceCharge" FROM "Service_Treatments" WHERE "PatientID" = ? AND "TreatmentDate" >= ?)");

// Every payment row of the admission once: its amount, and whether it says "PAID".
const QByteArray admissionPaymentsSql = QByteArrayLiteral(R"(
SELECT "AmountPaid", "BillStatus" = 'PAID' FROM "Inpatient_Billing"
WHERE "PatientID" = ? AND "AdmissionID" = ?)");

// Any paid outpatient bill of the patient counts, whatever the visit.
const QByteArray outpatientPaidSql = QByteArrayLiteral(R"(
SELECT 1 FROM "Outpatient_Billing" WHERE "PatientID" = ? AND "BillStatus" = 'PAID' LIMIT 1)");

// The day as stored (ISO), written digit by digit: a date's general formatting costs more than
// the look-up it is bound to.
QString isoDay(const QDate &day)
{
    // Only four-digit years fit the fixed layout; any other year falls back to Qt's ISO
    // formatting.
    if (day.year() < 1000 || day.year() > 9999)
        return day.toString(Qt::ISODate);
    char16_t text[10];
    // put writes the last `digits` digits of value right to left, zero-padded: month 3 at position
    // 5 puts '0' at 5 and '3' at 6.
    const auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, day.year(), 4);
    text[4] = text[7] = u'-';
    put(5, day.month(), 2);
    put(8, day.day(), 2);
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

Statement &bindAll(Statement &st, const QVariantList &values)
{
    // Values bind to parameters 1 to n in list order.
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values[i]);
    return st;
}

// A stored figure as text; a null one is empty.
QString figureText(const Statement &st, int col)
{
    return st.isNull(col) ? QString() : st.text(col);
}

bool exists(const Database &db, const QByteArray &sql, const QVariantList &values)
{
    Statement st(db, sql);
    // True when the query yields at least one row; only the first step is taken.
    return bindAll(st, values).step();
}

std::optional<QString> firstFigure(const Database &db, const QByteArray &sql, const QString &id)
{
    Statement st(db, sql);
    st.bindText(1, id);
    // No matching row gives nullopt; a matching row with a null figure gives an empty string.
    if (!st.step())
        return std::nullopt;
    return figureText(st, 0);
}

QStringList figures(const Database &db, const QByteArray &sql, const QVariantList &values)
{
    Statement st(db, sql);
    bindAll(st, values);
    QStringList out;
    while (st.step())
        out << figureText(st, 0);
    return out;
}

} // namespace

std::optional<OpenAdmission> findOpenAdmission(const Database &db, const QString &patientID)
{
    Statement st(db, openAdmissionSql);
    // The one binding serves both uses of ?1 in the query, the admission's PatientID and the
    // discharge's.
    st.bindText(1, patientID);
    if (!st.step())
        return std::nullopt;
    // Every column is taken as text by position in the query's select order, which has to stay in
    // step with OpenAdmission's member order for this aggregate initialisation.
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
    // The day is bound as the ISO text isoDay writes.
    return figures(db, medicalTotalsSql, {patientID, isoDay(since)});
}

QStringList serviceTreatmentCharges(const Database &db, const QString &patientID,
                                    const QDate &since)
{
    return figures(db, serviceChargesSql, {patientID, isoDay(since)});
}

AdmissionPayments admissionPayments(const Database &db, const QString &patientID,
                                    const QString &admissionID)
{
    Statement st(db, admissionPaymentsSql);
    st.bindText(1, patientID);
    st.bindText(2, admissionID);
    AdmissionPayments out;
    while (st.step()) {
        out.amountsPaid << figureText(st, 0);
        // Once any row reads PAID the flag stays set; the amount of every row is kept whatever its
        // status.
        out.paid = out.paid || st.int64(1) != 0;
    }
    return out;
}

bool outpatientPaid(const Database &db, const QString &patientID)
{
    return exists(db, outpatientPaidSql, {patientID});
}
