/*
 * Builds the outpatient pick list for adding medical treatments, with an editable criterion.
 */
#include "frmOutpatientSearchMeds.h"

#include "AddTreatmentPickLists.h"

frmOutpatientSearchMeds::frmOutpatientSearchMeds(QWidget *caller)
    : PickList(caller, outpatientListSetup(QStringLiteral("frmOutpatientSearchMeds"),
                                           CriterionList::Editable))
{
}
