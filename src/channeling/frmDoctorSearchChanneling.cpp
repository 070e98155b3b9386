#include "frmDoctorSearchChanneling.h"

#include "data/SharedRecordsets.h"
#include "frmChannelingAppointments.h"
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

void frmDoctorSearchChanneling::applyRow(const Recordset &rs, QWidget *caller)
{
    if (auto *appointments = qobject_cast<frmChannelingAppointments *>(caller))
        appointments->applyDoctor(rs.text("DoctorID"), rs.text("Specialization"),
                                  rs.text("ChannelingCharges"), rs.text("AppointmentDuration"));
}
