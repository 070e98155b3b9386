#include "PatientSearchWizard.h"

#include "PatientForm.h"
#include "common/Texts.h"
#include "common/WindowBehaviour.h"

#include <QComboBox>
#include <QLineEdit>

PatientSearchWizard::PatientSearchWizard(QWidget *caller, Setup setup)
    : PickList(caller, std::move(setup))
{
}

void PatientSearchWizard::applyRow(const Recordset &rs, QWidget *caller)
{
    if (auto *form = qobject_cast<PatientForm *>(caller))
        showPickedRecord(*form, rs.rowId(), cboSearchType->currentData().toString(),
                         txtSearch->text());
}

void PatientSearchWizard::closeButton()
{
    close();
    if (auto *form = qobject_cast<PatientForm *>(caller())) {
        form->clearAllFields();
        form->opening();
    }
}

PickList::Setup patientWindowListSetup(PickList::Setup setup, SearchLabels labels)
{
    if (setup.heading.isEmpty())
        setup.heading = setup.caption;
    setup.footer = pickListFooter;
    const bool spaced = labels == SearchLabels::Spaced;
    setup.criteriaLabel = spaced ? QStringLiteral("Criteria :") : QStringLiteral("Criteria");
    setup.searchLabel = spaced ? searchForLabel : QStringLiteral("Search For");
    return setup;
}
