/*
 * Builds the booking's doctor pick-list from the shared non-referring doctors, using the common
 * doctor-list setup with its caption as heading and no heading band.
 */
#include "frmDoctorSearchChanneling.h"

#include "data/SharedRecordsets.h"
#include "reference/DoctorLists.h"

namespace {
PickList::Setup setup()
{
    PickList::Setup s = doctorListSetup(QStringLiteral("frmDoctorSearchChanneling"),
                                        sharedRows(openNonReferringDoctors, rsNonReferringDoctors));
    s.heading = s.caption;
    s.headingBand = false;
    return s;
}
} // namespace

frmDoctorSearchChanneling::frmDoctorSearchChanneling(QWidget *caller) : PickList(caller, setup()) {}
