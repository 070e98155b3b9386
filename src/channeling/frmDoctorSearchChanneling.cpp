#include "frmDoctorSearchChanneling.h"

#include "data/SharedRecordsets.h"
#include "frmChannelingAppointments.h"
#include "reference/DoctorLists.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

frmDoctorSearchChanneling::frmDoctorSearchChanneling(QWidget *caller)
    : PickList(caller, doctorListSetup(QStringLiteral("frmDoctorSearchChanneling"),
                                       sharedRows(openNonReferringDoctors, rsNonReferringDoctors)))
{
    wordDoctorSearchLabels(this);
    auto *header = new QLabel(QStringLiteral("Doctor Search Wizard"), this);
    QFont f = header->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    header->setFont(f);
    if (auto *main = qobject_cast<QVBoxLayout *>(layout()))
        main->insertWidget(0, header);
    setFixedSize(sizeHint());
    centreOnScreen(this);
}

void frmDoctorSearchChanneling::applyRow(const Recordset &rs, QWidget *caller)
{
    if (auto *appointments = qobject_cast<frmChannelingAppointments *>(caller))
        appointments->applyDoctor(rs.text("DoctorID"), rs.text("Specialization"),
                                  rs.text("ChannelingCharges"), rs.text("AppointmentDuration"));
}
