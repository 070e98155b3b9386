#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Leads to the inpatient or the outpatient overall bill.
class frmPaymentOptions : public QDialog
{
    Q_OBJECT
public:
    explicit frmPaymentOptions(QWidget *parent = nullptr);

    QLabel *lblHeading;
    QPushButton *cmdInpatient, *cmdOutpatient, *cmdClose;

private:
    template <class Bill> void openBill();
};
