#pragma once

#include "reference/WeeklyHoursDialog.h"

#include <QPointer>

class frmChannelingAppointments;

// One of the doctor's channeling days, with its hours, for a booking. Only the days the doctor
// offers can be chosen.
class frmSelectADay : public WeeklyHoursDialog
{
    Q_OBJECT
public:
    explicit frmSelectADay(frmChannelingAppointments *caller);

    QPushButton *cmdOK; // the dialog's save button, named for what it does here

protected:
    // "&OK": hands the chosen day and its hours to the appointments window.
    void save() override;

private:
    QPointer<frmChannelingAppointments> m_caller;
    bool m_handedOver = false;
};
