#pragma once

#include "Database.h"

#include <QString>
#include <optional>

// The look-ups and writes that tie a patient's rows together: the guardian and admission of a
// patient, the room an admission holds, the rows that keep a patient from being deleted.
// Every look-up goes through an index; "first" and "latest" mean insertion order.

// The rowid of the patient's row in Inpatients_Maintenance, or -1.
qint64 inpatientRowOf(const Database &db, const QString &patientID);

// Whether a guardian row has this GuardianID.
bool guardianStored(const Database &db, const QString &guardianID);

// The rowid of the patient's first guardian row, or -1.
qint64 guardianRowOf(const Database &db, const QString &patientID);

// The patient's admission: the rowid of the latest admission without a discharge row, or -1.
qint64 openAdmissionRowOf(const Database &db, const QString &patientID);

// The AdmissionID of the patient's admission, or empty when there is none.
QString openAdmissionOf(const Database &db, const QString &patientID);

// The AdmissionID of an admission without a discharge row that holds the room, other than
// `exceptAdmissionID`; empty when the room is free of every other open admission.
QString roomHolder(const Database &db, const QString &roomID, const QString &exceptAdmissionID);

// Whether the room is taken for the admission: another open admission holds it, or it is marked
// booked without this admission holding it.
bool roomTakenFor(const Database &db, const QString &roomID, const QString &admissionID);

// Sets the room's Booked flag (every row of that RoomID).
void setRoomBooked(const Database &db, const QString &roomID, bool booked);
bool roomBooked(const Database &db, const QString &roomID);

// Whether the ward belongs to the department, and the room to the ward.
bool wardInDepartment(const Database &db, const QString &wardID, const QString &departmentID);
bool roomInWard(const Database &db, const QString &roomID, const QString &wardID);

// Whether an admission already has a discharge row.
bool admissionDischarged(const Database &db, const QString &admissionID);

// Whose an admission is and the room it holds; nothing when no admission has that identifier.
struct AdmissionHolding
{
    QString patientID;
    QString roomID;
};
std::optional<AdmissionHolding> admissionHolding(const Database &db, const QString &admissionID);

enum class PatientKind { Inpatient, Outpatient };

// Whether any row names the patient: a guardian, admission, treatment, bill or payment row.
bool patientHasRecords(const Database &db, PatientKind kind, const QString &patientID);
