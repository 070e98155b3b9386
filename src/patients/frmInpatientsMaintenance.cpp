/*
 * Sets up the inpatient registration window on the shared patient form: its table, shared rows,
 * texts, button keys and labels, plus a step bar and the search and company pick-lists. Each
 * pick-list window is held in a QPointer member and shown through showPickList. Once a Save is
 * stored, the patient ID goes to prepareNewGuardian, and the window closes only when that call
 * returns true.
 */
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
                   .firstLastReadAfresh = true,
                   .texts = {.saveDone = QStringLiteral("The Record Was Saved Successfully! You "
                                                        "Will Now Be Taken To Step 2!"),
                             .saveDoneTitle = successfulSaveTitle},
                   .buttonKeys = {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdAddNew",
                                  "cmdSave", "cmdUpdate", "cmdDelete", "cmdClose"}},
                  {.kind = PatientKind::Inpatient,
                   .searchButtonName = QStringLiteral("cmdLaunchInpatientSearch"),
                   .searchButtonCaption = QStringLiteral("Launch Inpatient Search Wizard"),
                   .nicLabel = QStringLiteral("* NIC Number"),
                   .phoneHomeLabel = QStringLiteral(" Phone No. (Home)"),
                   .phoneMobLabel = QStringLiteral("* Phone No. (Mob)"),
                   .companyIdLabel = QStringLiteral("Company ID")})
{
    // The lambda reads the patient ID when the step bar calls it, not now, so the bar follows
    // whichever row is on show at that moment.
    const StepButtons steps = addStepBar(this, 1, [this] { return StepIds{txtPatientID->text()}; });
    cmdStep1 = steps.cmdStep1;
    cmdStep2 = steps.cmdStep2;
    cmdStep3 = steps.cmdStep3;
    // The three step buttons and the search button share the top row, in this order.
    addTopRow({cmdStep1, cmdStep2, cmdStep3, cmdLaunchSearch});
    connect(cmdCompanySearchWizard, &QPushButton::clicked, this,
            [this] { showPickList(m_companies, this, companyChosen()); });

    // finishSetup runs only after every control has been added, and clearAllFields after it, so
    // the window opens with no row shown in its boxes.
    finishSetup();
    clearAllFields();
}

void frmInpatientsMaintenance::openPatientSearch()
{
    showPickList(m_search, this, loadsChosenRow());
}

void frmInpatientsMaintenance::recordStored(Operation op)
{
    // Any operation other than Save ends here, so an Update or Delete never leads on to the
    // guardian window.
    if (op != Operation::Save)
        return;
    // Handed on only now that the patient's row is stored.
    if (prepareNewGuardian(txtPatientID->text()))
        ::closeInterface(this);
}
