/*
 * Lists every doctor from the shared doctors recordset for the schedule window, and refuses the
 * Apply of a Referring doctor.
 */
#include "frmDoctorSearchWizardSchedule.h"

#include "common/Messages.h"
#include "data/SharedRecordsets.h"
#include "reference/DoctorLists.h"

frmDoctorSearchWizardSchedule::frmDoctorSearchWizardSchedule(QWidget *caller)
    : PickList(caller, doctorListSetup(QStringLiteral("frmDoctorSearchWizardSchedule"),
                                       sharedRows(openDoctors, rsDoctors)))
{
}

bool frmDoctorSearchWizardSchedule::applyAllowed(const Recordset &rs)
{
    // Any category but "Referring", an empty one too, lets Apply go ahead; a Referring doctor gets
    // a warning and false.
    if (rs.text("DoctorCategory") != QLatin1String("Referring"))
        return true;
    showMessage(QStringLiteral("This Doctor Is A Referring Doctor! You Cannot Set Up A Channeling "
                               "Schedule For A Referring Doctor!"),
                QStringLiteral("Invalid Doctor Category!"), QMessageBox::Warning);
    return false;
}
