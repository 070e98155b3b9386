/*
 * Builds the outpatient pick list for adding service treatments, with an editable criterion.
 */
#include "frmOutpatientsSearchAndFind.h"

#include "AddTreatmentPickLists.h"

frmOutpatientsSearchAndFind::frmOutpatientsSearchAndFind(QWidget *caller)
    : PickList(caller, outpatientListSetup(QStringLiteral("frmOutpatientsSearchAndFind"),
                                           CriterionList::Editable))
{
}
