#pragma once

#include "common/PickList.h"

// Fills the two company boxes of a corporate patient.
class frmCompanySearchWizard : public PickList
{
    Q_OBJECT
public:
    explicit frmCompanySearchWizard(QWidget *caller, const QString &name = {});
};
