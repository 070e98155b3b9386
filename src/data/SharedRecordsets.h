/*
 * Declares the shared recordset pointers and, for each, the routine that fills it. Routines
 * without a parameter open a whole table, and routines with one pass it as the value for a single
 * column of their table. A caller calls the routine, reads the pointer afterwards, and calls the
 * routine again to get a fresh recordset.
 */
#pragma once

#include "Connection.h"

// The shared recordsets: each routine (re)opens its query on the current connection and stores
// the new recordset under its shared name. The one it replaces lives on in whoever holds it.

extern RecordsetPtr rsUserAccounts;
extern RecordsetPtr rsDoctors;
extern RecordsetPtr rsMedicines;
extern RecordsetPtr rsServices;
extern RecordsetPtr rsDepartments;
extern RecordsetPtr rsCompanies;
extern RecordsetPtr rsWards;
// Two pointers over the same wards query by DepartmentID, kept apart so each can hold a different
// department.
extern RecordsetPtr rsWardsOfDepartment;
extern RecordsetPtr rsWardsOfAdmissionDepartment;
extern RecordsetPtr rsRooms;
extern RecordsetPtr rsRoomsOfWard;
extern RecordsetPtr rsVisitTimes;
extern RecordsetPtr rsVisitTimesOfDoctor;
extern RecordsetPtr rsDoctorSchedules;
extern RecordsetPtr rsInpatients;
extern RecordsetPtr rsGuardians;
extern RecordsetPtr rsAdmissions;
// Both are over Doctors_Maintenance with DoctorCategory and "Referring"; they differ only in the
// extra arguments that openNonReferringDoctors passes.
extern RecordsetPtr rsReferringDoctors;
extern RecordsetPtr rsNonReferringDoctors;
extern RecordsetPtr rsOutpatients;
extern RecordsetPtr rsMedicalTreatments;
extern RecordsetPtr rsServiceTreatments;
extern RecordsetPtr rsMedicalTreatmentsOut;
extern RecordsetPtr rsServiceTreatmentsOut;
extern RecordsetPtr rsDischarges;
extern RecordsetPtr rsPatientMedicalTreatments;
extern RecordsetPtr rsPatientMedicalTreatmentsOut;
extern RecordsetPtr rsPatientServiceTreatments;
extern RecordsetPtr rsPatientServiceTreatmentsOut;
extern RecordsetPtr rsInpatientBilling;
extern RecordsetPtr rsOutpatientBilling;
extern RecordsetPtr rsAppointmentsOfDoctor;

void openUserAccounts();
void openDoctors();
void openMedicines();
void openServices();
void openDepartments();
void openCompanies();
void openWards();
void openWardsOfDepartment(const QString &departmentID);
void openWardsOfAdmissionDepartment(const QString &departmentID);
void openRooms();
void openRoomsOfWard(const QString &wardID);
void openVisitTimes();
void openVisitTimesOfDoctor(const QString &doctorID);
void openDoctorSchedules();
void openInpatients();
void openGuardians();
void openAdmissions();
void openReferringDoctors();
void openNonReferringDoctors();
void openOutpatients();
void openMedicalTreatments();
void openServiceTreatments();
void openMedicalTreatmentsOut();
void openServiceTreatmentsOut();
void openDischarges();
void openPatientMedicalTreatments(const QString &patientID);
void openPatientMedicalTreatmentsOut(const QString &patientID);
void openPatientServiceTreatments(const QString &patientID);
void openPatientServiceTreatmentsOut(const QString &patientID);
void openInpatientBilling();
void openOutpatientBilling();
void openAppointmentsOfDoctor(const QString &doctorID);
