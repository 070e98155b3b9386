/*
 * Builds the maintenance window for outpatients' medicine treatments on the same
 * TreatmentEditWindow base as the inpatient one, with the Medical_Treatments_Out table and its
 * shared rows.
 */
#include "frmMedicalTreatmentsOut.h"

#include "data/SharedRecordsets.h"
#include "frmMedsSearchMeds.h"
#include "frmOutpatientsSearchMeds.h"

// inpatient is left unset here, so the setup's default for that field applies.
frmMedicalTreatmentsOut::frmMedicalTreatmentsOut(QWidget *parent)
    : TreatmentEditWindow(parent,
                          {.table = "Medical_Treatments_Out",
                           .open = sharedRows(openMedicalTreatmentsOut, rsMedicalTreatmentsOut),
                           .name = QStringLiteral("frmMedicalTreatmentsOut"),
                           .caption = QStringLiteral("Medical Treatments Maintenance"),
                           .subject = TreatmentEditSetup::Medicine,
                           .gridName = QStringLiteral("dgrdMedTreatmentInfo"),
                           .lastNameCriterion = QStringLiteral("Patient Last Name"),
                           .patientTip = QStringLiteral("Click Here to select Patient"),
                           .subjectTip = QStringLiteral("Click Here to select Medicine")})
{
    // Hands the outpatient and medicine list pointers to openListsWith.
    openListsWith(m_patientList, m_subjectList);
}
