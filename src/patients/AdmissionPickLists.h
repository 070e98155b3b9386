#pragma once

#include "PatientSearchWizard.h"

class QLineEdit;

// The six pick-lists of the Step 3 window.

// Finds an inpatient, whose admission the Step 3 window shows.
class frmInpatientSearchWizardAdmit : public PickList
{
    Q_OBJECT
public:
    explicit frmInpatientSearchWizardAdmit(QWidget *caller);
};

class frmReferringDoctorWizard : public PickList
{
    Q_OBJECT
public:
    explicit frmReferringDoctorWizard(QWidget *caller);
};

class frmAssignedDocSelectionWizard : public PickList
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

// The wards of a department, read from `department` each time the list (re)loads.
class frmWardsSearchWizardAdmit : public PickList
{
    Q_OBJECT
public:
    explicit frmWardsSearchWizardAdmit(QWidget *caller, std::function<QString()> department = {});
};

// The rooms of a ward, read from `ward` each time the list (re)loads.
class frmRoomsSearchWizard : public PickList
{
    Q_OBJECT
public:
    explicit frmRoomsSearchWizard(QWidget *caller, std::function<QString()> ward = {});
};

// A doctor list's hand-over: the doctor's id, and "Dr." with the surname.
PickList::Chosen doctorInto(QLineEdit *id, QLineEdit *name);

// The inpatient list of the admission and discharge windows, under each window's own name.
PickList::Setup inpatientSearchSetup(const QString &name);

// The doctor list's criteria, shared with the outpatient window's doctor list.
QList<RecordCriterion> doctorCriteria();
