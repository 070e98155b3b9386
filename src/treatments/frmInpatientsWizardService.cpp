/*
 * Sets up the inpatient list of the service-treatment maintenance window from the shared
 * treatment-list setup.
 */
#include "frmInpatientsWizardService.h"

#include "TreatmentEditLists.h"

namespace {
PickList::Setup setup()
{
    PickList::Setup s = treatmentListSetup(TreatmentListRows::Inpatients,
                                           QStringLiteral("frmInpatientsWizardService"));
    // Adds the shared treatment-list footer to the inpatients' setup.
    s.footer = treatmentListFooter;
    return s;
}
} // namespace

frmInpatientsWizardService::frmInpatientsWizardService(QWidget *caller) : PickList(caller, setup())
{
}
