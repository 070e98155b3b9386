/*
 * Builds the inpatient search pick-list on the shared patient search setup. It points that setup
 * at the shared inpatient rows, their grid and the patient criteria.
 */
#include "frmInpatientSearchWizard.h"

#include "data/SharedRecordsets.h"

// The rows come through sharedRows with openInpatients and rsInpatients, the same pair the
// inpatient registration window opens its rows from.
frmInpatientSearchWizard::frmInpatientSearchWizard(QWidget *caller)
    : PatientSearchWizard(
          caller,
          patientWindowListSetup({.name = QStringLiteral("frmInpatientSearchWizard"),
                                  .caption = QStringLiteral("Inpatient Search Wizard"),
                                  .open = sharedRows(openInpatients, rsInpatients),
                                  .gridName = QStringLiteral("dgrdInpatientsInfoTable"),
                                  .gridCaption = QStringLiteral("Inpatients Information Table"),
                                  .criteria = patientCriteria(),
                                  .heading = QStringLiteral("Inpatients Search Wizard")}))
{
}
