#include "frmDoctorSearchWizard.h"

#include "DoctorLists.h"
#include "data/SharedRecordsets.h"

#include <QGuiApplication>
#include <QScreen>

frmDoctorSearchWizard::frmDoctorSearchWizard(QWidget *caller)
    : PickList(caller, [] {
          PickList::Setup setup = doctorListSetup(QStringLiteral("frmDoctorSearchWizard"),
                                                  sharedRows(openDoctors, rsDoctors));
          setup.closeBox = false;
          setup.centred = false;
          return setup;
      }())
{
    // Not centred: it opens at a fixed place near the top left of the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft() + QPoint(40, 60));
}
