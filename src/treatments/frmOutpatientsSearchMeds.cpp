/*
 * Sets up the outpatient list of outpatients' medicine maintenance, adding the shared criterion
 * prompt to the treatment-list setup.
 */
#include "frmOutpatientsSearchMeds.h"

#include "TreatmentEditLists.h"

namespace {
PickList::Setup setup()
{
    PickList::Setup s = treatmentListSetup(TreatmentListRows::Outpatients,
                                           QStringLiteral("frmOutpatientsSearchMeds"));
    s.criterionPrompt = treatmentListPrompt;
    return s;
}
} // namespace

frmOutpatientsSearchMeds::frmOutpatientsSearchMeds(QWidget *caller) : PickList(caller, setup()) {}
