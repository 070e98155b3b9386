#pragma once

#include "PaymentWindow.h"

// One instalment of an inpatient's bill.
class frmIPDCreateBill : public PaymentWindow
{
    Q_OBJECT
public:
    explicit frmIPDCreateBill(QWidget *parent = nullptr);
};
