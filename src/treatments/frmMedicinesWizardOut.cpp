/*
 * Builds the list-only medicine pick list for outpatients' medical treatments.
 */
#include "frmMedicinesWizardOut.h"

#include "AddTreatmentPickLists.h"

frmMedicinesWizardOut::frmMedicinesWizardOut(QWidget *caller)
    : PickList(caller,
               medicineListSetup(QStringLiteral("frmMedicinesWizardOut"), CriterionList::ListOnly))
{
}
