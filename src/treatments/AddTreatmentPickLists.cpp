/*
 * Builds the PickList setups for four lists: inpatients, outpatients, medicines and services. Each
 * public function fixes the wizard caption, the grid's object name and caption, the criterion
 * columns, and a source function made from a table's open function and its shared slot. The common
 * fields come from listSetup. The CriterionList value decides only whether a criterion prompt is
 * set.
 */
#include "AddTreatmentPickLists.h"

#include "common/PatientCriteria.h"
#include "common/Texts.h"
#include "data/SharedRecordsets.h"

namespace {
// The heading repeats the caption. The prompt is pickListPrompt for an editable criterion list and
// an empty string for a list-only one. Fields not named here keep their defaults in
// PickList::Setup.
PickList::Setup listSetup(const QString &name, CriterionList criteria, const QString &caption,
                          std::function<RecordsetPtr()> open, const QString &gridName,
                          const QString &gridCaption, QList<RecordCriterion> items)
{
    return {.name = name,
            .caption = caption,
            .open = std::move(open),
            .gridName = gridName,
            .gridCaption = gridCaption,
            .criteria = std::move(items),
            .criterionPrompt = criteria == CriterionList::Editable ? pickListPrompt : QString(),
            .heading = caption,
            .criteriaLabel = QStringLiteral("Criteria :"),
            .searchLabel = searchForLabel};
}

// Both patient lists search by patientCriteria(), the same columns the search engine uses for
// patient tables.
PickList::Setup patientListSetup(const QString &name, CriterionList criteria,
                                 const QString &caption, std::function<RecordsetPtr()> open,
                                 const QString &gridName, const QString &gridCaption)
{
    return listSetup(name, criteria, caption, std::move(open), gridName, gridCaption,
                     patientCriteria());
}
} // namespace

// The inpatient list uses the same open function and shared slot as the search engine's inpatient
// table.
PickList::Setup inpatientListSetup(const QString &name, CriterionList criteria)
{
    return patientListSetup(name, criteria, QStringLiteral("Inpatients Search Wizard"),
                            sharedRows(openInpatients, rsInpatients),
                            QStringLiteral("dgrdInpatientsInfoTable"),
                            QStringLiteral("Inpatients Information Table"));
}

PickList::Setup outpatientListSetup(const QString &name, CriterionList criteria)
{
    return patientListSetup(name, criteria, QStringLiteral("Outpatients Search Wizard"),
                            sharedRows(openOutpatients, rsOutpatients),
                            QStringLiteral("dgrdOutpatientsInfoTable"),
                            QStringLiteral("Outpatients Information Table"));
}

// Medicines are searched by ID, name or dosage form.
PickList::Setup medicineListSetup(const QString &name, CriterionList criteria)
{
    return listSetup(name, criteria, QStringLiteral("Medicines Search Wizard"),
                     sharedRows(openMedicines, rsMedicines),
                     QStringLiteral("dgrdMedicinesInfoTable"),
                     QStringLiteral("Medicines Information Table"),
                     {{"Medicine ID", "MedicineID"},
                      {"Medicine Name", "MedicineName"},
                      {"Dosage Form", "DosageForm"}});
}

// Services are searched by ID or name.
PickList::Setup serviceListSetup(const QString &name, CriterionList criteria)
{
    return listSetup(name, criteria, QStringLiteral("Services Search Wizard"),
                     sharedRows(openServices, rsServices),
                     QStringLiteral("dgrdServicesInformation"),
                     QStringLiteral("Services Information Table"),
                     {{"Service ID", "ServiceID"}, {"Service Name", "ServiceName"}});
}
