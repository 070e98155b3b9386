/*
 * Builds the maintenance window for inpatients' service treatments by filling a
 * TreatmentEditWindow setup with the Service_Treatments table, its shared rows, captions, grid
 * name and last-name criterion.
 */
#include "frmServiceTreatmentsMaintenance.h"

#include "data/SharedRecordsets.h"
#include "frmInpatientsWizardService.h"
#include "frmServicesSearchWizard.h"

// No subjectTip is given, so the subject button keeps the setup's default tip.
frmServiceTreatmentsMaintenance::frmServiceTreatmentsMaintenance(QWidget *parent)
    : TreatmentEditWindow(parent,
                          {.table = "Service_Treatments",
                           .open = sharedRows(openServiceTreatments, rsServiceTreatments),
                           .name = QStringLiteral("frmServiceTreatmentsMaintenance"),
                           .caption = QStringLiteral("Service Treatments Maintenance Module"),
                           .subject = TreatmentEditSetup::Service,
                           .gridName = QStringLiteral("dgrdServiceTreatments"),
                           .lastNameCriterion = QStringLiteral("Patient Surname"),
                           .patientTip = QStringLiteral("Click Here to select Customer"),
                           .inpatient = true})
{
    // Hands the patient and service list pointers to openListsWith.
    openListsWith(m_patientList, m_subjectList);
}
