/*
 * Builds the maintenance window for outpatients' service treatments, in Service_Treatments_Out, on
 * the same base as the inpatient one.
 */
#include "frmServiceTreatmentsOut.h"

#include "data/SharedRecordsets.h"
#include "frmOPTSearchTreatments.h"
#include "frmSearchServicesWizard.h"

// Neither subjectTip nor inpatient is set, so both keep the setup's defaults.
frmServiceTreatmentsOut::frmServiceTreatmentsOut(QWidget *parent)
    : TreatmentEditWindow(parent,
                          {.table = "Service_Treatments_Out",
                           .open = sharedRows(openServiceTreatmentsOut, rsServiceTreatmentsOut),
                           .name = QStringLiteral("frmServiceTreatmentsOut"),
                           .caption = QStringLiteral("Service Treatments Maintenance"),
                           .subject = TreatmentEditSetup::Service,
                           .gridName = QStringLiteral("dgrdServiceTreatments"),
                           .lastNameCriterion = QStringLiteral("Patient Surname"),
                           .patientTip = QStringLiteral("Click Here to select Customer")})
{
    // Hands the outpatient and service list pointers to openListsWith.
    openListsWith(m_patientList, m_subjectList);
}
