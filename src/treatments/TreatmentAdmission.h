#pragma once

#include "common/BoxForm.h"
#include "common/WriteRefused.h"
#include "data/Database.h"

#include <optional>

class QLineEdit;

// An inpatient treatment is billed to the patient's open admission, and only until that
// admission's bill is paid. Why one cannot be recorded for the patient now, or nothing when it
// can.
std::optional<WriteRefused> inpatientTreatmentRefusal(const Database &db, const QString &patientID);
// The same, as the stage of a window's checks for the patient in the box (Save and Update).
RefusalCheck inpatientTreatmentCheck(const QLineEdit *patientBox);
