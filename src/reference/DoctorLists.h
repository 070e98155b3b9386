#pragma once

#include "common/PickList.h"

// What every doctor pick-list shares (the doctors window's and the two channeling ones): its grid
// and the eight criteria, in list order.
PickList::Setup doctorListSetup(const QString &name, std::function<RecordsetPtr()> open);
// The doctor lists word their search labels "Criteria :" and "Search For :".
void wordDoctorSearchLabels(PickList *list);
