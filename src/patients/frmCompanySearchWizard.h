#pragma once

#include "PatientSearchWizard.h"

// Fills the two company boxes of a corporate patient.
class frmCompanySearchWizard : public PickList
{
    Q_OBJECT
public:
    // The Step 1 window's list; the outpatient window's has a name and labels of its own.
    explicit frmCompanySearchWizard(QWidget *caller,
                                    const QString &name = QStringLiteral("frmCompanySearchWizard"),
                                    SearchLabels labels = SearchLabels::Plain);
};
