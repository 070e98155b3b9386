#pragma once

#include "common/RecordWindow.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class frmDepartmentSearchWizardWards;

// The hospital's wards; a ward's department is chosen from the department list, never typed.
class frmWardsMaintenance : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmWardsMaintenance(QWidget *parent = nullptr);

    QLineEdit *txtWardID;
    QLineEdit *txtWardNumber;
    QLineEdit *txtDepartmentID;
    QLineEdit *txtDepartmentName;
    QPlainTextEdit *txtAdditionalNotes;
    QPushButton *cmdDepartmentSearchWizard;

private:
    QPointer<frmDepartmentSearchWizardWards> m_departmentList;
};
