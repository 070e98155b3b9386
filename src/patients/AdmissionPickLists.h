#pragma once

#include "PatientSearchWizard.h"

// The six pick-lists of the Step 3 window.

// Finds an inpatient and loads the patient's admission into the Step 3 window.
class frmInpatientSearchWizardAdmit : public PickList
{
    Q_OBJECT
public:
    explicit frmInpatientSearchWizardAdmit(QWidget *caller);

protected:
    void applyRow(const Recordset &rs, QWidget *caller) override;
    void closeButton() override;
};

// A doctor list that writes the doctor's id and "Dr." with the surname.
class DoctorPickList : public PickList
{
    Q_OBJECT
public:
    DoctorPickList(QWidget *caller, Setup setup, QString idBox, QString nameBox);

protected:
    void applyRow(const Recordset &rs, QWidget *caller) override;

private:
    QString m_idBox, m_nameBox;
};

class frmReferringDoctorWizard : public DoctorPickList
{
    Q_OBJECT
public:
    explicit frmReferringDoctorWizard(QWidget *caller);
};

class frmAssignedDocSelectionWizard : public DoctorPickList
{
    Q_OBJECT
public:
    explicit frmAssignedDocSelectionWizard(QWidget *caller);
};

class frmDepartmentsSearchWizardAdmit : public PickList
{
    Q_OBJECT
public:
    explicit frmDepartmentsSearchWizardAdmit(QWidget *caller);
};

// The wards of the department the Step 3 window shows when the list (re)loads.
class frmWardsSearchWizardAdmit : public PickList
{
    Q_OBJECT
public:
    explicit frmWardsSearchWizardAdmit(QWidget *caller);
};

// The rooms of the ward the Step 3 window shows; a booked room is refused.
class frmRoomsSearchWizard : public PickList
{
    Q_OBJECT
public:
    explicit frmRoomsSearchWizard(QWidget *caller);

protected:
    bool applyAllowed(const Recordset &rs) override;
};

// The inpatient list of the admission and discharge windows, under each window's own name.
PickList::Setup inpatientSearchSetup(const QString &name);

// The doctor list's criteria, shared with the outpatient window's doctor list.
QList<RecordCriterion> doctorCriteria();
