#pragma once

#include "common/RecordWindow.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The hospital services that can be charged to a patient.
class frmServicesMaintenance : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmServicesMaintenance(QWidget *parent = nullptr);

    QLineEdit *txtServiceID, *txtServiceName, *txtAmount, *txtAverageLengthOfStay;
    QPlainTextEdit *txtAdditionalNotes;
    QLabel *picInvalidDataMsg, *picInvalidKeypressMsg;
};
