#pragma once

#include "AddTreatmentWindow.h"

class QLabel;
class QTimer;
class frmInpatientsSearchMedicals;
class frmMedicinesWizardOut;
class frmOutpatientSearchMeds;
class frmSearchMedsWizard;

// Adds the medicines given to a patient: the medicine's unit price times the quantity typed is
// the row's total, and the totals make the nett total.
class frmAddMedicalTreatments : public AddTreatmentWindow
{
    Q_OBJECT
public:
    QLineEdit *txtMedicineID, *txtMedicineName, *txtDateOfIssue, *txtUnitPrice, *txtQty, *txtTotal;
    QPushButton *cmdMedicineSearchWizard;
    QLabel *picInvalidTypingMsg;
    QTimer *tmrErrMsg;

protected:
    frmAddMedicalTreatments(QWidget *parent, const QString &name, const char *table,
                            std::function<RecordsetPtr(const QString &)> patientRows,
                            bool inpatient);

    Money amount() const override;
    void writeFigures(Recordset &rs) const override;
};

// The inpatients' medicines, in Medical_Treatments.
class frmAddMedicalTreatmentsIn : public frmAddMedicalTreatments
{
    Q_OBJECT
public:
    explicit frmAddMedicalTreatmentsIn(QWidget *parent = nullptr);

private:
    QPointer<frmInpatientsSearchMedicals> m_patientList;
    QPointer<frmSearchMedsWizard> m_medicineList;
};

// The outpatients' medicines, in Medical_Treatments_Out.
class frmAddMedicalTreatmentsOut : public frmAddMedicalTreatments
{
    Q_OBJECT
public:
    explicit frmAddMedicalTreatmentsOut(QWidget *parent = nullptr);

private:
    QPointer<frmOutpatientSearchMeds> m_patientList;
    QPointer<frmMedicinesWizardOut> m_medicineList;
};
