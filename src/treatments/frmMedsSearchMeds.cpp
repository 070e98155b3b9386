/*
 * Sets up the medicine list for outpatients' medicine maintenance; only its caption differs from
 * the shared setup.
 */
#include "frmMedsSearchMeds.h"

#include "TreatmentEditLists.h"

namespace {
PickList::Setup setup()
{
    PickList::Setup s =
        treatmentListSetup(TreatmentListRows::Medicines, QStringLiteral("frmMedsSearchMeds"));
    s.caption = QStringLiteral("Search Medicines Wizard");
    return s;
}
} // namespace

frmMedsSearchMeds::frmMedsSearchMeds(QWidget *caller) : PickList(caller, setup()) {}
