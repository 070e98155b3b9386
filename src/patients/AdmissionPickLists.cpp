#include "AdmissionPickLists.h"

#include "common/BoxText.h"
#include "common/Messages.h"
#include "common/Texts.h"
#include "data/Connection.h"
#include "data/PatientRecords.h"
#include "data/SharedRecordsets.h"
#include "frmAdmitPatient.h"

#include <QLineEdit>

namespace {
// A list whose rows depend on a box of the Step 3 window reads it each time it (re)loads.
template <class Open>
std::function<RecordsetPtr()> rowsOfCallersBox(QWidget *caller, const char *box, Open open,
                                               RecordsetPtr &shared)
{
    return [caller = QPointer<QWidget>(caller), box, open, &shared] {
        QWidget *w = caller ? caller->findChild<QWidget *>(QLatin1String(box)) : nullptr;
        open(w ? boxText(w) : QString());
        return shared;
    };
}
} // namespace

QList<RecordCriterion> doctorCriteria()
{
    return {{QStringLiteral("Doctor ID"), QStringLiteral("DoctorID")},
            {QStringLiteral("Doctor First Name"), QStringLiteral("FirstName")},
            {QStringLiteral("Doctor Surname"), QStringLiteral("Surname")},
            {QStringLiteral("Gender"), QStringLiteral("Gender")},
            {QStringLiteral("NIC Number"), QStringLiteral("NICNumber")},
            {QStringLiteral("License Number"), QStringLiteral("LicenceNo")},
            {QStringLiteral("Specialization"), QStringLiteral("Specialization")}};
}

PickList::Setup inpatientSearchSetup(const QString &name)
{
    return {.name = name,
            .caption = QStringLiteral("Inpatient Search Wizard"),
            .open = sharedRows(openInpatients, rsInpatients),
            .gridName = QStringLiteral("dgrdInpatientsInfoTable"),
            .gridCaption = QStringLiteral("Inpatients Information Table"),
            .criteria = {{"Patient ID", "PatientID"},
                         {"First Name", "FirstName"},
                         {"Surname", "Surname"},
                         {"Account Type", "AccountType"},
                         {"Company ID", "CompanyID"},
                         {"Company Name", "CompanyName"}},
            .criteriaLabel = QStringLiteral("Criteria :"),
            .searchLabel = searchForLabel};
}

frmInpatientSearchWizardAdmit::frmInpatientSearchWizardAdmit(QWidget *caller)
    : PickList(caller, patientWindowListSetup(
                           inpatientSearchSetup(QStringLiteral("frmInpatientSearchWizardAdmit"))))
{
}

void frmInpatientSearchWizardAdmit::applyRow(const Recordset &rs, QWidget *caller)
{
    auto *admit = qobject_cast<frmAdmitPatient *>(caller);
    qint64 row = -1;
    if (admit &&
        runGuarded([&] { row = openAdmissionRowOf(*currentConnection(), rs.text(u"PatientID")); }))
        admit->showPatientsAdmission(row);
}

void frmInpatientSearchWizardAdmit::closeButton()
{
    close();
    if (auto *admit = qobject_cast<frmAdmitPatient *>(caller())) {
        admit->clearAllFields();
        admit->opening();
    }
}

DoctorPickList::DoctorPickList(QWidget *caller, Setup setup, QString idBox, QString nameBox)
    : PickList(caller, std::move(setup)), m_idBox(std::move(idBox)), m_nameBox(std::move(nameBox))
{
}

void DoctorPickList::applyRow(const Recordset &rs, QWidget *caller)
{
    if (QWidget *box = caller->findChild<QWidget *>(m_idBox))
        setBoxText(box, rs.text(u"DoctorID"));
    if (QWidget *box = caller->findChild<QWidget *>(m_nameBox))
        setBoxText(box, QStringLiteral("Dr.") + rs.text(u"Surname"));
}

frmReferringDoctorWizard::frmReferringDoctorWizard(QWidget *caller)
    : DoctorPickList(
          caller,
          patientWindowListSetup({.name = QStringLiteral("frmReferringDoctorWizard"),
                                  .caption = QStringLiteral("Referring Doctor Search Wizard"),
                                  .open = sharedRows(openReferringDoctors, rsReferringDoctors),
                                  .gridName = QStringLiteral("dgrdReferringDoctorsInfoTable"),
                                  .gridCaption = QStringLiteral("Doctors Information Table"),
                                  .criteria = doctorCriteria()}),
          QStringLiteral("txtReferredDoctorID"), QStringLiteral("txtReferredDoctorName"))
{
}

frmAssignedDocSelectionWizard::frmAssignedDocSelectionWizard(QWidget *caller)
    : DoctorPickList(caller,
                     patientWindowListSetup(
                         {.name = QStringLiteral("frmAssignedDocSelectionWizard"),
                          .caption = QStringLiteral("Doctor Search Wizard"),
                          .open = sharedRows(openNonReferringDoctors, rsNonReferringDoctors),
                          .gridName = QStringLiteral("dgrdDoctorsInfoTable"),
                          .gridCaption = QStringLiteral("Doctors Information Table"),
                          .criteria = doctorCriteria()},
                         SearchLabels::Plain),
                     QStringLiteral("txtAssignedDoctorID"), QStringLiteral("txtAssignedDoctorName"))
{
}

frmDepartmentsSearchWizardAdmit::frmDepartmentsSearchWizardAdmit(QWidget *caller)
    : PickList(caller, patientWindowListSetup(
                           {.name = QStringLiteral("frmDepartmentsSearchWizardAdmit"),
                            .caption = QStringLiteral("Departments Search Wizard"),
                            .open = sharedRows(openDepartments, rsDepartments),
                            .gridName = QStringLiteral("dgrdDepartmentsInfoTable"),
                            .gridCaption = QStringLiteral("Departments Information Table"),
                            .criteria = {{"Department ID", "DepartmentID"},
                                         {"Department Name", "DepartmentName"}},
                            .copies = {{"DepartmentID", "txtDepartmentID"},
                                       {"DepartmentName", "txtDepartmentName"}}}))
{
}

frmWardsSearchWizardAdmit::frmWardsSearchWizardAdmit(QWidget *caller)
    : PickList(caller, patientWindowListSetup(
                           {.name = QStringLiteral("frmWardsSearchWizardAdmit"),
                            .caption = QStringLiteral("Wards Search Wizard"),
                            .open = rowsOfCallersBox(caller, "txtDepartmentID",
                                                     openWardsOfAdmissionDepartment,
                                                     rsWardsOfAdmissionDepartment),
                            .gridName = QStringLiteral("dgrdWardsInfoTable"),
                            .gridCaption = QStringLiteral("Wards Information Table"),
                            .criteria = {{"Ward ID", "WardID"}, {"Ward Number", "WardNo"}},
                            .criterionPrompt = pickListPrompt,
                            .copies = {{"WardID", "txtWardID"}, {"WardNo", "txtWardNo"}}},
                           SearchLabels::Plain))
{
}

frmRoomsSearchWizard::frmRoomsSearchWizard(QWidget *caller)
    : PickList(caller,
               patientWindowListSetup(
                   {.name = QStringLiteral("frmRoomsSearchWizard"),
                    .caption = QStringLiteral("Rooms Search Wizard"),
                    .open = rowsOfCallersBox(caller, "txtWardID", openRoomsOfWard, rsRoomsOfWard),
                    .gridName = QStringLiteral("dgrdRoomsInfoTable"),
                    .gridCaption = QStringLiteral("Rooms Information Table"),
                    .criteria = {{"Room ID", "RoomID"}, {"Room Number", "RoomNo"}},
                    .copies = {{"RoomID", "txtRoomID"}}}))
{
}

bool frmRoomsSearchWizard::applyAllowed(const Recordset &rs)
{
    // The flag is read afresh: the list may have been open while the room was taken.
    auto *admit = qobject_cast<frmAdmitPatient *>(caller());
    const QString admission = admit ? admit->storedAdmissionID() : QString();
    bool booked = true;
    if (!runGuarded(
            [&] { booked = roomTakenFor(*currentConnection(), rs.text(u"RoomID"), admission); }))
        return false;
    if (booked)
        showMessage(
            QStringLiteral("Sorry! This Room Has Already Been Booked! Please Choose Another Room!"),
            QStringLiteral("Room Already Booked!"), QMessageBox::Warning);
    return !booked;
}
