/*
 * Constructs the outpatient window's three pick-lists. The outpatient and doctor lists come from
 * patientWindowListSetup with its default spaced labels, over rows opened through sharedRows. The
 * company list reuses frmCompanySearchWizard.
 */
#include "OutpatientPickLists.h"

#include "AdmissionPickLists.h"
#include "data/SharedRecordsets.h"

// Only this list sets a criterion prompt, and its criteria are the patient ones.
frmOutpatientsSearchWizard::frmOutpatientsSearchWizard(QWidget *caller)
    : PatientSearchWizard(
          caller,
          patientWindowListSetup({.name = QStringLiteral("frmOutpatientsSearchWizard"),
                                  .caption = QStringLiteral("Outpatients Search Wizard"),
                                  .open = sharedRows(openOutpatients, rsOutpatients),
                                  .gridName = QStringLiteral("dgrdOutpatientsInfoTable"),
                                  .gridCaption = QStringLiteral("Outpatients Information Table"),
                                  .criteria = patientCriteria(),
                                  .criterionPrompt = pickListPrompt}))
{
}

// Spaced labels, matching the other two lists.
frmCompaniesSearchWizard::frmCompaniesSearchWizard(QWidget *caller)
    : frmCompanySearchWizard(caller, QStringLiteral("frmCompaniesSearchWizard"),
                             SearchLabels::Spaced)
{
}

// The doctor criteria are those of the Step 3 doctor list, and the rows come from the
// non-referring doctors.
frmAssignedDocWizard::frmAssignedDocWizard(QWidget *caller)
    : PickList(caller, patientWindowListSetup(
                           {.name = QStringLiteral("frmAssignedDocWizard"),
                            .caption = QStringLiteral("Doctor Search Wizard"),
                            .open = sharedRows(openNonReferringDoctors, rsNonReferringDoctors),
                            .gridName = QStringLiteral("dgrdDoctorsInfoTable"),
                            .gridCaption = QStringLiteral("Doctors Information Table"),
                            .criteria = doctorCriteria()}))
{
}
