/*
 * Builds the discharge window's inpatient list from the shared inpatient setup, under its own
 * name.
 */
#include "DischargePickList.h"

#include "AdmissionPickLists.h"

frmInpatientSearchDischarge::frmInpatientSearchDischarge(QWidget *caller)
    : PickList(caller, inpatientSearchSetup(QStringLiteral("frmInpatientSearchDischarge")))
{
}
