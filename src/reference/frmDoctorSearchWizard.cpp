#include "frmDoctorSearchWizard.h"

#include "data/SharedRecordsets.h"
#include "frmDoctorsMaintenance.h"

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
