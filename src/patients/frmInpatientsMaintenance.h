#pragma once

#include "PatientForm.h"

#include <QPointer>

class frmCompanySearchWizard;
class frmInpatientSearchWizard;

// Step 1 of the inpatient road: the patient's registration. A confirmed save hands the new
// patient on to the guardian window.
class frmInpatientsMaintenance : public PatientForm
{
    Q_OBJECT
public:
    explicit frmInpatientsMaintenance(QWidget *parent = nullptr);

    QPushButton *cmdStep1, *cmdStep2, *cmdStep3;

    void enableAllButtons() override;
    void disableAllButtons() override;

    // The patient brought by a Step button, found by its row (-1: none found).
    void showStoredPatient(qint64 rowId);

protected:
    void modeChanged(Mode mode) override;
    void recordStored(Operation op) override;
    void openPatientSearch() override;

private:
    QPointer<frmInpatientSearchWizard> m_search;
    QPointer<frmCompanySearchWizard> m_companies;
};
