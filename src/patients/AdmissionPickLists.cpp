/*
 * Defines the search dialogs the admission windows use to pick an inpatient, a doctor, a
 * department, a ward or a room. Each constructor fills a PickList::Setup with a window name, a
 * caption, a row source, a grid name and caption, and criteria that pair a shown label with a
 * column. It then passes the Setup through patientWindowListSetup. Rows come from shared
 * recordsets through sharedRows. Wards and rooms use sharedRowsWithin with a function that
 * supplies the department or ward to limit them by. doctorInto builds the callback that copies a
 * picked doctor into two boxes.
 */
#include "AdmissionPickLists.h"

#include "common/BoxText.h"
#include "common/Texts.h"
#include "data/SharedRecordsets.h"

#include <QLineEdit>

// Both the referring-doctor and the assigned-doctor dialogs use this list, so they offer the same
// criteria. In each pair the label comes first and the column second.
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

// The window name is a parameter, so this Setup can serve under another dialog's name. This is the
// only Setup in the file that sets criteriaLabel and searchLabel itself.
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

// The callback holds the two box pointers by value, so both boxes must outlive it. It writes
// DoctorID into id and "Dr." plus the surname into name with no space between, so a surname Lee
// gives "Dr.Lee".
PickList::Chosen doctorInto(QLineEdit *id, QLineEdit *name)
{
    return {.take = [id, name](const RecordsetPtr &rows) {
        setBoxText(id, rows->text(u"DoctorID"));
        setBoxText(name, QStringLiteral("Dr.") + rows->text(u"Surname"));
    }};
}

// This dialog lists referring doctors only. The assigned-doctor dialog below uses the
// non-referring set.
frmReferringDoctorWizard::frmReferringDoctorWizard(QWidget *caller)
    : PickList(caller,
               patientWindowListSetup({.name = QStringLiteral("frmReferringDoctorWizard"),
                                       .caption = QStringLiteral("Referring Doctor Search Wizard"),
                                       .open = sharedRows(openReferringDoctors, rsReferringDoctors),
                                       .gridName = QStringLiteral("dgrdReferringDoctorsInfoTable"),
                                       .gridCaption = QStringLiteral("Doctors Information Table"),
                                       .criteria = doctorCriteria()}))
{
}

// It passes SearchLabels::Plain, as the ward dialog does. The other dialogs take
// patientWindowListSetup's default labels.
frmAssignedDocSelectionWizard::frmAssignedDocSelectionWizard(QWidget *caller)
    : PickList(caller, patientWindowListSetup(
                           {.name = QStringLiteral("frmAssignedDocSelectionWizard"),
                            .caption = QStringLiteral("Doctor Search Wizard"),
                            .open = sharedRows(openNonReferringDoctors, rsNonReferringDoctors),
                            .gridName = QStringLiteral("dgrdDoctorsInfoTable"),
                            .gridCaption = QStringLiteral("Doctors Information Table"),
                            .criteria = doctorCriteria()},
                           SearchLabels::Plain))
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
                                         {"Department Name", "DepartmentName"}}}))
{
}

// The department comes in as a function rather than a fixed text and is handed to sharedRowsWithin
// together with the department-limited ward rows. This is the only dialog here that sets
// criterionPrompt.
frmWardsSearchWizardAdmit::frmWardsSearchWizardAdmit(QWidget *caller,
                                                     std::function<QString()> department)
    : PickList(caller,
               patientWindowListSetup(
                   {.name = QStringLiteral("frmWardsSearchWizardAdmit"),
                    .caption = QStringLiteral("Wards Search Wizard"),
                    .open = sharedRowsWithin(std::move(department), openWardsOfAdmissionDepartment,
                                             rsWardsOfAdmissionDepartment),
                    .gridName = QStringLiteral("dgrdWardsInfoTable"),
                    .gridCaption = QStringLiteral("Wards Information Table"),
                    .criteria = {{"Ward ID", "WardID"}, {"Ward Number", "WardNo"}},
                    .criterionPrompt = pickListPrompt},
                   SearchLabels::Plain))
{
}

// This follows the ward dialog's pattern, with the ward function limiting the rooms, but keeps the
// default search labels.
frmRoomsSearchWizard::frmRoomsSearchWizard(QWidget *caller, std::function<QString()> ward)
    : PickList(caller,
               patientWindowListSetup(
                   {.name = QStringLiteral("frmRoomsSearchWizard"),
                    .caption = QStringLiteral("Rooms Search Wizard"),
                    .open = sharedRowsWithin(std::move(ward), openRoomsOfWard, rsRoomsOfWard),
                    .gridName = QStringLiteral("dgrdRoomsInfoTable"),
                    .gridCaption = QStringLiteral("Rooms Information Table"),
                    .criteria = {{"Room ID", "RoomID"}, {"Room Number", "RoomNo"}}}))
{
}
