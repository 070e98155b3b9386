/*
 * Builds the inpatient pick list opened when adding service treatments, with a list-only
 * criterion.
 */
#include "frmInpatientsSearchAndFind.h"

#include "AddTreatmentPickLists.h"

frmInpatientsSearchAndFind::frmInpatientsSearchAndFind(QWidget *caller)
    : PickList(caller, inpatientListSetup(QStringLiteral("frmInpatientsSearchAndFind"),
                                          CriterionList::ListOnly))
{
}
