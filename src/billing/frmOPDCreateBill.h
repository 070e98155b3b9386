#pragma once

#include "PaymentWindow.h"

// An outpatient's bill, paid at once and in full.
class frmOPDCreateBill : public PaymentWindow
{
    Q_OBJECT
public:
    explicit frmOPDCreateBill(QWidget *parent = nullptr);
};
