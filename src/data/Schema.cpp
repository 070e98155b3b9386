/*
 * Describes every table of the database as constant arrays and turns them into the SQL that
 * creates a new file. Each table's ColumnDef array gives its columns in stored order, with their
 * kinds and defaults. The tables array pairs each array with the table's name and identifier
 * prefix, and two pairs of tables share one column array. schemaStatements walks that list to emit
 * tables, indexes and identifier-number triggers, while columnIndex, findTable and tableDef let
 * other code look tables and columns up in the same list. IdentifierNumbers is kept apart from the
 * list and is reached only through identifierNumbersTable.
 */
#include "Schema.h"

#include <array>
#include <stdexcept>

namespace {

using K = ColumnKind;

// Laid out by hand: one table's columns in stored order, related columns side by side.
// clang-format off
constexpr ColumnDef userAccount[] = {
    {"UserID"},      {"FirstName"}, {"LastName"}, {"EMail"},
    {"Designation"}, {"Username"},  {"Password"},
};

// When a file is opened, these names are matched against its stored columns, letter case aside. A
// name changed here therefore has to change in every existing database file too.
constexpr ColumnDef doctors[] = {
    {"DoctorID"},
    {"FirstName"},
    {"Surname"},
    {"Gender"},
    {"DateOfBirth", K::Date},
    {"NICNumber"},
    {"Addresss"},
    {"PhoneNoHome"},
    {"PhoneNoMob"},
    {"LicenceNo"},
    {"Specialization"},
    {"DoctorCategory"},
    {"ServiceCharges", K::Number},
    {"ChannelingCharges", K::Number},
    {"AppointmentDuration", K::Number},
    {"ReferringCharges", K::Number},
};

constexpr ColumnDef medicines[] = {
    {"MedicineID"},
    {"MedicineName"},
    {"DosageForm"},
    {"UnitPrice", K::Number},
    {"UnitsInStock", K::Number},
    {"ReorderLevel", K::Number},
    {"AdditionalNotes"},
};

constexpr ColumnDef services[] = {
    {"ServiceID"}, {"ServiceName"}, {"Amount", K::Number}, {"AverageDuration"}, {"AdditionalNotes"},
};

constexpr ColumnDef departments[] = {
    {"DepartmentID"},
    {"DepartmentName"},
    {"RoomRate", K::Number},
    {"AdditionalNotes"},
};

constexpr ColumnDef wards[] = {
    {"WardID"}, {"WardNo", K::Number}, {"DepartmentID"}, {"DepartmentName"}, {"AdditionalNotes"},
};

// Booked is the only column of this table that the database fills when an insert leaves it out;
// its default 0 goes into an INTEGER column.
constexpr ColumnDef rooms[] = {
    {"RoomID"},
    {"RoomNo", K::Number},
    {"DepartmentID"},
    {"DepartmentName"},
    {"WardID"},
    {"WardNo", K::Number},
    {"RoomCost", K::Number},
    {"AdditionalNotes"},
    {"Booked", K::YesNo, false, "0"},
};

constexpr ColumnDef companies[] = {
    {"CompanyID"},      {"CompanyFullName"}, {"CompanyShortName"},        {"CompanyAddress"},
    {"ContactPerson"},  {"PhoneNumber"},     {"DiscountAllowed", K::Number},
};

// ModDate is databaseSupplied and defaults to the local date at insert, stored in a TEXT column
// like the other Date columns.
constexpr ColumnDef inpatients[] = {
    {"PatientID"},
    {"FirstName"},
    {"Surname"},
    {"Gender"},
    {"DateOfBirth", K::Date},
    {"NICNumber"},
    {"Address"},
    {"PhoneNoHome"},
    {"PhoneNoMob"},
    {"PatientOccupation"},
    {"CivilStatus"},
    {"AccountType"},
    {"CompanyID"},
    {"CompanyName"},
    {"ModDate", K::Date, true, "(date('now','localtime'))"},
};

constexpr ColumnDef guardians[] = {
    {"GuardianID"}, {"PatientID"},   {"FirstName"},   {"Surname"},
    {"Gender"},     {"NICNumber"},   {"Address"},     {"PhoneNoHome"},
    {"PhoneNoMob"}, {"Occupation"},  {"RelationToPatient"},
};

constexpr ColumnDef admissions[] = {
    {"AdmissionID"},
    {"PatientID"},
    {"GuardianID"},
    {"AdmissionDate", K::Date},
    {"AdmissionTime", K::Time},
    {"PatientStatus"},
    {"ReasonForStatus"},
    {"ReferredDoctorID"},
    {"ReferredDoctorName"},
    {"AssignedDoctorID"},
    {"AssignedDoctorName"},
    {"DepartmentID"},
    {"DepartmentName"},
    {"WardID"},
    {"WardNo", K::Number},
    {"RoomID"},
    {"AdditionalNotes"},
};

constexpr ColumnDef discharges[] = {
    {"DischargeID"},
    {"AdmissionID"},
    {"PatientID"},
    {"FirstName"},
    {"Surname"},
    {"AdmissionDate", K::Date},
    {"AdmissionTime", K::Time},
    {"DischargeDate", K::Date},
    {"DischargeTime", K::Time},
    {"AdditionalNotes"},
    {"Discharged", K::YesNo, false, "0"},
};

constexpr ColumnDef outpatients[] = {
    {"PatientID"},
    {"FirstName"},
    {"Surname"},
    {"Gender"},
    {"DateOfBirth", K::Date},
    {"NICNumber"},
    {"Address"},
    {"PhoneNoHome"},
    {"PhoneNoMob"},
    {"PatientOccupation"},
    {"CivilStatus"},
    {"AccountType"},
    {"CompanyID"},
    {"CompanyName"},
    {"AssignedDoctorID"},
    {"ModDate", K::Date, true, "(date('now','localtime'))"},
};

// Both Medical_Treatments and Medical_Treatments_Out use this array, so an edit here reshapes both
// tables.
constexpr ColumnDef medicalTreatments[] = {
    {"TreatmentID"},
    {"PatientID"},
    {"FirstName"},
    {"Surname"},
    {"MedicineID"},
    {"MedicineName"},
    {"DateOfIssue", K::Date},
    {"UnitPrice", K::Number},
    {"Qty", K::Number},
    {"Total", K::Number},
};

// Both Service_Treatments and Service_Treatments_Out use this array, so an edit here reshapes both
// tables.
constexpr ColumnDef serviceTreatments[] = {
    {"TreatmentID"}, {"PatientID"},   {"FirstName"},
    {"Surname"},     {"ServiceID"},   {"ServiceName"},
    {"ServiceCharge", K::Number},     {"TreatmentDate", K::Date},
};

constexpr ColumnDef inpatientPaymentDetails[] = {
    {"OverallInBillID"},
    {"AdmissionID"},
    {"PatientID"},
    {"FirstName"},
    {"Surname"},
    {"AccountType"},
    {"AssignedDoctorID"},
    {"DepartmentID"},
    {"DepartmentName"},
    {"WardNo", K::Number},
    {"RoomID"},
    {"AdmissionDate", K::Date},
    {"TodaysDate", K::Date},
    {"LengthOfStay", K::Number},
    {"DoctorsCharges", K::Number},
    {"MedicalTreatementCharges", K::Number},
    {"ServiceTreatementCharges", K::Number},
    {"RoomCharges", K::Number},
    {"HospitalCharges", K::Number},
    {"Total", K::Number},
    {"VAT", K::Number},
    {"Discount", K::Number},
    {"NettTotal", K::Number},
};

constexpr ColumnDef outpatientPaymentDetails[] = {
    {"OverallOutBillID"},
    {"PatientID"},
    {"FirstName"},
    {"Surname"},
    {"AccountType"},
    {"AssignedDoctorID"},
    {"DoctorsCharges", K::Number},
    {"HospitalCharges", K::Number},
    {"Total", K::Number},
    {"VAT", K::Number},
    {"Discount", K::Number},
    {"NettTotal", K::Number},
};

constexpr ColumnDef inpatientBilling[] = {
    {"InvoiceID"},
    {"BillDate", K::Date},
    {"AdmissionID"},
    {"PatientID"},
    {"PatientName"},
    {"AccountType"},
    {"TotalCost", K::Number},
    {"Discount", K::Number},
    {"TotalPayable", K::Number},
    {"TotalPaidSoFar", K::Number},
    {"BalanceOwing", K::Number},
    {"AmountPaid", K::Number},
    {"BillStatus"},
    {"PaymentType"},
    {"ChequeNo"},
    {"CardNo"},
    {"BankName"},
    {"TotalReceived", K::Number},
    {"Balance", K::Number},
};

constexpr ColumnDef outpatientBilling[] = {
    {"InvoiceID"},
    {"BillDate", K::Date},
    {"PatientID"},
    {"PatientName"},
    {"AccountType"},
    {"TotalCost", K::Number},
    {"Discount", K::Number},
    {"TotalPayable", K::Number},
    {"AmountPaid", K::Number},
    {"BillStatus"},
    {"PaymentType"},
    {"ChequeNo"},
    {"CardNo"},
    {"BankName"},
    {"TotalReceived", K::Number},
    {"Balance", K::Number},
    {"ModDate", K::Date, true, "(date('now','localtime'))"},
};

// Weekly hours are H:M:S text without leading zeros ("9:5:0"), so they stay text.
constexpr ColumnDef doctorSchedules[] = {
    {"ScheduleID", K::Key, true},
    {"DoctorID"},
    {"MondayStartTime"},    {"MondayEndTime"},
    {"TuesdayStartTime"},   {"TuesdayEndTime"},
    {"WednesdayStartTime"}, {"WednesdayEndTime"},
    {"ThursdayStartTime"},  {"ThursdayEndTime"},
    {"FridayStartTime"},    {"FridayEndTime"},
    {"SaturdayStartTime"},  {"SaturdayEndTime"},
    {"SundayStartTime"},    {"SundayEndTime"},
};

// As in Doctors_Schedules, the first column is a Key the database numbers itself. The table has no
// prefix, so no identifier trigger is made for it.
constexpr ColumnDef visitTimes[] = {
    {"VisitID", K::Key, true},
    {"DoctorID"},
    {"MondayTimeIn"},    {"MondayTimeOut"},
    {"TuesdayTimeIn"},   {"TuesdayTimeOut"},
    {"WednesdayTimeIn"}, {"WednesdayTimeOut"},
    {"ThursdayTimeIn"},  {"ThursdayTimeOut"},
    {"FridayTimeIn"},    {"FridayTimeOut"},
    {"SaturdayTimeIn"},  {"SaturdayTimeOut"},
    {"SundayTimeIn"},    {"SundayTimeOut"},
};

// No column here is unique on its own; uniqueness comes only from the unique index over DoctorID,
// ChosenDate and TokenNo.
constexpr ColumnDef channelingAppointments[] = {
    {"DoctorID"},
    {"ChosenDate", K::Date},
    {"TokenNo", K::Number},
    {"Specialization"},
    {"ChannelingCharges", K::Number},
    {"AppointmentDuration", K::Number},
    {"ChosenDay"},
    {"StartTime", K::Time},
    {"EndTime", K::Time},
    {"AppointmentStartTime"},
    {"AppointmentEndTime"},
    {"FirstName"},
    {"LastName"},
    {"ContactNo"},
    {"TodaysDate", K::Date},
};

// clang-format on

const std::array<TableDef, 24> tables = {{
    {"UserAccount", "EMP", userAccount},
    {"Doctors_Maintenance", "DOC", doctors},
    {"Medicines_Maintenance", "MED", medicines},
    {"Services_Maintenance", "SER", services},
    {"Departments_Maintenance", "DEP", departments},
    {"Wards_Maintenance", "WRD", wards},
    {"Rooms_Maintenance", "ROM", rooms},
    {"Companies_Maintenance", "COM", companies},
    {"Inpatients_Maintenance", "INP", inpatients},
    {"Guardians_Maintenance", "GRD", guardians},
    {"Inpatients_Admission", "ADM", admissions},
    {"Discharge_Maintenance", "DIS", discharges},
    {"Outpatients_Maintenance", "OUT", outpatients},
    {"Medical_Treatments", "MTR", medicalTreatments},
    {"Medical_Treatments_Out", "OMT", medicalTreatments},
    {"Service_Treatments", "STR", serviceTreatments},
    {"Service_Treatments_Out", "OST", serviceTreatments},
    {"Inpatient_Payment_Details", "IPD", inpatientPaymentDetails},
    {"Outpatient_Payment_Details", "OPD", outpatientPaymentDetails},
    {"Inpatient_Billing", "IIN", inpatientBilling},
    {"Outpatient_Billing", "OIN", outpatientBilling},
    {"Doctors_Schedules", nullptr, doctorSchedules},
    {"VisitingDoctors_VisitTimes", nullptr, visitTimes},
    {"Channeling_Appointments", nullptr, channelingAppointments},
}};

// Per identifier prefix, the highest number ever saved: a deleted row's identifier is never
// issued again (other rows and printed bills keep copies of it).
constexpr ColumnDef identifierNumbersColumns[] = {{"Prefix"}, {"Highest", K::Number}};
// Its prefix is nullptr, so identifierColumn gives an empty string and no triggers are generated
// for it. It is outside tables, so findTable and schemaTables never return it.
const TableDef identifierNumbers = {"IdentifierNumbers", nullptr, identifierNumbersColumns};

// Columns the filtered routines and the admission look-ups select by (who holds a room, whether
// an admission has a discharge or a paid bill).
constexpr const char *indexedColumns[] = {"DepartmentID", "WardID", "DoctorID",
                                          "PatientID",    "RoomID", "AdmissionID"};

// Column sets no two rows of a table may share.
struct UniqueIndex
{
    const char *table;
    const char *name;
    std::span<const char *const> columns;
};
// A doctor's token of a date is one slot: never booked twice, whichever window saves it.
constexpr const char *appointmentToken[] = {"DoctorID", "ChosenDate", "TokenNo"};
// These indexes are created after every table, because each one names a table that the earlier
// statements must already have made.
constexpr UniqueIndex uniqueIndexes[] = {
    {"Channeling_Appointments", "Channeling_Appointments_Token", appointmentToken},
};

// Date, Time, DateTime and Text all fall to the default and are stored as TEXT. Key becomes
// SQLite's auto-numbered row key.
QString sqlType(const ColumnDef &c)
{
    switch (c.kind) {
    case K::Number:
        return QStringLiteral("NUMERIC");
    case K::YesNo:
        return QStringLiteral("INTEGER");
    case K::Key:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    default:
        return QStringLiteral("TEXT");
    }
}

} // namespace

const QStringList roleNames = {"Administrator", "Cashier", "Inpatient Staff", "Outpatient Staff",
                               "Receptionist"};

// Linear, case-insensitive search that returns the stored position or -1. For example, "doctorid"
// in Doctors_Schedules gives 1.
int TableDef::columnIndex(QAnyStringView column) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (QAnyStringView::compare(column, QLatin1StringView(columns[i].name),
                                    Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Empty for the tables without a prefix; for Wards_Maintenance it is "WardID".
QString TableDef::identifierColumn() const
{
    return prefix ? QString::fromLatin1(columns[0].name) : QString();
}

const TableDef &identifierNumbersTable()
{
    return identifierNumbers;
}

// For example, Wards_Maintenance gives "Wards_Maintenance_SavedIdentifier" for the insert trigger
// and "Wards_Maintenance_ChangedIdentifier" for the update one. schemaStatements and checkSchema
// both build the names here, so they agree.
QString identifierTriggerName(const TableDef &table, bool onUpdate)
{
    return QStringLiteral("%1_%2Identifier")
        .arg(QLatin1StringView(table.name),
             onUpdate ? QLatin1StringView("Changed") : QLatin1StringView("Saved"));
}

std::span<const TableDef> schemaTables()
{
    return tables;
}

// Exact, case-sensitive match on the table name, unlike columnIndex. It returns nullptr when
// nothing matches, IdentifierNumbers included.
const TableDef *findTable(QAnyStringView name)
{
    for (const TableDef &t : tables)
        if (QAnyStringView::compare(name, QLatin1StringView(t.name)) == 0)
            return &t;
    return nullptr;
}

// Meant for names the code itself supplies: an unknown one is a programming error and is reported
// as std::logic_error instead of a null pointer.
const TableDef &tableDef(QAnyStringView name)
{
    const TableDef *t = findTable(name);
    if (!t)
        throw std::logic_error("unknown table " + name.toString().toStdString());
    return *t;
}

// The statements must run in list order, because each CREATE INDEX and CREATE TRIGGER names a
// table made by an earlier statement.
QStringList schemaStatements()
{
    QStringList out;
    // Written out by hand, not built from identifierNumbers. Prefix has to be the primary key
    // because the triggers' ON CONFLICT ("Prefix") needs a unique constraint on it.
    out << QStringLiteral(R"(CREATE TABLE "IdentifierNumbers" (
  "Prefix" TEXT PRIMARY KEY NOT NULL,
  "Highest" INTEGER NOT NULL
))");
    for (const TableDef &t : tables) {
        QStringList cols;
        for (size_t i = 0; i < t.columns.size(); ++i) {
            const ColumnDef &c = t.columns[i];
            QString col = QStringLiteral("\"%1\" %2").arg(QLatin1StringView(c.name), sqlType(c));
            // The first column of a prefixed table holds the identifier, so UNIQUE stops two rows
            // sharing one and also gives that column an index.
            if (i == 0 && t.prefix)
                col += QStringLiteral(" UNIQUE");
            // defaultSql is pasted in unquoted, so it must already be valid SQL, such as "0" or a
            // parenthesised expression as for ModDate.
            if (c.defaultSql)
                col += QStringLiteral(" DEFAULT %1").arg(QLatin1StringView(c.defaultSql));
            cols << col;
        }
        // For example, Departments_Maintenance yields CREATE TABLE "Departments_Maintenance" with
        // "DepartmentID" TEXT UNIQUE, "DepartmentName" TEXT, "RoomRate" NUMERIC and
        // "AdditionalNotes" TEXT, one column per line.
        out << QStringLiteral("CREATE TABLE \"%1\" (\n  %2\n)")
                   .arg(QLatin1StringView(t.name), cols.join(QStringLiteral(",\n  ")));
        // Only columns the table has get an index, named table_column, for example
        // Rooms_Maintenance_WardID. The first column is skipped because it is already indexed: by
        // UNIQUE in prefixed tables, and in Channeling_Appointments by the unique token index that
        // starts with DoctorID.
        for (const char *ix : indexedColumns) {
            if (t.columnIndex(QLatin1StringView(ix)) < 0 ||
                t.columns[0].name == std::string_view(ix))
                continue;
            out << QStringLiteral("CREATE INDEX \"%1_%2\" ON \"%1\" (\"%2\")")
                       .arg(QLatin1StringView(t.name), QLatin1StringView(ix));
        }
        // The three tables without a prefix get no triggers; every other table gets one after
        // INSERT and one after UPDATE OF its identifier column. Worked through: saving "DEP0042"
        // passes all three tests (prefix DEP, length 7, four digits). DEP's Highest then becomes
        // 42 if no row for DEP exists yet, or max(old, 42) otherwise, so a stored 57 stays 57.
        // "DEP42" fails the length test and leaves the number alone.
        if (!t.prefix)
            continue;
        // The database raises the number itself, in the statement that stores the row, so no
        // way of writing a row can leave it behind. Only well-formed identifiers of the prefix
        // (three letters and four digits) count, as when the next one is worked out.
        for (const bool onUpdate : {false, true})
            out << QStringLiteral(R"(CREATE TRIGGER "%1" AFTER %2 ON "%3"
WHEN substr(NEW."%4", 1, 3) = '%5' AND length(NEW."%4") = 7
 AND substr(NEW."%4", 4) GLOB '[0-9][0-9][0-9][0-9]'
BEGIN
  INSERT INTO "IdentifierNumbers" ("Prefix", "Highest")
  VALUES ('%5', CAST(substr(NEW."%4", 4) AS INTEGER))
  ON CONFLICT ("Prefix") DO UPDATE SET "Highest" = max("Highest", excluded."Highest");
END)")
                       .arg(identifierTriggerName(t, onUpdate),
                            onUpdate ? QStringLiteral("UPDATE OF \"%1\"").arg(t.identifierColumn())
                                     : QStringLiteral("INSERT"),
                            QLatin1StringView(t.name), t.identifierColumn(),
                            QLatin1StringView(t.prefix));
    }
    // One statement per entry, for example CREATE UNIQUE INDEX "Channeling_Appointments_Token" ON
    // "Channeling_Appointments" ("DoctorID", "ChosenDate", "TokenNo").
    for (const UniqueIndex &u : uniqueIndexes) {
        QStringList cols;
        for (const char *c : u.columns)
            cols << QStringLiteral("\"%1\"").arg(QLatin1StringView(c));
        out << QStringLiteral("CREATE UNIQUE INDEX \"%1\" ON \"%2\" (%3)")
                   .arg(QLatin1StringView(u.name), QLatin1StringView(u.table),
                        cols.join(QStringLiteral(", ")));
    }
    return out;
}
