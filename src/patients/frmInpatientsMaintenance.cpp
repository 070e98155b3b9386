#include "frmInpatientsMaintenance.h"

#include "AdmissionSteps.h"
#include "common/CloseInterface.h"
#include "common/PickList.h"
#include "common/Texts.h"
#include "data/SharedRecordsets.h"
#include "frmCompanySearchWizard.h"
#include "frmInpatientSearchWizard.h"

#include <QLineEdit>
#include <QPushButton>

frmInpatientsMaintenance::frmInpatientsMaintenance(QWidget *parent)
    : PatientForm(parent,
                  {.table = "Inpatients_Maintenance",
                   .open = sharedRows(openInpatients, rsInpatients),
                   .caption = QStringLiteral("Inpatients Maintenance Module"),
                   .boxAreaTitle = QStringLiteral("Personal Details"),
                   .unbound = {QStringLiteral("ModDate")},
                   .texts = {.saveDone = QStringLiteral("The Record Was Saved Successfully! You "
                                                        "Will Now Be Taken To Step 2!"),
                             .saveDoneTitle = successfulSaveTitle}},
                  {.kind = PatientKind::Inpatient,
                   .searchButtonName = QStringLiteral("cmdLaunchInpatientSearch"),
                   .searchButtonCaption = QStringLiteral("Launch Inpatient Search Wizard"),
                   .nicLabel = QStringLiteral("* NIC Number"),
                   .phoneHomeLabel = QStringLiteral(" Phone No. (Home)"),
                   .phoneMobLabel = QStringLiteral("* Phone No. (Mob)"),
                   .companyIdLabel = QStringLiteral("Company ID")})
{
    const StepButtons steps = makeStepButtons(this);
    cmdStep1 = steps.cmdStep1;
    cmdStep2 = steps.cmdStep2;
    cmdStep3 = steps.cmdStep3;
    connect(cmdStep2, &QPushButton::clicked, this, [this] {
        if (stepToGuardian(txtPatientID->text()))
            ::closeInterface(this);
    });
    connect(cmdCompanySearchWizard, &QPushButton::clicked, this,
            [this] { showPickList(m_companies, this); });

    finishSetup();
    placeTopButtons({cmdStep1, cmdStep2, cmdStep3, cmdLaunchSearch});
    setStepKeyOrder(this, {cmdStep1, cmdStep2, cmdStep3, cmdLaunchSearch},
                    {cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdAddNew, cmdSave, cmdUpdate,
                     cmdDelete, cmdClose});
    clearAllFields();
}

void frmInpatientsMaintenance::enableAllButtons()
{
    PatientForm::enableAllButtons();
    cmdStep2->setEnabled(true);
}

void frmInpatientsMaintenance::disableAllButtons()
{
    PatientForm::disableAllButtons();
    for (QPushButton *b : {cmdStep1, cmdStep2, cmdStep3})
        b->setEnabled(false);
}

void frmInpatientsMaintenance::modeChanged(Mode mode)
{
    PatientForm::modeChanged(mode);
    cmdStep2->setEnabled(mode == Mode::Showing);
}

void frmInpatientsMaintenance::openPatientSearch()
{
    showPickList(m_search, this);
}

void frmInpatientsMaintenance::showStoredPatient(qint64 rowId)
{
    if (mode() == Mode::Adding)
        Form_Load(); // the new patient was let go
    cmdFirst->setEnabled(false);
    cmdPrevious->setEnabled(false);
    for (QPushButton *b :
         {cmdLast, cmdNext, cmdUpdate, cmdDelete, cmdCompanySearchWizard, cmdClose, cmdStep2})
        b->setEnabled(true);
    showRecord(rowId);
    enableAllFields();
}

void frmInpatientsMaintenance::recordStored(Operation op)
{
    if (op != Operation::Save)
        return;
    // Handed on only now that the patient's row is stored.
    if (prepareNewGuardian(txtPatientID->text()))
        ::closeInterface(this);
}
