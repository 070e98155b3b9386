#pragma once

#include "PatientSearchWizard.h"
#include "frmCompanySearchWizard.h"

// The three pick-lists of the outpatient window.

// Finds a registered outpatient and loads the whole record into the outpatient window.
class frmOutpatientsSearchWizard : public PatientSearchWizard
{
    Q_OBJECT
public:
    explicit frmOutpatientsSearchWizard(QWidget *caller);
};

// The company list of the outpatient window: the Step 1 window's, under its own name.
class frmCompaniesSearchWizard : public frmCompanySearchWizard
{
    Q_OBJECT
public:
    explicit frmCompaniesSearchWizard(QWidget *caller);
};

// The assigned doctor, from the doctors of every category but "Referring"; writes the id alone.
class frmAssignedDocWizard : public PickList
{
    Q_OBJECT
public:
    explicit frmAssignedDocWizard(QWidget *caller);
};
