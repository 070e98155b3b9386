/*
 * Builds the list-only medicine pick list for inpatients' medical treatments.
 */
#include "frmSearchMedsWizard.h"

#include "AddTreatmentPickLists.h"

frmSearchMedsWizard::frmSearchMedsWizard(QWidget *caller)
    : PickList(caller,
               medicineListSetup(QStringLiteral("frmSearchMedsWizard"), CriterionList::ListOnly))
{
}
