#pragma once

#include "common/RecordWindow.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The hospital's departments, each with its room rate per day.
class frmDepartmentsMaintenance : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmDepartmentsMaintenance(QWidget *parent = nullptr);

    QLineEdit *txtDepartmentID;
    QLineEdit *txtDepartmentName;
    QLineEdit *txtRoomRate;
    QPlainTextEdit *txtAdditionalNotes;
    QLabel *picInvalidDataMsg;
    QLabel *picInvalidKeypressMsg;
};
