#pragma once

#include "common/RecordWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The companies whose staff are treated as corporate patients, with their discount.
class frmCompaniesMaintenance : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmCompaniesMaintenance(QWidget *parent = nullptr);

    QLineEdit *txtCompanyID, *txtCompanyFullName, *txtCompanyShortName, *txtContactPerson,
        *txtPhoneNumber;
    QPlainTextEdit *txtCompanyAddress;
    QComboBox *cboDiscountAllowed;
    QLabel *lblPercent; // after the discount drop-down
    QLabel *picInvalidDataMsg, *picInvalidKeypressMsg;

    // Clearing the boxes leaves the discount's choice alone, unless the search box held text or
    // a Save has just stored it.
    void clearAllFields() override;

protected:
    void recordStored(Operation op) override;

private:
    QString m_lastSearch;
    bool m_discountStored = false; // a Save stored the discount shown: the next clear empties it
};
