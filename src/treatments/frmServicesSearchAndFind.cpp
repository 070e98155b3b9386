/*
 * Builds the service pick list for adding inpatients' service treatments, with an editable
 * criterion.
 */
#include "frmServicesSearchAndFind.h"

#include "AddTreatmentPickLists.h"

frmServicesSearchAndFind::frmServicesSearchAndFind(QWidget *caller)
    : PickList(caller, serviceListSetup(QStringLiteral("frmServicesSearchAndFind"),
                                        CriterionList::Editable))
{
}
