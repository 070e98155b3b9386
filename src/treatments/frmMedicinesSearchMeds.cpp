/*
 * Sets up the medicine list of the inpatients' medicine maintenance window, with the shared footer
 * and its own criterion and search labels.
 */
#include "frmMedicinesSearchMeds.h"

#include "TreatmentEditLists.h"

namespace {
PickList::Setup setup()
{
    PickList::Setup s =
        treatmentListSetup(TreatmentListRows::Medicines, QStringLiteral("frmMedicinesSearchMeds"));
    s.footer = treatmentListFooter;
    s.criteriaLabel = QStringLiteral("Criteria");
    s.searchLabel = QStringLiteral("Search For");
    return s;
}
} // namespace

frmMedicinesSearchMeds::frmMedicinesSearchMeds(QWidget *caller) : PickList(caller, setup()) {}
