#include "frmDoctorSearchWizard.h"

#include "data/SharedRecordsets.h"
#include "frmDoctorsMaintenance.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

frmDoctorSearchWizard::frmDoctorSearchWizard(QWidget *caller)
    : PickList(caller, {.name = QStringLiteral("frmDoctorSearchWizard"),
                        .caption = QStringLiteral("Doctor Search Wizard"),
                        .open = sharedRows(openDoctors, rsDoctors),
                        .gridName = QStringLiteral("dgrdDoctorsInfoTable"),
                        .gridCaption = QStringLiteral("Doctor's Information Table"),
                        .criteria = {{"Doctor ID", "DoctorID"},
                                     {"Doctor First Name", "FirstName"},
                                     {"Doctor Surname", "Surname"},
                                     {"Gender", "Gender"},
                                     {"NIC Number", "NICNumber"},
                                     {"License Number", "LicenceNo"},
                                     {"Specialization", "Specialization"},
                                     {"Doctor Category", "DoctorCategory"}},
                        .closeBox = false,
                        .centred = false})
{
    // This list words its search labels its own way.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->buddy() == cboSearchType)
            label->setText(QStringLiteral("Criteria :"));
        else if (label->buddy() == txtSearch)
            label->setText(QStringLiteral("Search For :"));
    }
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
