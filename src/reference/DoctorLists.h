#pragma once

#include "common/PickList.h"

// What every doctor pick-list shares (the doctors window's and the two channeling ones): its grid,
// the eight criteria in list order, and the search labels "Criteria :" and "Search For :".
PickList::Setup doctorListSetup(const QString &name, std::function<RecordsetPtr()> open);
