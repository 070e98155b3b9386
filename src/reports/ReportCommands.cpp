/*
 * Holds a fixed table of named SQL report commands and runs them against the program's connection.
 * A command is looked up by name and each of its parameters is declared as a date or as text.
 * ReportQuery opens a read transaction, checks and binds the values in order, and hands back rows
 * one at a time as text; its count runs the same SQL wrapped in count(*) inside that read.
 * HeldRows drains any ReportRows source into compressed blocks of length-prefixed UTF-8 and reads
 * them back row by row. runReportCommand collects every row into a ReportResult, and
 * reportCommandColumns reads only the column names from the prepared statement.
 */
#include "ReportCommands.h"

#include "data/Connection.h"
#include "data/Money.h"
#include "data/Values.h"

namespace {

using P = ParameterKind;

// Date ranges compare calendar days with both bounds included, so a value carrying a time of
// day still falls inside its last day. Text equality ignores letter case, as the reports always
// have. Where two joined tables share a column name, the columns are named explicitly, so each
// layout binds the one it means. Without an order of their own, rows come in the order they
// were stored.

constexpr const char *departmentMasterReport = R"(
SELECT * FROM Departments_Maintenance ORDER BY rowid)";

constexpr const char *roomsMasterRecord = R"(
SELECT * FROM Rooms_Maintenance ORDER BY rowid)";

// Only the table's own columns are selected, through its qualified star.
constexpr const char *servicesMaintainenceMaster = R"(
SELECT Services_Maintenance.* FROM Services_Maintenance ORDER BY rowid)";

constexpr const char *medicinesMaintainenceMaster = R"(
SELECT * FROM Medicines_Maintenance ORDER BY rowid)";

constexpr const char *doctorsMaintenanceMaster = R"(
SELECT * FROM Doctors_Maintenance ORDER BY rowid)";

// The doctor's columns get short aliases so they cannot clash with the schedule's columns of the
// same name. This is an inner join, so a schedule whose DoctorID matches no doctor is left out.
constexpr const char *doctorsScheules = R"(
SELECT Doctors_Schedules.*, Doctors_Maintenance.ChannelingCharges AS CC,
       Doctors_Maintenance.FirstName AS FN, Doctors_Maintenance.Gender AS G,
       Doctors_Maintenance.Surname AS S, Doctors_Maintenance.Specialization AS SP,
       Doctors_Maintenance.DoctorCategory AS DC
FROM Doctors_Schedules, Doctors_Maintenance
WHERE Doctors_Schedules.DoctorID = Doctors_Maintenance.DoctorID
ORDER BY Doctors_Schedules.rowid, Doctors_Maintenance.rowid)";

constexpr const char *allCompaniesMaster = R"(
SELECT * FROM Companies_Maintenance ORDER BY rowid)";

// The two placeholders are the lower and then the upper bound, in the order the command's
// parameter kinds list them; ModDate is returned twice, as Expr1 and as Expr2.
constexpr const char *inpatientMaintenanceMaster = R"(
SELECT Inpatients_Maintenance.*, ModDate AS Expr1, ModDate AS Expr2
FROM Inpatients_Maintenance
WHERE (date(ModDate) >= ?) AND (date(ModDate) <= ?)
ORDER BY rowid)";

// The table is read under the alias Outpatients_Maintenance1, so its star columns and rowid are
// qualified by that alias.
constexpr const char *outpatientMaintenanceMaster = R"(
SELECT Outpatients_Maintenance1.*, ModDate AS Expr1
FROM Outpatients_Maintenance Outpatients_Maintenance1
WHERE (date(ModDate) >= ?) AND (date(ModDate) <= ?)
ORDER BY Outpatients_Maintenance1.rowid)";

// Three tables joined: an admission whose patient or room has no matching row is dropped from the
// report.
constexpr const char *admissionReport = R"(
SELECT Inpatients_Admission.*, Inpatients_Maintenance.FirstName AS Expr1,
       Inpatients_Maintenance.Surname AS Expr2, Rooms_Maintenance.RoomNo AS RoomNo,
       Inpatients_Admission.AdmissionDate AS Expr3
FROM Inpatients_Maintenance, Inpatients_Admission, Rooms_Maintenance
WHERE Inpatients_Maintenance.PatientID = Inpatients_Admission.PatientID
  AND Inpatients_Admission.RoomID = Rooms_Maintenance.RoomID
  AND (date(Inpatients_Admission.AdmissionDate) >= ?)
  AND (date(Inpatients_Admission.AdmissionDate) <= ?)
ORDER BY Inpatients_Admission.rowid, Inpatients_Maintenance.rowid, Rooms_Maintenance.rowid)";

// The plain FirstName and Surname are the patient record's; the discharge row's own copies
// carry the table's name.
constexpr const char *dischargeReport = R"(
SELECT Discharge_Maintenance.DischargeID, Discharge_Maintenance.AdmissionID,
       Discharge_Maintenance.PatientID,
       Discharge_Maintenance.FirstName AS "Discharge_Maintenance.FirstName",
       Discharge_Maintenance.Surname AS "Discharge_Maintenance.Surname",
       Discharge_Maintenance.AdmissionDate, Discharge_Maintenance.AdmissionTime,
       Discharge_Maintenance.DischargeDate, Discharge_Maintenance.DischargeTime,
       Discharge_Maintenance.AdditionalNotes, Discharge_Maintenance.Discharged,
       Inpatients_Maintenance.CompanyID AS CompanyID,
       Inpatients_Maintenance.CompanyName AS CompanyName,
       Inpatients_Maintenance.FirstName AS FirstName, Inpatients_Maintenance.Surname AS Surname
FROM Discharge_Maintenance, Inpatients_Maintenance
WHERE Discharge_Maintenance.PatientID = Inpatients_Maintenance.PatientID
  AND (date(Discharge_Maintenance.DischargeDate) >= ?)
  AND (date(Discharge_Maintenance.DischargeDate) <= ?)
ORDER BY Discharge_Maintenance.rowid, Inpatients_Maintenance.rowid)";

// The patient's DateOfBirth is returned under the alias DOF, and the layout binds it by that name.
constexpr const char *inPatientMedicalTreatements = R"(
SELECT Medical_Treatments.*, Medical_Treatments.DateOfIssue AS Expr1,
       Inpatients_Maintenance.CompanyName AS CN, Inpatients_Maintenance.Gender AS G,
       Inpatients_Maintenance.DateOfBirth AS DOF
FROM Medical_Treatments, Inpatients_Maintenance
WHERE Medical_Treatments.PatientID = Inpatients_Maintenance.PatientID
  AND (date(Medical_Treatments.DateOfIssue) >= ?)
  AND (date(Medical_Treatments.DateOfIssue) <= ?)
ORDER BY Medical_Treatments.rowid, Inpatients_Maintenance.rowid)";

// The treatment date and the patient's details come first, ahead of the treatment table's own star
// columns.
constexpr const char *inPatientServiceTreatments = R"(
SELECT Service_Treatments.TreatmentDate AS TD, Inpatients_Maintenance.CompanyName AS CN,
       Inpatients_Maintenance.Gender AS G, Inpatients_Maintenance.DateOfBirth AS DOB,
       Service_Treatments.*
FROM Service_Treatments, Inpatients_Maintenance
WHERE Service_Treatments.PatientID = Inpatients_Maintenance.PatientID
  AND (date(Service_Treatments.TreatmentDate) >= ?)
  AND (date(Service_Treatments.TreatmentDate) <= ?)
ORDER BY Service_Treatments.rowid, Inpatients_Maintenance.rowid)";

constexpr const char *outPatientMedicalTreatements = R"(
SELECT Medical_Treatments_Out.*, Medical_Treatments_Out.DateOfIssue AS Expr1,
       Outpatients_Maintenance.CompanyName AS CN, Outpatients_Maintenance.DateOfBirth AS DOF,
       Outpatients_Maintenance.Gender AS G
FROM Medical_Treatments_Out, Outpatients_Maintenance
WHERE Medical_Treatments_Out.PatientID = Outpatients_Maintenance.PatientID
  AND (date(Medical_Treatments_Out.DateOfIssue) >= ?)
  AND (date(Medical_Treatments_Out.DateOfIssue) <= ?)
ORDER BY Medical_Treatments_Out.rowid, Outpatients_Maintenance.rowid)";

constexpr const char *outPatientServiceTreatements = R"(
SELECT Service_Treatments_Out.*, Outpatients_Maintenance.CompanyName AS CN,
       Outpatients_Maintenance.DateOfBirth AS DOB, Outpatients_Maintenance.Gender AS G,
       Service_Treatments_Out.TreatmentDate AS Expr1
FROM Service_Treatments_Out, Outpatients_Maintenance
WHERE Service_Treatments_Out.PatientID = Outpatients_Maintenance.PatientID
  AND (date(Service_Treatments_Out.TreatmentDate) >= ?)
  AND (date(Service_Treatments_Out.TreatmentDate) <= ?)
ORDER BY Service_Treatments_Out.rowid, Outpatients_Maintenance.rowid)";

// Rows are grouped by company name, ignoring case; rows of one company keep their stored order
// through the rowid tiebreaks.
constexpr const char *individualCompanyPatientInpatient = R"(
SELECT Companies_Maintenance.CompanyID AS CompanyID,
       Companies_Maintenance.CompanyFullName AS CompanyFullName,
       Companies_Maintenance.CompanyShortName AS CompanyShortName,
       Inpatients_Maintenance.FirstName AS FirstName, Inpatients_Maintenance.PatientID AS PatientID,
       Inpatients_Maintenance.Surname AS Surname, Inpatients_Maintenance.NICNumber AS NICNumber,
       Inpatients_Maintenance.PhoneNoMob AS PhoneNoMob
FROM Companies_Maintenance, Inpatients_Maintenance
WHERE Companies_Maintenance.CompanyID = Inpatients_Maintenance.CompanyID
ORDER BY Companies_Maintenance.CompanyFullName COLLATE NOCASE, Companies_Maintenance.rowid,
         Inpatients_Maintenance.rowid)";

// The same grouping as the inpatient list, but over outpatients, and with no mobile number column.
constexpr const char *individualCompanyPatientOutpatient = R"(
SELECT Companies_Maintenance.CompanyFullName AS CompanyFullName,
       Companies_Maintenance.CompanyID AS CompanyID,
       Companies_Maintenance.CompanyShortName AS CompanyShortName,
       Outpatients_Maintenance.FirstName AS FirstName,
       Outpatients_Maintenance.PatientID AS PatientID, Outpatients_Maintenance.Surname AS Surname,
       Outpatients_Maintenance.NICNumber AS NICNumber
FROM Outpatients_Maintenance, Companies_Maintenance
WHERE Outpatients_Maintenance.CompanyID = Companies_Maintenance.CompanyID
ORDER BY Companies_Maintenance.CompanyFullName COLLATE NOCASE, Companies_Maintenance.rowid,
         Outpatients_Maintenance.rowid)";

constexpr const char *doctorsVisitingSchedule = R"(
SELECT VisitingDoctors_VisitTimes.*, Doctors_Maintenance.FirstName AS FN,
       Doctors_Maintenance.Surname AS SN, Doctors_Maintenance.Specialization AS special,
       Doctors_Maintenance.Gender AS G, Doctors_Maintenance.DoctorCategory AS DC
FROM VisitingDoctors_VisitTimes, Doctors_Maintenance
WHERE VisitingDoctors_VisitTimes.DoctorID = Doctors_Maintenance.DoctorID
ORDER BY VisitingDoctors_VisitTimes.rowid, Doctors_Maintenance.rowid)";

// The plain PatientID is the alias; the table's own carries the table's name.
constexpr const char *inpatientInvoice = R"(
SELECT OverallInBillID, AdmissionID, PatientID AS "Inpatient_Payment_Details.PatientID",
       FirstName, Surname, AccountType, AssignedDoctorID, DepartmentID, DepartmentName, WardNo,
       RoomID, AdmissionDate, TodaysDate, LengthOfStay, DoctorsCharges,
       MedicalTreatementCharges, ServiceTreatementCharges, RoomCharges, HospitalCharges, Total,
       VAT, Discount, NettTotal,
       PatientID AS PatientID, OverallInBillID AS Expr1, AdmissionID AS Expr2
FROM Inpatient_Payment_Details
WHERE (OverallInBillID = ? COLLATE NOCASE) OR (PatientID = ? COLLATE NOCASE)
ORDER BY rowid)";

// The join to the patient table only filters: a receipt whose patient no longer exists is left
// out, and none of the patient's columns are selected. Newest InvoiceID comes first.
constexpr const char *inpatientReceipt = R"(
SELECT Inpatient_Billing.*, Inpatient_Billing.PatientID AS Expr1,
       Inpatient_Billing.InvoiceID AS Expr2
FROM Inpatient_Billing, Inpatients_Maintenance
WHERE Inpatient_Billing.PatientID = Inpatients_Maintenance.PatientID
  AND (Inpatient_Billing.InvoiceID = ? COLLATE NOCASE)
ORDER BY Inpatient_Billing.InvoiceID DESC, Inpatient_Billing.rowid DESC,
         Inpatients_Maintenance.rowid)";

// One text value, matched against InvoiceID ignoring case.
constexpr const char *outpatientReceipt = R"(
SELECT Outpatient_Billing.*, PatientID AS Expr1, InvoiceID AS Expr2
FROM Outpatient_Billing
WHERE (InvoiceID = ? COLLATE NOCASE)
ORDER BY rowid)";

// A bill is saved afresh at every visit: each admission is counted once, by its latest bill.
constexpr const char *inpatientRevenue = R"(
SELECT NettTotal, FirstName, PatientID, Surname
FROM Inpatient_Payment_Details AS bill
WHERE (date(AdmissionDate) >= ?) AND (date(AdmissionDate) <= ?)
  AND bill.rowid = (SELECT max(latest.rowid) FROM Inpatient_Payment_Details AS latest
                    WHERE latest.AdmissionID IS bill.AdmissionID
                      AND latest.PatientID IS bill.PatientID)
ORDER BY rowid)";

// Each bill once, when its patient made a payment inside the range, however many.
constexpr const char *outpatientRevenue = R"(
SELECT NettTotal, FirstName, Surname, PatientID
FROM Outpatient_Payment_Details
WHERE EXISTS (SELECT 1 FROM Outpatient_Billing
              WHERE Outpatient_Billing.PatientID = Outpatient_Payment_Details.PatientID
                AND (date(Outpatient_Billing.ModDate) >= ?)
                AND (date(Outpatient_Billing.ModDate) <= ?))
ORDER BY rowid)";

// The plain FirstName and Surname are the patient's; the doctor's carry the table's name.
constexpr const char *inpatientDoctorsEarnings = R"(
SELECT Inpatient_Payment_Details.AssignedDoctorID AS AssignedDoctorID,
       Doctors_Maintenance.FirstName AS "Doctors_Maintenance.FirstName",
       Doctors_Maintenance.Specialization AS Specialization,
       Doctors_Maintenance.Surname AS "Doctors_Maintenance.Surname",
       Doctors_Maintenance.ServiceCharges AS ServiceCharges,
       Doctors_Maintenance.ReferringCharges AS ReferringCharges,
       Doctors_Maintenance.DoctorCategory AS DoctorCategory,
       Doctors_Maintenance.ChannelingCharges AS ChannelingCharges,
       Inpatients_Maintenance.FirstName AS FirstName, Inpatients_Maintenance.Surname AS Surname,
       Inpatient_Payment_Details.DoctorsCharges AS DoctorsCharges,
       Inpatient_Payment_Details.TodaysDate AS TodaysDate,
       Inpatients_Maintenance.PatientID AS PatientID
FROM Inpatient_Payment_Details, Inpatients_Maintenance, Doctors_Maintenance
WHERE Inpatient_Payment_Details.PatientID = Inpatients_Maintenance.PatientID
  AND Inpatient_Payment_Details.AssignedDoctorID = Doctors_Maintenance.DoctorID
  AND (date(Inpatient_Payment_Details.TodaysDate) >= ?)
  AND (date(Inpatient_Payment_Details.TodaysDate) <= ?)
ORDER BY Inpatient_Payment_Details.rowid, Inpatients_Maintenance.rowid,
         Doctors_Maintenance.rowid)";

// Bills of the one status given, matched ignoring case, with the highest InvoiceID first and later
// rows first among equals.
constexpr const char *agingReport = R"(
SELECT Inpatient_Billing.*, BillStatus AS BillStat, InvoiceID AS Expr1
FROM Inpatient_Billing
WHERE (BillStatus = ? COLLATE NOCASE)
ORDER BY InvoiceID DESC, rowid DESC)";

// Appointments for the chosen day given as text, matched ignoring case.
constexpr const char *channelingMaster = R"(
SELECT Channeling_Appointments.*, ChosenDay AS Expr1
FROM Channeling_Appointments
WHERE (ChosenDay = ? COLLATE NOCASE)
ORDER BY rowid)";

// The appointment just saved, by its key: a namesake's appointments are not this patient's.
constexpr const char *channelingReceipt = R"(
SELECT Channeling_Appointments.*, FirstName AS Expr1, LastName AS Expr2
FROM Channeling_Appointments
WHERE rowid = CAST(? AS INTEGER))";

// A single text value, matched against OverallOutBillID ignoring case.
constexpr const char *outpatientInvoice = R"(
SELECT Outpatient_Payment_Details.*, PatientID AS Expr1, OverallOutBillID AS Expr2
FROM Outpatient_Payment_Details
WHERE (OverallOutBillID = ? COLLATE NOCASE)
ORDER BY rowid)";

// The identifier a document is printed by, from the key of the row the caller saved.
constexpr const char *inpatientBillOfKey = R"(
SELECT OverallInBillID FROM Inpatient_Payment_Details WHERE rowid = CAST(? AS INTEGER))";

// The key arrives as text and is cast to an integer before it is compared with rowid; an unknown
// key yields no row.
constexpr const char *outpatientBillOfKey = R"(
SELECT OverallOutBillID FROM Outpatient_Payment_Details WHERE rowid = CAST(? AS INTEGER))";

constexpr const char *inpatientPaymentOfKey = R"(
SELECT InvoiceID FROM Inpatient_Billing WHERE rowid = CAST(? AS INTEGER))";

constexpr const char *outpatientPaymentOfKey = R"(
SELECT InvoiceID FROM Outpatient_Billing WHERE rowid = CAST(? AS INTEGER))";

// Returns the key itself if that appointment exists, so an empty result means there is no such
// row.
constexpr const char *appointmentOfKey = R"(
SELECT rowid FROM Channeling_Appointments WHERE rowid = CAST(? AS INTEGER))";

} // namespace

// The table is a function-local static, built once on first use, so the pointers findReportCommand
// hands out stay valid for the whole run. Each entry's list of parameter kinds must match its ?
// placeholders in count and in order, because bindParameters binds by position.
const std::vector<ReportCommand> &reportCommands()
{
    static const std::vector<ReportCommand> commands = {
        {"DepartmentMasterReport", departmentMasterReport, {}},
        {"RoomsMasterRecord", roomsMasterRecord, {}},
        {"ServicesMaintainenceMaster", servicesMaintainenceMaster, {}},
        {"MedicinesMaintainenceMaster", medicinesMaintainenceMaster, {}},
        {"DoctorsMaintenanceMaster", doctorsMaintenanceMaster, {}},
        {"DoctorsScheules", doctorsScheules, {}},
        {"AllCompaniesMaster", allCompaniesMaster, {}},
        {"InpatientMaintenanceMaster", inpatientMaintenanceMaster, {P::Date, P::Date}},
        {"OutpatientMaintenanceMaster", outpatientMaintenanceMaster, {P::Date, P::Date}},
        {"AdmissionReport", admissionReport, {P::Date, P::Date}},
        {"DischargeReport", dischargeReport, {P::Date, P::Date}},
        {"INPatientMedicalTreatements", inPatientMedicalTreatements, {P::Date, P::Date}},
        {"INPatientServiceTreatments", inPatientServiceTreatments, {P::Date, P::Date}},
        {"OUTPatientMedicalTreatements", outPatientMedicalTreatements, {P::Date, P::Date}},
        {"OUTPatientServiceTreatements", outPatientServiceTreatements, {P::Date, P::Date}},
        {"IndividualCompanyPatientInpatient", individualCompanyPatientInpatient, {}},
        {"IndividualCompanyPatientOutpatient", individualCompanyPatientOutpatient, {}},
        {"DoctorsVisitingSchedule", doctorsVisitingSchedule, {}},
        {"InpatientInvoice", inpatientInvoice, {P::Text, P::Text}},
        {"InpatientReceipt", inpatientReceipt, {P::Text}},
        {"OutpatientReceipt", outpatientReceipt, {P::Text}},
        {"InpatientRevenue", inpatientRevenue, {P::Date, P::Date}},
        {"OutpatientRevenue", outpatientRevenue, {P::Date, P::Date}},
        {"InpatientDoctorsEarnings", inpatientDoctorsEarnings, {P::Date, P::Date}},
        {"AgingReport", agingReport, {P::Text}},
        {"ChannelingMaster", channelingMaster, {P::Text}},
        {"ChannelingReceipt", channelingReceipt, {P::Text}},
        {"OutpatientInvoice", outpatientInvoice, {P::Text}},
        {"InpatientBillOfKey", inpatientBillOfKey, {P::Text}},
        {"OutpatientBillOfKey", outpatientBillOfKey, {P::Text}},
        {"InpatientPaymentOfKey", inpatientPaymentOfKey, {P::Text}},
        {"OutpatientPaymentOfKey", outpatientPaymentOfKey, {P::Text}},
        {"AppointmentOfKey", appointmentOfKey, {P::Text}},
    };
    return commands;
}

// A linear scan with an exact, case-sensitive name match. The first entry with that name wins, and
// an unknown name gives nullptr rather than throwing.
const ReportCommand *findReportCommand(const QString &name)
{
    for (const ReportCommand &c : reportCommands())
        if (name == QLatin1StringView(c.name))
            return &c;
    return nullptr;
}

// Rebuilds the map from name to position from columns, so it must run after columns is set. With a
// repeated name, QHash::insert replaces the earlier entry, so the last position wins: columns A,
// B, A map A to 2.
void ReportResult::indexColumns()
{
    m_index.clear();
    for (int i = 0; i < columns.size(); ++i)
        m_index.insert(columns[i], i);
}

namespace {

// The throwing form of findReportCommand, used wherever an unknown name should stop the caller.
const ReportCommand &command(const QString &name)
{
    const ReportCommand *c = findReportCommand(name);
    if (!c)
        throw DbError(QStringLiteral("The report command \"%1\" does not exist.").arg(name));
    return *c;
}

// The program's connection to the file now at the database path: a file moved or replaced
// since it was opened is opened anew, and a missing one is refused, never read from its ghost.
std::shared_ptr<Database> programConnection()
{
    // openConnection must run first, so that currentConnection returns the connection to the file
    // now at the path.
    openConnection();
    return currentConnection();
}

} // namespace

namespace {

// Binds the values of a command in order, the dates checked and written as ISO days.
void bindParameters(Statement &st, const ReportCommand &cmd, const QStringList &parameters)
{
    // The loop runs over the command's declared kinds, not over the values given. Extra values are
    // ignored, and the caller must supply at least as many values as there are kinds. SQLite
    // placeholders count from 1, hence i + 1.
    for (size_t i = 0; i < cmd.parameters.size(); ++i) {
        const QString &value = parameters[qsizetype(i)];
        if (cmd.parameters[i] == ParameterKind::Date) {
            // An unparsable date throws before anything runs. A valid one is bound as an ISO
            // yyyy-MM-dd string, whose text order matches calendar order, so it compares correctly
            // against date(...) in the SQL.
            const QDate day = parseDateText(value);
            if (!day.isValid())
                throw DbError(QStringLiteral("\"%1\" is not a date.").arg(value));
            st.bindText(int(i) + 1, day.toString(Qt::ISODate));
        } else {
            st.bindText(int(i) + 1, value);
        }
    }
}

} // namespace

// Members are destroyed in reverse order: the statements end before the read does.
struct ReportQuery::Private
{
    // Members are built in declaration order, whatever the order of the initializer list. db comes
    // first because read and st both dereference it, and the read begins before the statement is
    // prepared.
    Private(const std::shared_ptr<Database> &connection, const ReportCommand &command)
        : db(connection), read(*db), cmd(command), st(*db, QString::fromUtf8(command.sql))
    {
    }
    std::shared_ptr<Database> db; // kept open while the query reads, even if replaced meanwhile
    ReadTransaction read;
    // Refers to an entry of the static command table, which outlives every query.
    const ReportCommand &cmd;
    // Kept so that count can bind the same values to its own statement.
    QStringList parameters;
    Statement st;
    QStringList columns;
    QHash<QString, int> index;
    std::vector<ColumnKind> kinds;
    QStringList row;
    // A value below zero means the count has not been taken yet.
    qsizetype count = -1;
};

// The value count is checked before the connection is opened, so a short list fails without
// touching the database. Column names and kinds come from the prepared, bound statement before any
// step. The row buffer is sized once to the column count and reused by every call to next.
ReportQuery::ReportQuery(const QString &name, const QStringList &parameters)
{
    const ReportCommand &cmd = command(name);
    if (size_t(parameters.size()) < cmd.parameters.size())
        throw DbError(QStringLiteral("The report command \"%1\" needs %2 values; %3 were given.")
                          .arg(name)
                          .arg(cmd.parameters.size())
                          .arg(parameters.size()));
    d = std::make_unique<Private>(programConnection(), cmd);
    d->parameters = parameters;
    bindParameters(d->st, cmd, parameters);
    const int n = d->st.columnCount();
    d->kinds.resize(size_t(n));
    for (int c = 0; c < n; ++c) {
        d->columns << d->st.columnName(c);
        // A repeated column name keeps its last position, as it does in
        // ReportResult::indexColumns.
        d->index.insert(d->columns.last(), c);
        d->kinds[size_t(c)] = d->st.columnKind(c);
    }
    d->row.resize(n);
}

ReportQuery::~ReportQuery() = default;

const QStringList &ReportQuery::columns() const
{
    return d->columns;
}

int ReportQuery::column(const QString &name) const
{
    // Gives -1 when no column has that name.
    return d->index.value(name, -1);
}

// Computed once and then cached. The separate statement runs on the same connection inside the
// read this query holds open, so the count agrees with the rows next returns. If the count
// statement yields no row, the count is zero.
qsizetype ReportQuery::count()
{
    if (d->count < 0) {
        // The same command counted, in the same read as its rows.
        Statement st(
            *d->db, QStringLiteral("SELECT count(*) FROM (%1)").arg(QString::fromUtf8(d->cmd.sql)));
        bindParameters(st, d->cmd, d->parameters);
        d->count = st.step() ? st.int64(0) : 0;
    }
    return d->count;
}

// Returns a pointer to one internal row that each call overwrites, and nullptr once the statement
// has no more rows. A copy is needed to keep a row past the next call.
const QStringList *ReportQuery::next()
{
    if (!d->st.step())
        return nullptr;
    for (qsizetype c = 0; c < d->row.size(); ++c) {
        const ColumnKind kind = d->kinds[size_t(c)];
        // A database NULL becomes a null QString. Number columns pass through figureText, and
        // other non-text kinds go through toDisplay with their kind.
        if (d->st.isNull(int(c)))
            d->row[c] = QString();
        else if (kind == ColumnKind::Text)
            d->row[c] = d->st.text(int(c));
        else if (kind == ColumnKind::Number)
            d->row[c] = figureText(d->st.text(int(c)));
        else
            d->row[c] = toDisplay(kind, d->st.text(int(c)));
    }
    return &d->row;
}

namespace {

// A block holds rows up to this many bytes of text before it is packed: small enough that
// unpacking the one a page needs is quick, large enough to pack well.
constexpr qsizetype heldBlockSize = 256 << 10;

// Writes n as a base-128 varint, low seven bits first, with the high bit set on every byte but the
// last. For example, 300 gives 44 with 2 left over, so it is written as 0xAC 0x02; 0 is written as
// the single byte 0.
void appendLength(QByteArray &out, quint64 n)
{
    do {
        const char low = char(n & 0x7f);
        n >>= 7;
        out += n ? char(low | 0x80) : low;
    } while (n);
}

// The reverse of appendLength, advancing at past the bytes it reads: 0xAC 0x02 gives 44 | 2 << 7 =
// 300. If the buffer ends mid-number, it returns the bits read so far.
quint64 readLength(const QByteArray &in, qsizetype &at)
{
    quint64 n = 0;
    for (int shift = 0; at < in.size(); shift += 7) {
        const auto byte = quint8(in[at++]);
        n |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            break;
    }
    return n;
}

} // namespace

// Drains the whole source at construction. Each value is stored as its UTF-8 length followed by
// its bytes, with nothing between rows; row boundaries follow from the fixed column count. A block
// is cut only after a whole row, so no row spans two blocks. The extra eighth reserved covers a
// last row that overflows the limit.
HeldRows::HeldRows(ReportRows &source) : m_columns(source.columns()), m_row(source.columns().size())
{
    for (int c = 0; c < m_columns.size(); ++c)
        m_index.insert(m_columns[c], c);
    QByteArray rows;
    rows.reserve(heldBlockSize + heldBlockSize / 8);
    qsizetype firstRow = 0;
    while (const QStringList *row = source.next()) {
        for (const QString &value : *row) {
            const QByteArray text = value.toUtf8();
            appendLength(rows, quint64(text.size()));
            rows += text;
        }
        ++m_count;
        if (rows.size() >= heldBlockSize) {
            store(rows, firstRow);
            // The next block begins at the row after the last one stored, so block start rows rise
            // strictly from 0.
            firstRow = m_count;
        }
    }
    // Stores the partial last block. With no rows at all, no block is stored.
    if (!rows.isEmpty())
        store(rows, firstRow);
}

// Packs one block and records the index of its first row. Blocks are pushed in row order, which
// open's binary search depends on.
void HeldRows::store(QByteArray &rows, qsizetype firstRow)
{
    // The fastest packing: text of rows packs well at any level, and it is read back page by page.
    QByteArray packed = qCompress(rows, 1);
    packed.squeeze();
    m_blocks.push_back({firstRow, std::move(packed)});
    rows.resize(0); // keeps its room for the next block
}

// upper_bound finds the first block starting after row, and the one before it holds the row. With
// blocks starting at 0, 1200 and 2500, row 1300 lands on the block starting at 1200. This needs
// row to be within 0 and m_count - 1, so that at least the first block, which starts at 0,
// qualifies. The block is unpacked only when it differs from the open one, but reading always
// restarts at the block's first row.
void HeldRows::open(qsizetype row)
{
    const auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), row,
                                        [](qsizetype r, const Block &b) { return r < b.firstRow; });
    const qsizetype block = qsizetype(after - m_blocks.begin()) - 1;
    if (block != m_openBlock) {
        m_open = qUncompress(m_blocks[size_t(block)].packed);
        m_openBlock = block;
    }
    m_openRow = m_blocks[size_t(block)].firstRow;
    m_at = 0;
}

const QStringList *HeldRows::next()
{
    if (m_next >= m_count)
        return nullptr;
    // The row can be read in place only if it lies in the open block at or after the current read
    // position; otherwise the block is reopened from its start.
    const bool inOpen = m_openBlock >= 0 && m_openRow <= m_next &&
                        (size_t(m_openBlock) + 1 == m_blocks.size() ||
                         m_next < m_blocks[size_t(m_openBlock) + 1].firstRow);
    if (!inOpen)
        open(m_next);
    // Rows between the read position and the wanted row are passed over by their lengths alone,
    // without decoding any text.
    for (; m_openRow < m_next; ++m_openRow) // rows before it in its block
        for (qsizetype c = 0; c < m_row.size(); ++c)
            m_at += qsizetype(readLength(m_open, m_at));
    for (qsizetype c = 0; c < m_row.size(); ++c) {
        const auto length = qsizetype(readLength(m_open, m_at));
        // The length is clamped to the bytes left in the block, so a short buffer cannot be read
        // past its end.
        m_row[c] =
            QString::fromUtf8(m_open.constData() + m_at, std::min(length, m_open.size() - m_at));
        m_at += length;
    }
    ++m_openRow;
    ++m_next;
    // Like ReportQuery::next, this returns the same reused row each time.
    return &m_row;
}

// Every row is copied into memory. The query, and with it its read transaction, ends when the
// function returns.
ReportResult runReportCommand(const QString &name, const QStringList &parameters)
{
    ReportQuery query(name, parameters);
    ReportResult result;
    result.columns = query.columns();
    result.indexColumns();
    while (const QStringList *row = query.next())
        result.rows << *row;
    return result;
}

QStringList reportCommandColumns(const QString &name)
{
    const ReportCommand &cmd = command(name);
    // The statement is prepared but never bound or stepped. The names come from the prepare alone,
    // so no parameter values are needed and no count is checked.
    Statement st(*programConnection(), QString::fromUtf8(cmd.sql));
    QStringList columns;
    for (int c = 0; c < st.columnCount(); ++c)
        columns << st.columnName(c);
    return columns;
}
