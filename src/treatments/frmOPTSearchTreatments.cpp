/*
 * Sets up the outpatient list of the outpatient service maintenance window, using the shared
 * treatment-list setup unchanged.
 */
#include "frmOPTSearchTreatments.h"

#include "TreatmentEditLists.h"

namespace {
PickList::Setup setup()
{
    PickList::Setup s = treatmentListSetup(TreatmentListRows::Outpatients,
                                           QStringLiteral("frmOPTSearchTreatments"));
    return s;
}
} // namespace

frmOPTSearchTreatments::frmOPTSearchTreatments(QWidget *caller) : PickList(caller, setup()) {}
