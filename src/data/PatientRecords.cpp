/*
 * Answers the patient, guardian, admission and room questions with single prepared statements over
 * the maintenance tables. Each statement is built, bound and stepped inside one call, so no state
 * is kept between calls. An open admission is one with no Discharge_Maintenance row. "First" rows
 * come by ascending rowid, and the latest open admission by descending rowid. Room use is judged
 * two ways: by open admissions naming the room, and by the room's Booked flag, which setRoomBooked
 * writes and roomTakenFor weighs together with the holders.
 */
#include "PatientRecords.h"

namespace {

constexpr auto inpatientRowSql =
    R"(SELECT rowid FROM "Inpatients_Maintenance" WHERE "PatientID" = ? ORDER BY rowid LIMIT 1)";

constexpr auto guardianRowSql =
    R"(SELECT rowid FROM "Guardians_Maintenance" WHERE "PatientID" = ? ORDER BY rowid LIMIT 1)";

constexpr auto guardianStoredSql =
    R"(SELECT 1 FROM "Guardians_Maintenance" WHERE "GuardianID" = ? LIMIT 1)";

// Column 0 is the admission's rowid and column 1 its AdmissionID, so openAdmissionRowOf and
// openAdmissionOf share this one statement.
constexpr auto openAdmissionSql = R"(
SELECT a.rowid, a."AdmissionID" FROM "Inpatients_Admission" a
WHERE a."PatientID" = ?
  AND NOT EXISTS (SELECT 1 FROM "Discharge_Maintenance" d WHERE d."AdmissionID" = a."AdmissionID")
ORDER BY a.rowid DESC LIMIT 1)";

constexpr auto roomHolderSql = R"(
SELECT a."AdmissionID" FROM "Inpatients_Admission" a
WHERE a."RoomID" = ? AND a."AdmissionID" IS NOT ?
  AND NOT EXISTS (SELECT 1 FROM "Discharge_Maintenance" d WHERE d."AdmissionID" = a."AdmissionID")
ORDER BY a.rowid LIMIT 1)";

constexpr auto setRoomBookedSql =
    R"(UPDATE "Rooms_Maintenance" SET "Booked" = ? WHERE "RoomID" = ?)";

constexpr auto roomBookedSql =
    R"(SELECT "Booked" FROM "Rooms_Maintenance" WHERE "RoomID" = ? ORDER BY rowid LIMIT 1)";

constexpr auto wardInDepartmentSql =
    R"(SELECT 1 FROM "Wards_Maintenance" WHERE "WardID" = ? AND "DepartmentID" = ? LIMIT 1)";

constexpr auto roomInWardSql =
    R"(SELECT 1 FROM "Rooms_Maintenance" WHERE "RoomID" = ? AND "WardID" = ? LIMIT 1)";

constexpr auto admissionDischargedSql =
    R"(SELECT 1 FROM "Discharge_Maintenance" WHERE "AdmissionID" = ? LIMIT 1)";

constexpr auto admissionHoldingSql = R"(
SELECT "PatientID", "RoomID" FROM "Inpatients_Admission" WHERE "AdmissionID" = ?
ORDER BY rowid LIMIT 1)";

// ?1 stands in every branch, so binding parameter 1 once serves all six tables; the query yields
// one row holding 0 or 1.
constexpr auto inpatientHasRecordsSql = R"(
SELECT EXISTS (SELECT 1 FROM "Guardians_Maintenance" WHERE "PatientID" = ?1)
    OR EXISTS (SELECT 1 FROM "Inpatients_Admission" WHERE "PatientID" = ?1)
    OR EXISTS (SELECT 1 FROM "Medical_Treatments" WHERE "PatientID" = ?1)
    OR EXISTS (SELECT 1 FROM "Service_Treatments" WHERE "PatientID" = ?1)
    OR EXISTS (SELECT 1 FROM "Inpatient_Billing" WHERE "PatientID" = ?1)
    OR EXISTS (SELECT 1 FROM "Inpatient_Payment_Details" WHERE "PatientID" = ?1))";

constexpr auto outpatientHasRecordsSql = R"(
SELECT EXISTS (SELECT 1 FROM "Medical_Treatments_Out" WHERE "PatientID" = ?1)
    OR EXISTS (SELECT 1 FROM "Service_Treatments_Out" WHERE "PatientID" = ?1)
    OR EXISTS (SELECT 1 FROM "Outpatient_Billing" WHERE "PatientID" = ?1)
    OR EXISTS (SELECT 1 FROM "Outpatient_Payment_Details" WHERE "PatientID" = ?1))";

// Binds the values to parameters 1, 2, and so on in the order given, and reports whether the
// statement yields any row.
bool anyRow(const Database &db, const char *sql, std::initializer_list<QString> values)
{
    Statement st(db, QLatin1StringView(sql));
    int i = 1;
    for (const QString &v : values)
        st.bindText(i++, v);
    return st.step();
}

qint64 firstRowId(const Database &db, const char *sql, const QString &value)
{
    Statement st(db, QLatin1StringView(sql));
    st.bindText(1, value);
    // -1 when the statement yields no row.
    return st.step() ? st.int64(0) : -1;
}

} // namespace

qint64 inpatientRowOf(const Database &db, const QString &patientID)
{
    return firstRowId(db, inpatientRowSql, patientID);
}

qint64 guardianRowOf(const Database &db, const QString &patientID)
{
    return firstRowId(db, guardianRowSql, patientID);
}

bool guardianStored(const Database &db, const QString &guardianID)
{
    return anyRow(db, guardianStoredSql, {guardianID});
}

qint64 openAdmissionRowOf(const Database &db, const QString &patientID)
{
    return firstRowId(db, openAdmissionSql, patientID);
}

QString openAdmissionOf(const Database &db, const QString &patientID)
{
    Statement st(db, QLatin1StringView(openAdmissionSql));
    st.bindText(1, patientID);
    // Column 1 is the AdmissionID; an open admission whose AdmissionID is null reads as empty, the
    // same as no admission.
    return st.step() && !st.isNull(1) ? st.text(1) : QString();
}

QString roomHolder(const Database &db, const QString &roomID, const QString &exceptAdmissionID)
{
    Statement st(db, QLatin1StringView(roomHolderSql));
    st.bindText(1, roomID);
    st.bindText(2, exceptAdmissionID);
    return st.step() ? st.text(0) : QString();
}

bool roomTakenFor(const Database &db, const QString &roomID, const QString &admissionID)
{
    // First test: another open admission holds the room. Otherwise only the Booked flag can make
    // it taken. For a new admission the flag always counts. For an existing one it does not count
    // when the room's first open holder is that admission itself. Example: a room marked booked
    // and held only by ADM1 is not taken for ADM1, but it is taken for ADM3.
    if (!roomHolder(db, roomID, admissionID).isEmpty())
        return true;
    // A new admission (no identifier yet) holds nothing, so any mark is another's.
    return roomBooked(db, roomID) &&
           (admissionID.isEmpty() || roomHolder(db, roomID, QString()) != admissionID);
}

void setRoomBooked(const Database &db, const QString &roomID, bool booked)
{
    Statement st(db, QLatin1StringView(setRoomBookedSql));
    // Booked is stored as 1 or 0, and the UPDATE has no LIMIT, so every row with that RoomID
    // changes.
    st.bind(1, booked ? 1 : 0);
    st.bindText(2, roomID);
    st.run();
}

bool roomBooked(const Database &db, const QString &roomID)
{
    Statement st(db, QLatin1StringView(roomBookedSql));
    st.bindText(1, roomID);
    // A null or zero Booked, or no room row at all, reads as not booked; only the first row of the
    // RoomID is read.
    return st.step() && !st.isNull(0) && st.int64(0) != 0;
}

bool wardInDepartment(const Database &db, const QString &wardID, const QString &departmentID)
{
    return anyRow(db, wardInDepartmentSql, {wardID, departmentID});
}

bool roomInWard(const Database &db, const QString &roomID, const QString &wardID)
{
    return anyRow(db, roomInWardSql, {roomID, wardID});
}

bool admissionDischarged(const Database &db, const QString &admissionID)
{
    return anyRow(db, admissionDischargedSql, {admissionID});
}

std::optional<AdmissionHolding> admissionHolding(const Database &db, const QString &admissionID)
{
    Statement st(db, QLatin1StringView(admissionHoldingSql));
    st.bindText(1, admissionID);
    if (!st.step())
        return std::nullopt;
    // Only the first admission row with that AdmissionID is read, by rowid.
    return AdmissionHolding{st.text(0), st.text(1)};
}

bool patientHasRecords(const Database &db, PatientKind kind, const QString &patientID)
{
    // The kind picks which tables count: guardians, admissions, treatments, billing and payments
    // for inpatients, and the outpatient treatment, billing and payment tables otherwise.
    Statement st(db, QLatin1StringView(kind == PatientKind::Inpatient ? inpatientHasRecordsSql
                                                                      : outpatientHasRecordsSql));
    st.bindText(1, patientID);
    return st.step() && st.int64(0) != 0;
}
