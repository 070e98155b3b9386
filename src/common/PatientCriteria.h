#pragma once

#include "RecordCriterion.h"

#include <QList>

// The seven criteria of the patient lists (registration, treatments and bills alike), in list
// order; both patient tables have these columns.
inline QList<RecordCriterion> patientCriteria()
{
    return {{QStringLiteral("Patient ID"), QStringLiteral("PatientID")},
            {QStringLiteral("First Name"), QStringLiteral("FirstName")},
            {QStringLiteral("Surname"), QStringLiteral("Surname")},
            {QStringLiteral("NIC Number"), QStringLiteral("NICNumber")},
            {QStringLiteral("Account Type"), QStringLiteral("AccountType")},
            {QStringLiteral("Company ID"), QStringLiteral("CompanyID")},
            {QStringLiteral("Company Name"), QStringLiteral("CompanyName")}};
}
