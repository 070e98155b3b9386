/*
 * Declares the inpatient and outpatient payment search windows, both built wholly from
 * PaymentSearchWindow settings.
 */
#pragma once

#include "PaymentSearchWindow.h"

// The inpatients' instalments.
class frmSearchPayments : public PaymentSearchWindow
{
    Q_OBJECT
public:
    explicit frmSearchPayments(QWidget *parent = nullptr);
};

// The outpatients' payments.
class frmSearchOutpatientPayments : public PaymentSearchWindow
{
    Q_OBJECT
public:
    explicit frmSearchOutpatientPayments(QWidget *parent = nullptr);
};
