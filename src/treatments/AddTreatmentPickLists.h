#pragma once

#include "common/PickList.h"

// The three kinds of list the add-treatment windows open: the patients (inpatients or
// outpatients), the medicines and the services. Each list is named for the window and button that
// open it; an editable criterion list shows its prompt until an item is chosen.
enum class CriterionList { ListOnly, Editable };

PickList::Setup inpatientListSetup(const QString &name, CriterionList criteria);
PickList::Setup outpatientListSetup(const QString &name, CriterionList criteria);
PickList::Setup medicineListSetup(const QString &name, CriterionList criteria);
PickList::Setup serviceListSetup(const QString &name, CriterionList criteria);
