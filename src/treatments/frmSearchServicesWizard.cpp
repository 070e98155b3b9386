/*
 * Sets up the service list of outpatients' service maintenance, with the shared treatment-list
 * setup unchanged.
 */
#include "frmSearchServicesWizard.h"

#include "TreatmentEditLists.h"

namespace {
PickList::Setup setup()
{
    PickList::Setup s =
        treatmentListSetup(TreatmentListRows::Services, QStringLiteral("frmSearchServicesWizard"));
    return s;
}
} // namespace

frmSearchServicesWizard::frmSearchServicesWizard(QWidget *caller) : PickList(caller, setup()) {}
