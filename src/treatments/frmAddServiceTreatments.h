#pragma once

#include "AddTreatmentWindow.h"

class frmInpatientsSearchAndFind;
class frmOutpatientsSearchAndFind;
class frmServicesSearchAndFind;
class frmServicesSearchNFind;

// Adds the hospital services given to a patient: nothing is typed, the service's charge is what
// the row adds to the nett total.
class frmAddServiceTreatments : public AddTreatmentWindow
{
    Q_OBJECT
public:
    QLineEdit *txtServiceID, *txtServiceName, *txtServiceCharge, *txtTreatmentDate;
    QPushButton *cmdServiceSearchWizard;

protected:
    frmAddServiceTreatments(QWidget *parent, const QString &name, const char *table,
                            std::function<RecordsetPtr(const QString &)> patientRows,
                            bool inpatient);

    Money amount() const override;
    void writeFigures(Recordset &rs) const override;
};

// The inpatients' services, in Service_Treatments.
class frmAddServiceTreatmentsIn : public frmAddServiceTreatments
{
    Q_OBJECT
public:
    explicit frmAddServiceTreatmentsIn(QWidget *parent = nullptr);

private:
    QPointer<frmInpatientsSearchAndFind> m_patientList;
    QPointer<frmServicesSearchAndFind> m_serviceList;
};

// The outpatients' services, in Service_Treatments_Out.
class frmAddServiceTreatmentsOut : public frmAddServiceTreatments
{
    Q_OBJECT
public:
    explicit frmAddServiceTreatmentsOut(QWidget *parent = nullptr);

private:
    QPointer<frmOutpatientsSearchAndFind> m_patientList;
    QPointer<frmServicesSearchNFind> m_serviceList;
};
