/*
 * Sets up the service list of inpatients' service maintenance, adding the shared footer and
 * criterion prompt to the treatment-list setup.
 */
#include "frmServicesSearchWizard.h"

#include "TreatmentEditLists.h"

namespace {
PickList::Setup setup()
{
    PickList::Setup s =
        treatmentListSetup(TreatmentListRows::Services, QStringLiteral("frmServicesSearchWizard"));
    s.footer = treatmentListFooter;
    s.criterionPrompt = treatmentListPrompt;
    return s;
}
} // namespace

frmServicesSearchWizard::frmServicesSearchWizard(QWidget *caller) : PickList(caller, setup()) {}
