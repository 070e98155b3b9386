/*
 * Pairs the column names of the patient, medicine and service rows with the boxes that a pick-list
 * fills from a picked row.
 */
#include "TreatmentFills.h"

QList<PickList::Fill> patientFills(QWidget *id, QWidget *firstName, QWidget *surname)
{
    return {{QStringLiteral("PatientID"), id},
            {QStringLiteral("FirstName"), firstName},
            {QStringLiteral("Surname"), surname}};
}

QList<PickList::Fill> medicineFills(QWidget *id, QWidget *name, QWidget *unitPrice)
{
    return {{QStringLiteral("MedicineID"), id},
            {QStringLiteral("MedicineName"), name},
            {QStringLiteral("UnitPrice"), unitPrice}};
}

QList<PickList::Fill> serviceFills(QWidget *id, QWidget *name, QWidget *charge)
{
    // A service's charge is filled from its Amount column.
    return {{QStringLiteral("ServiceID"), id},
            {QStringLiteral("ServiceName"), name},
            {QStringLiteral("Amount"), charge}};
}
