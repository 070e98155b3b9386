/*
 * Builds the rows that the patient-window tests start from, and holds the exact texts those
 * windows show. Each helper writes through TempDatabase::insert into the database the caller
 * holds. inpatient, guardian, admission and discharge store one row of fixed details under keys
 * the caller names, and inpatient and admission take a map whose entries replace or add columns.
 * The defaults of admission name DEP0001, WRD0001 and DOC0001, which hospital stores, so a test
 * calls hospital first to give those identifiers rows. failWrites works on the current connection,
 * not on a TempDatabase, so it acts on whatever file that connection has open.
 */
#pragma once

#include "TestSupport.h"
#include "common/PickList.h"
#include "common/WindowRegistry.h"
#include "data/Clock.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// What the patient window tests share: rows of the reference tables and of patients, and the
// pick-lists driven as a user would.
namespace patients {

// Tests pin the clock to this day. The default admission (2024-05-30) lies two days before it and
// the default discharge (2024-05-31) one day before it.
inline const QDate today(2024, 6, 1);
// The windows' messages are compared character for character, so any change to a window's wording
// has to be made here as well.
inline const QString compulsory =
    QStringLiteral("Error! Please Fill-in The Highlighted Textfields! They Are Compulsory!");
inline const QString wrongDate =
    QStringLiteral("The Date You Have Provided Is Incorrect! Please Check Your Date!");
inline const QString bookedRoom =
    QStringLiteral("Sorry! This Room Has Already Been Booked! Please Choose Another Room!");

// Stores an inpatient under id with fixed personal details; the caller gives a second patient a
// different value, such as another FirstName, through more.
inline void inpatient(TempDatabase &db, const QString &id, const QVariantMap &more = {})
{
    QVariantMap row{{"PatientID", id},
                    {"FirstName", "Sunil"},
                    {"Surname", "Silva"},
                    {"Gender", "Male"},
                    {"DateOfBirth", "1980-05-17"},
                    {"NICNumber", "801380123V"},
                    {"Address", "Galle"},
                    {"PhoneNoHome", "0912233"},
                    {"PhoneNoMob", "-"},
                    {"PatientOccupation", "Teacher"},
                    {"CivilStatus", "Married"},
                    {"AccountType", "Individual"},
                    {"CompanyID", "-"},
                    {"CompanyName", "-"}};
    // QVariantMap::insert overwrites a key that is already present. So more = {{"FirstName",
    // "Amara"}} gives Amara Silva and keeps every other default.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        row.insert(it.key(), it.value());
    db.insert("Inpatients_Maintenance", row);
}

// Stores a guardian for patientID. Only the first name varies, and it defaults to Kamala.
inline void guardian(TempDatabase &db, const QString &id, const QString &patientID,
                     const QString &firstName = QStringLiteral("Kamala"))
{
    db.insert("Guardians_Maintenance", {{"GuardianID", id},
                                        {"PatientID", patientID},
                                        {"FirstName", firstName},
                                        {"Surname", "Silva"},
                                        {"Gender", "Female"},
                                        {"NICNumber", "-"},
                                        {"Address", "Galle"},
                                        {"PhoneNoHome", "0912233"},
                                        {"PhoneNoMob", "-"},
                                        {"Occupation", "Nurse"},
                                        {"RelationToPatient", "Wife"}});
}

// GuardianID is always GRD0001, whether or not guardian() stored such a row. The ward is fixed as
// WRD0001 with WardNo 1, and RoomID comes from the caller.
inline void admission(TempDatabase &db, const QString &id, const QString &patientID,
                      const QString &roomID, const QVariantMap &more = {})
{
    QVariantMap row{{"AdmissionID", id},
                    {"PatientID", patientID},
                    {"GuardianID", "GRD0001"},
                    {"AdmissionDate", "2024-05-30"},
                    {"AdmissionTime", "09:15:00"},
                    {"PatientStatus", "Ailment"},
                    {"ReasonForStatus", "Fever"},
                    {"ReferredDoctorID", "-"},
                    {"ReferredDoctorName", "-"},
                    {"AssignedDoctorID", "DOC0001"},
                    {"AssignedDoctorName", "Dr.Perera"},
                    {"DepartmentID", "DEP0001"},
                    {"DepartmentName", "Surgery"},
                    {"WardID", "WRD0001"},
                    {"WardNo", 1},
                    {"RoomID", roomID},
                    {"AdditionalNotes", "-"}};
    // The same override as in inpatient. A later admission passes AdmissionDate and AdmissionTime
    // here to move its date and time.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        row.insert(it.key(), it.value());
    db.insert("Inpatients_Admission", row);
}

// Stores a discharge with Discharged set to 1, copying the inpatient's default names and the
// default admission date and time. It writes no room, so a caller that wants the room free clears
// Booked itself.
inline void discharge(TempDatabase &db, const QString &id, const QString &admissionID,
                      const QString &patientID)
{
    db.insert("Discharge_Maintenance", {{"DischargeID", id},
                                        {"AdmissionID", admissionID},
                                        {"PatientID", patientID},
                                        {"FirstName", "Sunil"},
                                        {"Surname", "Silva"},
                                        {"AdmissionDate", "2024-05-30"},
                                        {"AdmissionTime", "09:15:00"},
                                        {"DischargeDate", "2024-05-31"},
                                        {"DischargeTime", "10:00:00"},
                                        {"AdditionalNotes", "-"},
                                        {"Discharged", 1}});
}

// Surgery (DEP0001) with wards 1 and 3, Oncology (DEP0002) with ward 2; rooms ROM0001 and
// ROM0002 in ward 1, ROM0003 in ward 3; two doctors, one of them referring.
inline void hospital(TempDatabase &db)
{
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0001"},
                                          {"DepartmentName", "Surgery"},
                                          {"RoomRate", 1500},
                                          {"AdditionalNotes", "-"}});
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0002"},
                                          {"DepartmentName", "Oncology"},
                                          {"RoomRate", 2000},
                                          {"AdditionalNotes", "-"}});
    // The ward and room lambdas capture db by reference and add one row per call, which keeps the
    // calls below to one line each.
    const auto ward = [&db](const char *id, int no, const char *dep, const char *name) {
        db.insert("Wards_Maintenance", {{"WardID", id},
                                        {"WardNo", no},
                                        {"DepartmentID", dep},
                                        {"DepartmentName", name},
                                        {"AdditionalNotes", "-"}});
    };
    // Wards 1 and 3 belong to Surgery and ward 2 to Oncology, as the comment above hospital
    // states.
    ward("WRD0001", 1, "DEP0001", "Surgery");
    ward("WRD0002", 2, "DEP0002", "Oncology");
    ward("WRD0003", 3, "DEP0001", "Surgery");
    // Every room is in Surgery, costs 1500 and starts with Booked at 0, so a test books a room
    // explicitly.
    const auto room = [&db](const char *id, int no, const char *wardID, int wardNo) {
        db.insert("Rooms_Maintenance", {{"RoomID", id},
                                        {"RoomNo", no},
                                        {"DepartmentID", "DEP0001"},
                                        {"DepartmentName", "Surgery"},
                                        {"WardID", wardID},
                                        {"WardNo", wardNo},
                                        {"RoomCost", 1500},
                                        {"AdditionalNotes", "-"},
                                        {"Booked", 0}});
    };
    // The order of these three calls fixes the rowid order. Tests that read Booked ORDER BY rowid
    // rely on it to get ROM0001, ROM0002, ROM0003.
    room("ROM0001", 1, "WRD0001", 1);
    room("ROM0002", 2, "WRD0001", 1);
    room("ROM0003", 3, "WRD0003", 3);
    // Doctors differ only in id, surname and category; DOC0002 is the referring one.
    const auto doctor = [&db](const char *id, const char *surname, const char *category) {
        db.insert("Doctors_Maintenance", {{"DoctorID", id},
                                          {"FirstName", "Nimal"},
                                          {"Surname", surname},
                                          {"Gender", "Male"},
                                          {"DateOfBirth", "1970-03-21"},
                                          {"NICNumber", "-"},
                                          {"Addresss", "Kandy"},
                                          {"PhoneNoHome", "081222"},
                                          {"PhoneNoMob", "-"},
                                          {"LicenceNo", "E1"},
                                          {"Specialization", "Surgeon"},
                                          {"DoctorCategory", category},
                                          {"ServiceCharges", 500},
                                          {"ChannelingCharges", "-"},
                                          {"AppointmentDuration", "-"},
                                          {"ReferringCharges", "-"}});
    };
    doctor("DOC0001", "Perera", "Permanent");
    doctor("DOC0002", "Fernando", "Referring");
    // A single company, with a discount of 10, for patients whose account type names a company.
    db.insert("Companies_Maintenance", {{"CompanyID", "COM0001"},
                                        {"CompanyFullName", "Lanka Tea Limited"},
                                        {"CompanyShortName", "LTL"},
                                        {"CompanyAddress", "Colombo"},
                                        {"ContactPerson", "Mr. Dias"},
                                        {"PhoneNumber", "011555"},
                                        {"DiscountAllowed", 10}});
}

// A failure the database raises on the table's inserts or updates, as a full disk would.
inline void failWrites(const QString &table, const char *event)
{
    // Creates a trigger named fail_<table> that aborts every statement of the given event on the
    // table with the message a full disk gives. For example, ("Rooms_Maintenance", "UPDATE")
    // yields fail_Rooms_Maintenance BEFORE UPDATE. The event is spliced in unquoted, so it must be
    // an SQL event word, and the name depends only on the table.
    currentConnection()->exec(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE %2 ON \"%1\" BEGIN "
                                             "SELECT RAISE(ABORT, 'database or disk is full'); END")
                                  .arg(table, QLatin1String(event))
                                  .toUtf8()
                                  .constData());
}

} // namespace patients
