#pragma once

#include "PaymentHandOver.h"
#include "common/BoxForm.h"
#include "data/Billing.h"

#include <QProperty>
#include <QWidget>
#include <functional>
#include <optional>

class ActionBar;
class Database;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct PaymentFigures;

// The payment of a bill handed over from its bill window: one row of the payments table per
// hand-over, with its receipt. The inpatient window takes instalments against the balance owing;
// the outpatient window takes the payable in full. Both are this window, configured.
class PaymentWindow : public QWidget, public PaymentReceiver
{
    Q_OBJECT
public:
    struct Setup
    {
        QString name = {};
        QString caption = {};
        const char *table = nullptr;
        bool instalments = true; // inpatients: admission, paid so far and balance owing
        QString chequeCaption = {};
        QString chequeNoCaption = {};
        QString creditCardType = {}; // PaymentType of a card payment
        QString currency = {};       // shown after the money boxes, or nothing
        bool (*printReceipt)(const SavedRow &) = nullptr;
    };

    bool mayReplacePending() override;
    void receive(const PaymentHandOver &handOver) override;

    void go();     // GO beside the amount
    void cashGo(); // GO beside the cash received
    void save();
    void print();

    QLineEdit *txtInvoiceID, *txtBillingDate,
        *txtAdmissionID = nullptr, *txtPatientID, *txtPatientName, *txtAccountType, *txtTotalCost,
        *txtDiscount, *txtTotalPayable, *txtTotalPaidSoFar = nullptr, *txtBalanceOwing = nullptr,
        *txtAmountPaid, *txtBillStatus, *txtChequeNo, *txtCardNo, *txtBankName, *txtTotalRecieved,
        *txtBalance;
    QRadioButton *optCheque, *optCash, *optCreditCard;
    QPushButton *cmdGO, *cmdOK, *cmdSave, *cmdPrint, *cmdClose;
    QLabel *picInvalidTypingMsg;

protected:
    PaymentWindow(QWidget *parent, Setup setup);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choosePaymentType(QRadioButton *option);
    struct State;
    void openPlan(State &state, QRadioButton *option) const; // its boxes, unless open already
    // The rules of GO and the cash GO, stages of Save too.
    QList<RuleCheck> amountRules();
    RuleCheck receivedRule(bool onlyForCash);
    std::optional<Money> cashChange() const; // none when the cash received is short
    BillRow paymentRow(Money amount, const PaymentFigures &figures) const;
    Reading<PaymentHandOver> billReading(const Database &db) const;
    void showBillAsStored(const PaymentHandOver &stored);
    Money amount() const;

    Setup m_setup;
    ActionBar *m_bar;
    BoxForm *m_form;
    QButtonGroup *m_options;
    PaymentHandOver m_handOver;
    ReadKey<PaymentHandOver> m_storedBill; // the stage that reads the bill as stored
    // The window's state, which its bar follows: set whole, so that a step changing several of
    // its parts (a hand-over, a Save) is derived once.
    struct State
    {
        bool pending = false;    // a payment handed over and not yet recorded
        bool amountOpen = false; // the amount paid waits for GO
        bool cashOpen = false;   // the cash received waits for its GO (OK)
        // The payment type whose plan boxes are open; none until one is chosen.
        QRadioButton *planOpen = nullptr;
        std::optional<SavedRow> recorded = {}; // the payment shown, once recorded
        bool operator==(const State &) const = default;
    };
    void changeState(const std::function<void(State &)> &change);
    QProperty<State> m_state;
};
