/*
 * Seeds the tables the treatment tests read, through TempDatabase::insert. Each inpatient is also
 * written as an outpatient under an OUT ID, and with admitInpatients as an admission under an ADM
 * ID. The medicines and services each include one priced 0.
 */
#pragma once

#include "TestSupport.h"
#include "common/PickList.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

// Two patients of each kind, three medicines and three services, one of each priced 0. The
// inpatients are admitted (their treatments are billed to the admission) unless asked otherwise.
inline void seedTreatmentData(TempDatabase &db, bool admitInpatients = true)
{
    // The second patient is a corporate account and carries a company; the first is an individual
    // account without one.
    const QVariantMap patients[] = {{{"PatientID", "INP0001"},
                                     {"FirstName", "Nimal"},
                                     {"Surname", "Perera"},
                                     {"NICNumber", "781234567V"},
                                     {"AccountType", "Individual"}},
                                    {{"PatientID", "INP0002"},
                                     {"FirstName", "Kamala"},
                                     {"Surname", "Silva"},
                                     {"NICNumber", "655554444V"},
                                     {"AccountType", "Corporate"},
                                     {"CompanyID", "COM0001"},
                                     {"CompanyName", "Lanka Tea"}}};
    for (const QVariantMap &p : patients) {
        db.insert("Inpatients_Maintenance", p);
        // INP0001 is admitted as ADM0001 and INP0002 as ADM0002.
        if (admitInpatients)
            db.insert("Inpatients_Admission",
                      {{"AdmissionID", p["PatientID"].toString().replace("INP", "ADM")},
                       {"PatientID", p["PatientID"]}});
        // The outpatient copies every field of the inpatient, company included, and only the ID
        // prefix changes: INP0002 becomes OUT0002.
        QVariantMap out = p;
        out["PatientID"] = p["PatientID"].toString().replace("INP", "OUT");
        db.insert("Outpatients_Maintenance", out);
    }
    // Prices are given as an integer, a string "12.5" and 0, each bound as given; MED0003 is the
    // one priced 0.
    const QVariantList medicines[] = {{"MED0001", "Panadol", "Pills", 250},
                                      {"MED0002", "Benadryl", "Syrup", "12.5"},
                                      {"MED0003", "Saline", "Injection", 0}};
    for (const QVariantList &m : medicines)
        db.insert("Medicines_Maintenance", {{"MedicineID", m[0]},
                                            {"MedicineName", m[1]},
                                            {"DosageForm", m[2]},
                                            {"UnitPrice", m[3]},
                                            {"UnitsInStock", 100},
                                            {"ReorderLevel", 10},
                                            {"AdditionalNotes", "-"}});
    // SER0003 is the one priced 0; every service gets an AverageDuration of "1".
    const QVariantList services[] = {
        {"SER0001", "X-Ray", 500}, {"SER0002", "ECG", 300}, {"SER0003", "Dressing", 0}};
    for (const QVariantList &s : services)
        db.insert("Services_Maintenance", {{"ServiceID", s[0]},
                                           {"ServiceName", s[1]},
                                           {"Amount", s[2]},
                                           {"AverageDuration", "1"},
                                           {"AdditionalNotes", "-"}});
}
