#include "frmDoctorSearchWizard.h"

#include "data/SharedRecordsets.h"
#include "frmDoctorsMaintenance.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

PickList::Setup doctorListSetup(const QString &name, std::function<RecordsetPtr()> open)
{
    return {.name = name,
            .caption = QStringLiteral("Doctor Search Wizard"),
            .open = std::move(open),
            .gridName = QStringLiteral("dgrdDoctorsInfoTable"),
            .gridCaption = QStringLiteral("Doctor's Information Table"),
            .criteria = {{"Doctor ID", "DoctorID"},
                         {"Doctor First Name", "FirstName"},
                         {"Doctor Surname", "Surname"},
                         {"Gender", "Gender"},
                         {"NIC Number", "NICNumber"},
                         {"License Number", "LicenceNo"},
                         {"Specialization", "Specialization"},
                         {"Doctor Category", "DoctorCategory"}}};
}

void wordDoctorSearchLabels(PickList *list)
{
    for (QLabel *label : list->findChildren<QLabel *>()) {
        if (label->buddy() == list->cboSearchType)
            label->setText(QStringLiteral("Criteria :"));
        else if (label->buddy() == list->txtSearch)
            label->setText(QStringLiteral("Search For :"));
    }
}

frmDoctorSearchWizard::frmDoctorSearchWizard(QWidget *caller)
    : PickList(caller, [] {
          PickList::Setup setup = doctorListSetup(QStringLiteral("frmDoctorSearchWizard"),
                                                  sharedRows(openDoctors, rsDoctors));
          setup.closeBox = false;
          setup.centred = false;
          return setup;
      }())
{
    wordDoctorSearchLabels(this);
    // Not centred: it opens at a fixed place near the top left of the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft() + QPoint(40, 60));
}

void frmDoctorSearchWizard::applyRow(const Recordset &, QWidget *caller)
{
    if (auto *doctors = qobject_cast<frmDoctorsMaintenance *>(caller))
        doctors->showPickedDoctor(rows());
}

void frmDoctorSearchWizard::closeButton()
{
    close();
    if (auto *doctors = qobject_cast<frmDoctorsMaintenance *>(caller())) {
        doctors->clearAllFields();
        doctors->Form_Load();
    }
}
