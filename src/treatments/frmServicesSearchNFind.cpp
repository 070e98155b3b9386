/*
 * Builds the service pick list for adding outpatients' service treatments, with an editable
 * criterion.
 */
#include "frmServicesSearchNFind.h"

#include "AddTreatmentPickLists.h"

frmServicesSearchNFind::frmServicesSearchNFind(QWidget *caller)
    : PickList(caller,
               serviceListSetup(QStringLiteral("frmServicesSearchNFind"), CriterionList::Editable))
{
}
