/*
 * Defines the shared recordset pointers and one routine per pointer, which opens its table, whole
 * or filtered on one column, on the connection currentConnection returns at call time. Two helpers
 * do most of the work: each looks the table up with tableDef and stores the result of
 * Recordset::openTable in the pointer. Two routines call openTable directly to pass extra
 * arguments. A pointer changes only when its own routine is called.
 */
#include "SharedRecordsets.h"

// Each pointer is written only by its own routine below, which fixes its table and filter column.
RecordsetPtr rsUserAccounts, rsDoctors, rsMedicines, rsServices, rsDepartments, rsCompanies,
    rsWards, rsWardsOfDepartment, rsWardsOfAdmissionDepartment, rsRooms, rsRoomsOfWard,
    rsVisitTimes, rsVisitTimesOfDoctor, rsDoctorSchedules, rsInpatients, rsGuardians, rsAdmissions,
    rsReferringDoctors, rsNonReferringDoctors, rsOutpatients, rsMedicalTreatments,
    rsServiceTreatments, rsMedicalTreatmentsOut, rsServiceTreatmentsOut, rsDischarges,
    rsPatientMedicalTreatments, rsPatientMedicalTreatmentsOut, rsPatientServiceTreatments,
    rsPatientServiceTreatmentsOut, rsInpatientBilling, rsOutpatientBilling, rsAppointmentsOfDoctor;

namespace {

// Assigned only once the new recordset has opened, so a failure keeps the old one.
void whole(RecordsetPtr &rs, const char *table)
{
    // tableDef runs before openTable, so a table name missing from the schema throws
    // std::logic_error before any query is opened.
    rs = Recordset::openTable(currentConnection(), tableDef(QLatin1StringView(table)));
}

// Same as whole, with a column name and a value passed on to openTable.
void where(RecordsetPtr &rs, const char *table, const char *column, const QString &value)
{
    rs = Recordset::openTable(currentConnection(), tableDef(QLatin1StringView(table)),
                              QLatin1StringView(column), value);
}

} // namespace

void openUserAccounts()
{
    whole(rsUserAccounts, "UserAccount");
}
void openDoctors()
{
    whole(rsDoctors, "Doctors_Maintenance");
}
void openMedicines()
{
    whole(rsMedicines, "Medicines_Maintenance");
}
void openServices()
{
    whole(rsServices, "Services_Maintenance");
}
void openDepartments()
{
    whole(rsDepartments, "Departments_Maintenance");
}
void openCompanies()
{
    whole(rsCompanies, "Companies_Maintenance");
}
void openWards()
{
    whole(rsWards, "Wards_Maintenance");
}
void openWardsOfDepartment(const QString &departmentID)
{
    where(rsWardsOfDepartment, "Wards_Maintenance", "DepartmentID", departmentID);
}
// Same table, column and value as openWardsOfDepartment, but stored in its own pointer, so
// reopening one leaves the other's department in place.
void openWardsOfAdmissionDepartment(const QString &departmentID)
{
    where(rsWardsOfAdmissionDepartment, "Wards_Maintenance", "DepartmentID", departmentID);
}
void openRooms()
{
    whole(rsRooms, "Rooms_Maintenance");
}
void openRoomsOfWard(const QString &wardID)
{
    where(rsRoomsOfWard, "Rooms_Maintenance", "WardID", wardID);
}
void openVisitTimes()
{
    whole(rsVisitTimes, "VisitingDoctors_VisitTimes");
}
void openVisitTimesOfDoctor(const QString &doctorID)
{
    where(rsVisitTimesOfDoctor, "VisitingDoctors_VisitTimes", "DoctorID", doctorID);
}
void openDoctorSchedules()
{
    whole(rsDoctorSchedules, "Doctors_Schedules");
}
void openInpatients()
{
    whole(rsInpatients, "Inpatients_Maintenance");
}
void openGuardians()
{
    whole(rsGuardians, "Guardians_Maintenance");
}
void openAdmissions()
{
    whole(rsAdmissions, "Inpatients_Admission");
}
void openReferringDoctors()
{
    where(rsReferringDoctors, "Doctors_Maintenance", "DoctorCategory", QStringLiteral("Referring"));
}
void openNonReferringDoctors()
{
    // Same table, column and "Referring" value as openReferringDoctors. It calls openTable
    // directly to add two further arguments, an empty list and true, which where() cannot pass.
    rsNonReferringDoctors = Recordset::openTable(
        currentConnection(), tableDef(u"Doctors_Maintenance"), QStringLiteral("DoctorCategory"),
        QStringLiteral("Referring"), {}, true);
}
void openOutpatients()
{
    whole(rsOutpatients, "Outpatients_Maintenance");
}
void openMedicalTreatments()
{
    whole(rsMedicalTreatments, "Medical_Treatments");
}
void openServiceTreatments()
{
    whole(rsServiceTreatments, "Service_Treatments");
}
void openMedicalTreatmentsOut()
{
    whole(rsMedicalTreatmentsOut, "Medical_Treatments_Out");
}
void openServiceTreatmentsOut()
{
    whole(rsServiceTreatmentsOut, "Service_Treatments_Out");
}
void openDischarges()
{
    whole(rsDischarges, "Discharge_Maintenance");
}
void openPatientMedicalTreatments(const QString &patientID)
{
    where(rsPatientMedicalTreatments, "Medical_Treatments", "PatientID", patientID);
}
void openPatientMedicalTreatmentsOut(const QString &patientID)
{
    where(rsPatientMedicalTreatmentsOut, "Medical_Treatments_Out", "PatientID", patientID);
}
void openPatientServiceTreatments(const QString &patientID)
{
    where(rsPatientServiceTreatments, "Service_Treatments", "PatientID", patientID);
}
void openPatientServiceTreatmentsOut(const QString &patientID)
{
    where(rsPatientServiceTreatmentsOut, "Service_Treatments_Out", "PatientID", patientID);
}
void openInpatientBilling()
{
    whole(rsInpatientBilling, "Inpatient_Billing");
}
void openOutpatientBilling()
{
    whole(rsOutpatientBilling, "Outpatient_Billing");
}
void openAppointmentsOfDoctor(const QString &doctorID)
{
    // The list holds eight of the fifteen Channeling_Appointments columns.
    rsAppointmentsOfDoctor =
        Recordset::openTable(currentConnection(), tableDef(u"Channeling_Appointments"),
                             QStringLiteral("DoctorID"), doctorID,
                             {"DoctorID", "TokenNo", "AppointmentStartTime", "AppointmentEndTime",
                              "FirstName", "LastName", "ContactNo", "ChosenDate"});
}
