/*
 * Builds the setup of each pick-list a treatment window opens, one per kind of row: inpatients,
 * outpatients, medicines and services. Each kind gets its own shared recordset, caption, grid
 * names and search criteria, while the criteria and search labels and the heading rule are common
 * to all.
 */
#include "TreatmentEditLists.h"

#include "common/PatientCriteria.h"
#include "common/Texts.h"
#include "data/SharedRecordsets.h"

PickList::Setup treatmentListSetup(TreatmentListRows rows, const QString &name)
{
    PickList::Setup s{
        .name = name, .criteriaLabel = QStringLiteral("Criteria :"), .searchLabel = searchForLabel};
    switch (rows) {
    case TreatmentListRows::Inpatients:
    case TreatmentListRows::Outpatients: {
        // Inpatients and outpatients share one branch in which the kind word builds the caption
        // and grid names, so Inpatients gives "Inpatients Search Wizard" and
        // "dgrdInpatientsInfoTable"; both search by the same patient criteria.
        const bool in = rows == TreatmentListRows::Inpatients;
        const QString kind = in ? QStringLiteral("Inpatients") : QStringLiteral("Outpatients");
        s.caption = kind + QStringLiteral(" Search Wizard");
        s.open = in ? sharedRows(openInpatients, rsInpatients)
                    : sharedRows(openOutpatients, rsOutpatients);
        s.gridName = QStringLiteral("dgrd") + kind + QStringLiteral("InfoTable");
        s.gridCaption = kind + QStringLiteral(" Information Table");
        s.criteria = patientCriteria();
        break;
    }
    case TreatmentListRows::Medicines:
        s.caption = QStringLiteral("Medicines Search Wizard");
        s.open = sharedRows(openMedicines, rsMedicines);
        s.gridName = QStringLiteral("dgrdMedicinesInfoTable");
        s.gridCaption = QStringLiteral("Medicines Information Table");
        s.criteria = {{QStringLiteral("Medicine ID"), QStringLiteral("MedicineID")},
                      {QStringLiteral("Medicine Name"), QStringLiteral("MedicineName")},
                      {QStringLiteral("Dosage Form"), QStringLiteral("DosageForm")}};
        break;
    case TreatmentListRows::Services:
        s.caption = QStringLiteral("Services Search Wizard");
        s.open = sharedRows(openServices, rsServices);
        s.gridName = QStringLiteral("dgrdServicesInformation");
        s.gridCaption = QStringLiteral("Services Information Table");
        s.criteria = {{QStringLiteral("Service ID"), QStringLiteral("ServiceID")},
                      {QStringLiteral("Service Name"), QStringLiteral("ServiceName")}};
        break;
    }
    // Copied after the switch, so the heading repeats whichever caption the branch set.
    s.heading = s.caption;
    return s;
}
