/*
 * Builds the inpatient pick list opened when adding medical treatments, with a list-only
 * criterion.
 */
#include "frmInpatientsSearchMedicals.h"

#include "AddTreatmentPickLists.h"

frmInpatientsSearchMedicals::frmInpatientsSearchMedicals(QWidget *caller)
    : PickList(caller, inpatientListSetup(QStringLiteral("frmInpatientsSearchMedicals"),
                                          CriterionList::ListOnly))
{
}
