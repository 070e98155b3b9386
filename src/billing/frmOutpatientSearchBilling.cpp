/*
 * Builds the outpatient pick list used for billing. It opens the shared outpatient recordset
 * through openOutpatients, shows it in a named grid and searches it by the common patient
 * criteria.
 */
#include "frmOutpatientSearchBilling.h"

#include "data/SharedRecordsets.h"

// Every setting is handed to PickList through designated initialisers, so the constructor body has
// nothing left to do.
frmOutpatientSearchBilling::frmOutpatientSearchBilling(QWidget *caller)
    : PickList(caller, {.name = QStringLiteral("frmOutpatientSearchBilling"),
                        .caption = QStringLiteral("Outpatient Search Wizard"),
                        .open = sharedRows(openOutpatients, rsOutpatients),
                        .gridName = QStringLiteral("dgrdOutpatientsInfoTable"),
                        .gridCaption = QStringLiteral("Outpatients Information Table"),
                        .criteria = patientCriteria(),
                        .criterionPrompt = pickListPrompt,
                        .heading = QStringLiteral("Outpatients Search Wizard")})
{
}
