/*
 * Sets up the outpatient registration window on the shared patient form and adds an
 * assigned-doctor box. That box is locked and compulsory, and only a doctor pick-list fills it.
 * Three pick-lists hang off the window, for patient search, companies and doctors, each kept in a
 * QPointer and shown by showPickList. The texts set only a save title, and the class overrides no
 * recordStored.
 */
#include "frmOutpatientsMaintenance.h"

#include "OutpatientPickLists.h"
#include "common/PickList.h"
#include "common/Texts.h"
#include "data/SharedRecordsets.h"

#include <QLineEdit>
#include <QPushButton>

frmOutpatientsMaintenance::frmOutpatientsMaintenance(QWidget *parent)
    : PatientForm(parent,
                  {.table = "Outpatients_Maintenance",
                   .open = sharedRows(openOutpatients, rsOutpatients),
                   .caption = QStringLiteral("Outpatients Maintenance Module"),
                   .boxAreaTitle = QStringLiteral("Personal Details"),
                   .unbound = {QStringLiteral("ModDate")},
                   .firstLastReadAfresh = true,
                   .texts = {.saveDoneTitle = successfulSaveTitle}},
                  {.kind = PatientKind::Outpatient,
                   .searchButtonName = QStringLiteral("cmdLaunchOutpatientSearch"),
                   .searchButtonCaption = QStringLiteral("Launch Outpatient Search Wizard"),
                   .nicLabel = QStringLiteral("NIC Number"),
                   .phoneHomeLabel = QStringLiteral("Phone No. (Home)"),
                   .phoneMobLabel = QStringLiteral("Phone No. (Mob)"),
                   .companyIdLabel = QStringLiteral("Corporate ID")})
{
    // The doctor button is created first because the ID box below takes it as its extra.
    cmdDoctorSearchWizard = form()->addWizardButton(
        QStringLiteral("cmdDoctorSearchWizard"), QStringLiteral("Click Here to select a Doctor"));
    txtAssignedDoctorID = form()->addLineBox(
        QStringLiteral("txtAssignedDoctorID"), QStringLiteral("Assigned Doctor ID"),
        {.flags = Box::Locked | Box::Compulsory, .extra = cmdDoctorSearchWizard});
    // Binding the box to the doctor pick kind lets the form check the ID against the doctor list.
    form()->addPick(txtAssignedDoctorID, PickKind::Doctor);
    connect(cmdCompanySearchWizard, &QPushButton::clicked, this,
            [this] { showPickList(m_companies, this, companyChosen()); });
    // A chosen doctor's DoctorID column fills the assigned doctor box, and no other box is filled
    // from that row.
    connect(cmdDoctorSearchWizard, &QPushButton::clicked, this, [this] {
        showPickList(m_doctors, this,
                     {.fills = {{QStringLiteral("DoctorID"), txtAssignedDoctorID}}});
    });
    // Only the search button sits in the top row, because this window builds no step bar.
    addTopRow({cmdLaunchSearch});
    finishSetup();
    clearAllFields();
}

void frmOutpatientsMaintenance::openPatientSearch()
{
    showPickList(m_search, this, loadsChosenRow());
}
