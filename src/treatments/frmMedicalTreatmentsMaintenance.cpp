/*
 * Builds the maintenance window for inpatients' medicine treatments by filling a
 * TreatmentEditWindow setup: the Medical_Treatments table, the shared medical-treatments rows,
 * captions, grid name and the tips of the patient and medicine buttons. The window then hands its
 * two guarded pick-list pointers to openListsWith.
 */
#include "frmMedicalTreatmentsMaintenance.h"

#include "data/SharedRecordsets.h"
#include "frmInpatientsWizardMedicals.h"
#include "frmMedicinesSearchMeds.h"

frmMedicalTreatmentsMaintenance::frmMedicalTreatmentsMaintenance(QWidget *parent)
    : TreatmentEditWindow(parent,
                          {.table = "Medical_Treatments",
                           .open = sharedRows(openMedicalTreatments, rsMedicalTreatments),
                           .name = QStringLiteral("frmMedicalTreatmentsMaintenance"),
                           .caption = QStringLiteral("Medical Treatments Maintenance Module"),
                           .subject = TreatmentEditSetup::Medicine,
                           .gridName = QStringLiteral("dgrdMedTreatmentInfo"),
                           .lastNameCriterion = QStringLiteral("Patient Last Name"),
                           .patientTip = QStringLiteral("Click Here to select a Patient"),
                           .subjectTip = QStringLiteral("Click Here to select a Medicine"),
                           .inpatient = true})
{
    // The pointers' types decide which patient and medicine lists are used.
    openListsWith(m_patientList, m_subjectList);
}
