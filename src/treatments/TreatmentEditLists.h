#pragma once

#include "common/PickList.h"

// The rows a pick-list of a treatment-edit window offers.
enum class TreatmentListRows { Inpatients, Outpatients, Medicines, Services };

// A list of those rows named name: its recordset, grid and criteria, the heading that
// repeats the caption, "Criteria :" and "Search For :", a criterion list that takes no typing.
// A list that differs changes the returned setup.
PickList::Setup treatmentListSetup(TreatmentListRows rows, const QString &name);

// The footer line of the inpatient treatment lists.
inline const QString &treatmentListFooter = pickListFooter;
inline const QString &treatmentListPrompt = pickListPrompt;
