/*
 * Sets up the inpatient list of the medicine-treatment maintenance window from the shared
 * treatment-list setup.
 */
#include "frmInpatientsWizardMedicals.h"

#include "TreatmentEditLists.h"

namespace {
PickList::Setup setup()
{
    PickList::Setup s = treatmentListSetup(TreatmentListRows::Inpatients,
                                           QStringLiteral("frmInpatientsWizardMedicals"));
    // Adds the shared treatment-list footer to the inpatients' setup.
    s.footer = treatmentListFooter;
    return s;
}
} // namespace

frmInpatientsWizardMedicals::frmInpatientsWizardMedicals(QWidget *caller)
    : PickList(caller, setup())
{
}
