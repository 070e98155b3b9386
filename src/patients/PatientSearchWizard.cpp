/*
 * Builds patient pick-lists and fills the shared parts of their setup.
 */
#include "PatientSearchWizard.h"

#include "common/Texts.h"

PatientSearchWizard::PatientSearchWizard(QWidget *caller, Setup setup)
    : PickList(caller, std::move(setup))
{
}

PickList::Setup patientWindowListSetup(PickList::Setup setup, SearchLabels labels)
{
    // An empty heading falls back to the caption. The footer and labels are always overwritten.
    if (setup.heading.isEmpty())
        setup.heading = setup.caption;
    setup.footer = pickListFooter;
    const bool spaced = labels == SearchLabels::Spaced;
    setup.criteriaLabel = spaced ? QStringLiteral("Criteria :") : QStringLiteral("Criteria");
    setup.searchLabel = spaced ? searchForLabel : QStringLiteral("Search For");
    return setup;
}
