/*
 * Reads and writes one doctor's weekly hours in either of two tables. Column names are built from
 * weekdayNames and a table's suffixes, so day 0 of visitTimesTable is "MondayTimeIn".
 * weeksOfDoctor scans a recordset already loaded, while saveWeekOfDoctor requeries it before it
 * finds or adds the doctor's row. Times are written by hmsText and read back by
 * timeFromStoredText. Deleting a doctor pairs an SQL delete with the recordset delete inside one
 * Transaction.
 */
#include "WeeklyHours.h"

#include "Values.h"

namespace {

constexpr auto findStoredDoctorSql =
    R"(SELECT 1 FROM "Doctors_Maintenance" WHERE "DoctorID" = ? LIMIT 1)";
constexpr auto deleteVisitTimesOfDoctorSql =
    R"(DELETE FROM "VisitingDoctors_VisitTimes" WHERE "DoctorID" = ?)";

// The null test comes first, so a Null DoctorID is never compared with the id.
bool isDoctorRow(const Recordset &rs, int position, int idCol, const QString &doctorId)
{
    return !rs.isNullAt(position, idCol) && rs.storedAt(position, idCol) == doctorId;
}

} // namespace

const WeeklyHoursTable visitTimesTable{"VisitingDoctors_VisitTimes", "TimeIn", "TimeOut"};
const WeeklyHoursTable channelingHoursTable{"Doctors_Schedules", "StartTime", "EndTime"};

const std::array<const char *, 7> weekdayNames{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                               "Friday", "Saturday", "Sunday"};

// day must lie between 0 and 6, since it indexes weekdayNames directly.
QString WeeklyHoursTable::firstColumn(int day) const
{
    return QLatin1String(weekdayNames[size_t(day)]) + QLatin1String(firstSuffix);
}

QString WeeklyHoursTable::secondColumn(int day) const
{
    return QLatin1String(weekdayNames[size_t(day)]) + QLatin1String(secondSuffix);
}

std::vector<StoredWeek> weeksOfDoctor(const Recordset &rs, const WeeklyHoursTable &table,
                                      const QString &doctorId)
{
    std::vector<StoredWeek> weeks;
    const int idCol = rs.columnIndex("DoctorID");
    for (int p = 0; p < rs.recordCount(); ++p) {
        if (!isDoctorRow(rs, p, idCol, doctorId))
            continue;
        StoredWeek week;
        for (int d = 0; d < 7; ++d) {
            const int a = rs.columnIndex(table.firstColumn(d));
            const int b = rs.columnIndex(table.secondColumn(d));
            // A Null column becomes an invalid QVariant, which keeps it distinct from empty text.
            week[size_t(d)].first = rs.isNullAt(p, a) ? QVariant() : QVariant(rs.storedAt(p, a));
            week[size_t(d)].second = rs.isNullAt(p, b) ? QVariant() : QVariant(rs.storedAt(p, b));
        }
        weeks.push_back(week);
    }
    return weeks;
}

void saveWeekOfDoctor(Recordset &rs, const WeeklyHoursTable &table, const QString &doctorId,
                      const WrittenWeek &week)
{
    // The filter is cleared and the rows reread so that a row hidden by a filter is still found,
    // rather than a second row being added for the doctor.
    rs.clearFilter();
    rs.requery();
    const int idCol = rs.columnIndex("DoctorID");
    int found = -1;
    // The loop stops at the first match, so later duplicate rows are never written.
    for (int p = 0; p < rs.recordCount() && found < 0; ++p)
        if (isDoctorRow(rs, p, idCol, doctorId))
            found = p;
    if (found >= 0) {
        rs.moveTo(found);
    } else {
        rs.addNew();
        rs.setValue(idCol, doctorId);
    }
    for (int d = 0; d < 7; ++d) {
        const auto &day = week[size_t(d)];
        rs.setValue(table.firstColumn(d), day ? QVariant(hmsText(day->first)) : QVariant());
        rs.setValue(table.secondColumn(d), day ? QVariant(hmsText(day->second)) : QVariant());
    }
    // The pending edit is cancelled before the error is rethrown, so the recordset is not left
    // holding the failed values.
    try {
        rs.update();
    } catch (...) {
        rs.cancelUpdate();
        throw;
    }
}

QTime timeFromStoredText(const QString &text)
{
    // The unpadded stored form, such as "9:5:0", is tried first; any ISO or display form is tried
    // after it.
    const QTime t = QTime::fromString(text.trimmed(), QStringLiteral("H:m:s"));
    return t.isValid() ? t : parseTimeText(text);
}

bool doctorIsStored(const Database &db, const QString &doctorId)
{
    Statement st(db, QString::fromLatin1(findStoredDoctorSql));
    st.bindText(1, doctorId);
    return st.step();
}

void deleteDoctorWithVisitTimes(Recordset &doctors, const QString &doctorId)
{
    Database &db = *doctors.database();
    // If anything throws before commit, the Transaction destructor rolls both deletes back. The
    // visit times are deleted before the doctor's row.
    Transaction transaction(db);
    {
        Statement st(db, QString::fromLatin1(deleteVisitTimesOfDoctorSql));
        st.bindText(1, doctorId);
        st.run();
    }
    doctors.deleteCurrent();
    transaction.commit();
}
