/*
 * Sets up the pick list for the inpatient overall bill. Its rows come from sharedRows over
 * openInpatients and rsInpatients, they are filtered by the common patient criteria, and they are
 * shown in the inpatients information grid.
 */
#include "frmInpatientSearchBilling.h"

#include "data/SharedRecordsets.h"

frmInpatientSearchBilling::frmInpatientSearchBilling(QWidget *caller)
    : PickList(caller, {.name = QStringLiteral("frmInpatientSearchBilling"),
                        .caption = QStringLiteral("Inpatient Search Wizard"),
                        .open = sharedRows(openInpatients, rsInpatients),
                        .gridName = QStringLiteral("dgrdInpatientsInfoTable"),
                        .gridCaption = QStringLiteral("Inpatients Information Table"),
                        .criteria = patientCriteria(),
                        .heading = QStringLiteral("Inpatient Search Wizard")})
{
}
