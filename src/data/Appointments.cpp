/*
 * Reads and adds rows of the Channeling_Appointments table through prepared statements with
 * positional parameters. Each date, figure and day's hour goes through stored(), which converts it
 * to the storage kind the table definition gives its column, so a bound value compares with and
 * matches the rows already written. The slot times instead go in as hmsText. Both reads order by
 * rowid, which gives rows in the order they were inserted.
 */
#include "Appointments.h"

#include "Values.h"

namespace {

constexpr auto bookedEndTimesSql = R"(SELECT "AppointmentEndTime" FROM "Channeling_Appointments"
WHERE "DoctorID" = ? AND "ChosenDate" = ? ORDER BY rowid)";

// The columns selected here must match, name for name and in order, the list
// appointmentsOfDoctorOn builds, since that list gives the recordset each column's kind.
constexpr auto appointmentsOfDoctorOnSql =
    R"(SELECT "DoctorID", "TokenNo", "AppointmentStartTime", "AppointmentEndTime", "FirstName",
"LastName", "ContactNo", "ChosenDate" FROM "Channeling_Appointments"
WHERE "DoctorID" = ? AND "ChosenDate" = ? ORDER BY rowid)";

// Fifteen placeholders, bound in insertAppointment in exactly this column order; a new column has
// to be added in both places at the same position.
constexpr auto insertAppointmentSql = R"(INSERT INTO "Channeling_Appointments" ("DoctorID",
"ChosenDate", "TokenNo", "Specialization", "ChannelingCharges", "AppointmentDuration", "ChosenDay",
"StartTime", "EndTime", "AppointmentStartTime", "AppointmentEndTime", "FirstName", "LastName",
"ContactNo", "TodaysDate") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))";

const TableDef &appointmentsTable()
{
    return tableDef(u"Channeling_Appointments");
}

// A value as the column of that name stores it.
QVariant stored(const char *column, const QVariant &value)
{
    // Looks up the named column's kind in the table definition and converts the value to it; the
    // name must be one of this table's columns.
    const TableDef &table = appointmentsTable();
    return toStorage(table.columns[size_t(table.columnIndex(QLatin1StringView(column)))].kind,
                     value);
}

} // namespace

QStringList bookedEndTimes(const Database &db, const QString &doctorId, QDate date)
{
    Statement st(db, QString::fromLatin1(bookedEndTimesSql));
    st.bindText(1, doctorId);
    // The date is bound in ChosenDate's stored form, so the equality test can match rows that
    // insertAppointment wrote.
    st.bind(2, stored("ChosenDate", date));
    QStringList ends;
    while (st.step())
        ends << st.text(0);
    return ends;
}

RecordsetPtr appointmentsOfDoctorOn(std::shared_ptr<Database> db, const QString &doctorId,
                                    QDate date)
{
    const TableDef &table = appointmentsTable();
    std::vector<Recordset::Column> columns;
    // The grid's recordset takes each column's kind from the table definition, so its values are
    // read back as the table stores them.
    for (const char *name : {"DoctorID", "TokenNo", "AppointmentStartTime", "AppointmentEndTime",
                             "FirstName", "LastName", "ContactNo", "ChosenDate"})
        columns.push_back({QLatin1String(name),
                           table.columns[size_t(table.columnIndex(QLatin1String(name)))].kind});
    return Recordset::openQuery(std::move(db), QString::fromLatin1(appointmentsOfDoctorOnSql),
                                {doctorId, stored("ChosenDate", date)}, std::move(columns));
}

qint64 insertAppointment(const Database &db, const Appointment &a)
{
    Statement st(db, QString::fromLatin1(insertAppointmentSql));
    const QVariant values[] = {
        a.doctorId,
        stored("ChosenDate", a.chosenDate),
        stored("TokenNo", QString::number(a.tokenNo)),
        a.specialization,
        stored("ChannelingCharges", a.channelingCharges),
        stored("AppointmentDuration", a.appointmentDuration),
        a.chosenDay,
        stored("StartTime", a.startTime),
        stored("EndTime", a.endTime),
        hmsText(a.appointmentStartTime),
        hmsText(a.appointmentEndTime),
        a.firstName,
        a.lastName,
        a.contactNo,
        stored("TodaysDate", a.todaysDate),
    };
    // SQLite numbers its parameters from 1.
    int index = 1;
    for (const QVariant &v : values)
        st.bind(index++, v);
    st.run();
    // The new row's key is the last rowid inserted on this connection, read right after the insert
    // runs.
    return db.lastInsertRowId();
}
