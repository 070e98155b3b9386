#include "PaymentWindow.h"

#include "BillComputation.h"
#include "BillingLayout.h"
#include "PaymentArithmetic.h"
#include "common/ActionBar.h"
#include "common/BoxForm.h"
#include "common/KeyFilter.h"
#include "common/Messages.h"
#include "common/NextIdWrite.h"
#include "common/OptionKeys.h"
#include "common/Texts.h"
#include "common/WindowBehaviour.h"
#include "common/WriteRefused.h"
#include "data/Connection.h"
#include "data/RecordIds.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

struct PaymentFigures
{
    payment::Instalment instalment;
    std::optional<Money> change; // cash only
};

namespace {
const QString dash = QStringLiteral("-");
const QString aboveBalanceText =
    QStringLiteral("Error! The Amount Paid Cannot Be Greater Than The Balance Owing!");
const QString aboveBalanceTitle = QStringLiteral("Figure Is Too High!");
const QString paymentInfoFirstText =
    QStringLiteral("Error! Please Fill-in The Payment Info Frame First!");
const QString paymentInfoFirstTitle = QStringLiteral("Payment Info Missing!");

QPushButton *button(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1StringView(name));
    return b;
}

// What stands beside a box: its GO button and, for outpatients, the currency.
QWidget *beside(QPushButton *go, const QString &currency)
{
    if (currency.isEmpty())
        return go;
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(currency, w));
    if (go)
        row->addWidget(go);
    row->addStretch();
    return w;
}

bool dashOrBlank(const QString &text)
{
    return text.trimmed().isEmpty() || text.trimmed() == QLatin1String("-");
}

bool noAmount(const QString &text)
{
    const auto a = payment::amountOf(text);
    return !a || a->isZero();
}
} // namespace

PaymentWindow::PaymentWindow(QWidget *parent, Setup setup)
    : QWidget(parent), m_setup(std::move(setup)),
      m_form(new BoxForm(this, m_setup.table, QStringLiteral("Billing Details")))
{
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);
    using Box = RecordBox;
    const QString &rs = m_setup.currency;
    const auto locked = [&](const char *name, const QString &label, QWidget *extra = nullptr,
                            Qt::Alignment align = Qt::AlignLeft) {
        QLineEdit *box = m_form->addLineBox(QLatin1StringView(name), label,
                                            {.flags = Box::Locked, .extra = extra});
        box->setAlignment(align | Qt::AlignVCenter);
        return box;
    };
    const auto money = [&](const char *name, const QString &label) {
        return locked(name, label, rs.isEmpty() ? nullptr : beside(nullptr, rs), Qt::AlignRight);
    };

    picInvalidTypingMsg =
        m_form->addPanel(QStringLiteral("picInvalidTypingMsg"), onlyDigitsMessage);
    txtInvoiceID = m_form->addLineBox(QStringLiteral("txtInvoiceID"), QStringLiteral("Invoice ID"),
                                      {.flags = Box::Identifier});
    txtBillingDate =
        m_form->addLineBox(QStringLiteral("txtBillingDate"), QStringLiteral("Billing Date"),
                           {.flags = Box::Locked, .column = QStringLiteral("BillDate")});
    if (m_setup.instalments)
        txtAdmissionID = locked("txtAdmissionID", QStringLiteral("Admission ID"));
    txtPatientID = locked("txtPatientID", QStringLiteral("Patient ID"));
    txtPatientName = locked("txtPatientName", QStringLiteral("Patient Name"));
    txtAccountType = locked("txtAccountType", QStringLiteral("Account Type"));
    txtTotalCost = money("txtTotalCost", QStringLiteral("Total Cost"));
    txtDiscount = locked("txtDiscount", QStringLiteral("Discount"), new QLabel(QStringLiteral("%")),
                         Qt::AlignRight);
    txtTotalPayable = money("txtTotalPayable", QStringLiteral("Total Payable"));
    if (m_setup.instalments) {
        txtTotalPaidSoFar = money("txtTotalPaidSoFar", QStringLiteral("Total Paid So Far"));
        txtBalanceOwing = money("txtBalanceOwing", QStringLiteral("Balance Owing"));
    }

    QGroupBox *info =
        m_form->beginGroup(QStringLiteral("fraPaymentInfo"), QStringLiteral("Payment Info"));
    cmdGO = button("cmdGO", QStringLiteral("GO"), nullptr);
    txtAmountPaid =
        m_form->addLineBox(QStringLiteral("txtAmountPaid"), QStringLiteral("Amount Paid"),
                           {.flags = Box::Compulsory,
                            .filter = KeyFilter::Digits,
                            .panel = picInvalidTypingMsg,
                            .extra = beside(cmdGO, rs),
                            .isEmpty = noAmount});
    txtBillStatus =
        locked("txtBillStatus", QStringLiteral("Bill Status"), nullptr, Qt::AlignHCenter);

    QGroupBox *plan =
        m_form->beginGroup(QStringLiteral("fraPaymentPlan"), QStringLiteral("Payment Plan"));
    auto *types = new QWidget;
    types->setObjectName(QStringLiteral("fraPaymentType"));
    auto *typeRow = new QHBoxLayout(types);
    typeRow->setContentsMargins(0, 0, 0, 0);
    optCheque = new QRadioButton(m_setup.chequeCaption, types);
    optCheque->setObjectName(QStringLiteral("optCheque"));
    optCash = new QRadioButton(QStringLiteral("Cash"), types);
    optCash->setObjectName(QStringLiteral("optCash"));
    optCreditCard = new QRadioButton(QStringLiteral("Credit Card"), types);
    optCreditCard->setObjectName(QStringLiteral("optCreditCard"));
    m_options = new QButtonGroup(this);
    for (QRadioButton *o : {optCheque, optCash, optCreditCard}) {
        typeRow->addWidget(o);
        m_options->addButton(o);
        connect(o, &QRadioButton::clicked, this, [this, o] { choosePaymentType(o); });
    }
    chooseByArrows({optCheque, optCash, optCreditCard});
    m_form->addBox(types, QString(), {.flags = Box::Unbound});
    // Each payment starts its plan boxes at "-"; the inpatient window's empty them for typing.
    const RecordBoxOptions planBox{
        .flags = Box::Compulsory,
        .isEmpty = dashOrBlank,
        .given = {.uses = m_setup.instalments ? GivenText::AtNewRecord | GivenText::Placeholder
                                              : GivenText::Uses(GivenText::AtNewRecord)}};
    txtChequeNo =
        m_form->addLineBox(QStringLiteral("txtChequeNo"), m_setup.chequeNoCaption, planBox);
    txtCardNo =
        m_form->addLineBox(QStringLiteral("txtCardNo"), QStringLiteral("Card No."), planBox);
    txtBankName =
        m_form->addLineBox(QStringLiteral("txtBankName"), QStringLiteral("Bank Name"), planBox);
    cmdOK = button("cmdOK", QStringLiteral("GO"), nullptr);
    txtTotalRecieved =
        m_form->addLineBox(QStringLiteral("txtTotalRecieved"), QStringLiteral("Total Recieved"),
                           {.flags = Box::Compulsory,
                            .filter = KeyFilter::Digits,
                            .panel = picInvalidTypingMsg,
                            .column = QStringLiteral("TotalReceived"),
                            .extra = beside(cmdOK, rs),
                            .isEmpty = noAmount});
    txtBalance = money("txtBalance", QStringLiteral("Balance"));
    // The open plan's boxes, each declared once: on, and demanded, only while open.
    const auto planBoxes = [this](QList<QWidget *> boxes, std::function<bool()> open) {
        m_form->addRule(
            {.when = std::move(open), .controls = std::move(boxes), .compulsoryOnlyWhenOn = true});
    };
    planBoxes({txtChequeNo}, [this] { return m_state.value().planOpen == optCheque; });
    planBoxes({txtCardNo}, [this] { return m_state.value().planOpen == optCreditCard; });
    planBoxes({txtBankName}, [this] {
        const QRadioButton *open = m_state.value().planOpen;
        return open == optCheque || open == optCreditCard;
    });
    planBoxes({txtTotalRecieved, txtBalance}, [this] {
        const State &state = m_state.value();
        return state.planOpen == optCash && state.cashOpen;
    });
    QStringList unbound{QStringLiteral("PaymentType")};
    if (!m_setup.instalments)
        unbound << QStringLiteral("ModDate");
    m_form->declareUnbound(unbound);
    // "Billing Details" on the left; "Payment Info" above "Payment Plan" on the right; the
    // message panel floats over the window instead of taking room in each group.
    m_form->arrangeColumns({{m_form->group()}, {info, plan}});
    // The questions ask about these figures: they stand clear of them.
    for (QWidget *figures : {static_cast<QWidget *>(m_form->group()), static_cast<QWidget *>(info)})
        keepClearOfMessages(figures);
    m_form->panelsOverWindow();
    // Save's checks, in the order they are told: a payment type chosen, the boxes it demands,
    // then the rules GO applies, the plan opened and the cash GO's rule, in case a GO was not
    // pressed.
    m_form->checks().addCheck(
        {.decides = [this] { return m_options->checkedButton() != nullptr; },
         .message = QStringLiteral("Error! You Have Not Chosen A Payment Type!"),
         .title = QStringLiteral("Please Choose Payment Type!")});
    m_form->checks().addCompulsoryStage();
    for (const RuleCheck &rule : amountRules())
        m_form->checks().addCheck(rule);
    // A type chosen before the amount opens its boxes once GO accepts the amount: until then
    // nothing of its plan has been given.
    m_form->checks().addCheck(
        {.decides = [this] { return m_state.value().planOpen == m_options->checkedButton(); },
         .message = paymentInfoFirstText,
         .title = paymentInfoFirstTitle,
         .focus = cmdGO});
    m_form->checks().addCheck(receivedRule(true));
    // The bill as stored: another payment of it may have been recorded since the hand-over.
    m_storedBill = m_form->checks().addReading<PaymentHandOver>(
        {.name = "the bill as stored",
         .read = [this](const Database &db, BoxOperation) { return billReading(db); },
         .refused =
             [this](const std::optional<PaymentHandOver> &stored) {
                 if (stored)
                     showBillAsStored(*stored);
             }});
    m_form->finish();

    for (QLineEdit *amountBox : {txtAmountPaid, txtTotalRecieved}) {
        amountBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amountBox->setMaxLength(9);
        amountBox->installEventFilter(this);
    }

    cmdSave = ActionBar::saveButton(this);
    cmdPrint = ActionBar::printButton(this);
    cmdClose = ActionBar::closeButton(this);
    // A payment handed over and not yet recorded is work a close would drop.
    m_bar = new ActionBar(this,
                          {.buttons = {cmdSave, cmdPrint, cmdClose},
                           .close = cmdClose,
                           .unsavedWork = [this] { return m_state.value().pending; },
                           .states =
                               [this] {
                                   const State &state = m_state.value();
                                   return ActionStates{{cmdGO, state.amountOpen},
                                                       {cmdOK, state.cashOpen},
                                                       {cmdSave, state.pending},
                                                       {cmdPrint, !state.pending && state.recorded},
                                                       {txtAmountPaid, state.amountOpen}};
                               },
                           .form = *m_form});
    connect(cmdGO, &QPushButton::clicked, this, &PaymentWindow::go);
    connect(cmdOK, &QPushButton::clicked, this, &PaymentWindow::cashGo);
    connect(cmdSave, &QPushButton::clicked, this, &PaymentWindow::save);
    connect(cmdPrint, &QPushButton::clicked, this, &PaymentWindow::print);

    picInvalidTypingMsg->setWordWrap(true);
    picInvalidTypingMsg->setMaximumWidth(210);
    auto *panels = new QHBoxLayout;
    panels->addWidget(m_form->area());
    layOutPanelsAndButtons(this, panels, m_bar->row());

    receive({});
    changeState([](State &state) { state.pending = false; });
    // The window opens in the first box that takes typing, not on the read-only Invoice ID.
    txtAmountPaid->setFocus();
}

// The amount boxes show "0" while empty and are emptied for typing.
bool PaymentWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    // Emptied for the user's own entry, or while it holds only the "0" shown for empty: the
    // window getting the focus back after a refused Save must not wipe the amount typed.
    if (box && event->type() == QEvent::FocusIn && !box->isReadOnly() &&
        (enteredByUser(static_cast<QFocusEvent *>(event)) || box->text() == QLatin1String("0")))
        box->clear();
    else if (box && event->type() == QEvent::FocusOut && box->text().isEmpty())
        box->setText(QStringLiteral("0"));
    return QWidget::eventFilter(watched, event);
}

bool PaymentWindow::mayReplacePending()
{
    return !m_state.value().pending ||
           askYesNo(QStringLiteral("This Window Holds A Payment That Has Not Been Recorded! Do You "
                                   "Wish To Discard It And Take The New Bill?"),
                    QStringLiteral("Discard Payment?"));
}

void PaymentWindow::receive(const PaymentHandOver &h)
{
    m_handOver = h;
    std::optional<NextId> next;
    runGuarded([&] {
        next = nextIdentifier(*currentConnection(), tableDef(QLatin1StringView(m_setup.table)));
    });
    m_form->startNew(next ? next->id : QString());
    txtBillingDate->setText(h.billingDate);
    if (txtAdmissionID)
        txtAdmissionID->setText(h.admissionID);
    txtPatientID->setText(h.patientID);
    txtPatientName->setText(h.patientName);
    txtAccountType->setText(h.accountType);
    txtTotalCost->setText(h.totalCost.toDisplay());
    txtDiscount->setText(h.discount ? h.discount->toDisplay() : h.discountDash ? dash : QString());
    txtTotalPayable->setText(h.totalPayable.toDisplay());
    if (m_setup.instalments) {
        txtTotalPaidSoFar->setText(h.paidSoFar.toDisplay());
        txtBalanceOwing->setText(h.balanceOwing.toDisplay());
    }
    // A fresh payment: nothing of the last one stays.
    txtAmountPaid->setText(QStringLiteral("0"));
    txtBillStatus->setText(h.paid ? payment::paid : payment::unpaid);
    m_options->setExclusive(false);
    for (QAbstractButton *o : m_options->buttons())
        o->setChecked(false);
    m_options->setExclusive(true);
    txtTotalRecieved->setText(QStringLiteral("0"));
    txtBalance->setText(QStringLiteral("0"));
    for (QWidget *box : m_form->boxes())
        BoxForm::colourBox(box, palette().color(QPalette::Base));
    m_state = {.pending = true, .amountOpen = true};
    // Every payment starts in the amount, the window new or kept open since the last one, where
    // the focus was left on a control of that payment.
    if (txtAmountPaid->hasFocus())
        txtAmountPaid->selectAll(); // typed over, not after
    else
        handFocusBack(this, txtAmountPaid);
}

Money PaymentWindow::amount() const
{
    return payment::amountOf(txtAmountPaid->text()).value_or(Money());
}

std::optional<Money> PaymentWindow::cashChange() const
{
    return payment::cashChange(amount(),
                               payment::amountOf(txtTotalRecieved->text()).value_or(Money()));
}

// The cash received must cover the amount paid (the cash GO; Save while cash is the type).
RuleCheck PaymentWindow::receivedRule(bool onlyForCash)
{
    return {.decides =
                [this, onlyForCash] {
                    return (onlyForCash && !optCash->isChecked()) || cashChange().has_value();
                },
            .message = QStringLiteral("Error! The Total Received Cannot Be Less Than The Amount "
                                      "Paid!"),
            .title = QStringLiteral("Figure Is Too Low!"),
            .refused = [this] { txtTotalRecieved->setText(QStringLiteral("0")); }};
}

// The amount paid against the bill (GO beside it, and Save): a rule for each way it is refused,
// with what that refusal leaves.
QList<RuleCheck> PaymentWindow::amountRules()
{
    using payment::AmountCheck;
    const auto isNot = [this](AmountCheck refused) {
        return [this, refused] {
            const Money a = amount();
            const AmountCheck check = m_setup.instalments
                                          ? payment::checkInstalment(a, m_handOver.balanceOwing)
                                          : payment::checkPaymentInFull(a, m_handOver.totalPayable);
            return check != refused;
        };
    };
    // No amount reaches Save past the compulsory check: this one is GO's. Each refusal leaves the
    // focus in the amount it names, for the clerk's next amount.
    return {{.decides = isNot(AmountCheck::Missing),
             .message = compulsoryMessage,
             .title = compulsoryTitle,
             .mark = {txtAmountPaid}},
            {.decides = isNot(AmountCheck::AboveBalance),
             .message = aboveBalanceText,
             .title = aboveBalanceTitle,
             .focus = txtAmountPaid,
             .refused = [this] { txtAmountPaid->setText(QStringLiteral("0")); }},
            {.decides = isNot(AmountCheck::NotThePayable),
             .message = QStringLiteral("Error! The Amount Paid Has To Be Equal To The Total "
                                       "Payable!"),
             .title = QStringLiteral("Amount Paid Has To Equal Total Payable!"),
             .focus = txtAmountPaid,
             .refused = [this] {
                 txtBillStatus->setText(payment::unpaid);
                 txtAmountPaid->clear();
             }}};
}

void PaymentWindow::go()
{
    if (!m_form->checks().rulesPass(amountRules()))
        return;
    const Money a = amount();
    if (m_setup.instalments) {
        const auto i = payment::applyInstalment(m_handOver.paidSoFar, m_handOver.balanceOwing, a);
        txtTotalPaidSoFar->setText(i.paidSoFar.toDisplay());
        txtBalanceOwing->setText(i.balanceOwing.toDisplay());
        txtBillStatus->setText(i.status);
    } else {
        txtBillStatus->setText(payment::paid);
    }
    changeState([this](State &state) {
        state.amountOpen = false;
        openPlan(state, qobject_cast<QRadioButton *>(m_options->checkedButton()));
    });
}

// The option stays chosen without an amount; its boxes open once GO accepts one.
void PaymentWindow::choosePaymentType(QRadioButton *option)
{
    if (noAmount(txtAmountPaid->text())) {
        showMessage(paymentInfoFirstText, paymentInfoFirstTitle, QMessageBox::Critical);
        return;
    }
    changeState([this, option](State &state) { openPlan(state, option); });
}

void PaymentWindow::openPlan(State &state, QRadioButton *option) const
{
    if (!option || option == state.planOpen)
        return;
    state.planOpen = option;
    if (option == optCash)
        state.cashOpen = true;
}

void PaymentWindow::changeState(const std::function<void(State &)> &change)
{
    State state = m_state.value();
    change(state);
    m_state = state;
}

void PaymentWindow::cashGo()
{
    if (!m_form->checks().rulesPass({receivedRule(false)}))
        return;
    txtBalance->setText(cashChange().value_or(Money()).toDisplay());
    changeState([](State &state) { state.cashOpen = false; });
}

void PaymentWindow::save()
{
    if (!m_state.value().pending)
        return;
    Money a;
    PaymentFigures figures;
    // The figures of the amount as checked.
    const auto checked = [&] {
        a = amount();
        figures = {m_setup.instalments
                       ? payment::applyInstalment(m_handOver.paidSoFar, m_handOver.balanceOwing, a)
                       : payment::Instalment{a, Money(), payment::paid},
                   optCash->isChecked() ? cashChange() : std::nullopt};
    };
    std::optional<SavedRow> saved;
    const auto write = [&](Database &db, const StageReads &reads) {
        // The bill as it stands at the write: its stage has just read it again.
        const PaymentHandOver &stored = reads.of(m_storedBill);
        if (m_setup.instalments)
            figures.instalment = payment::applyInstalment(stored.paidSoFar, stored.balanceOwing, a);
        saved = writeUnderNextId(db, m_setup.table, paymentRow(a, figures));
    };
    // Shown as stored, and only once the row is committed.
    const auto written = [&] {
        changeState([&](State &state) {
            state.recorded = saved;
            state.pending = false;
            state.amountOpen = false;
        });
        txtInvoiceID->setText(saved->id);
        if (m_setup.instalments) {
            txtTotalPaidSoFar->setText(figures.instalment.paidSoFar.toDisplay());
            txtBalanceOwing->setText(figures.instalment.balanceOwing.toDisplay());
        }
        txtBillStatus->setText(figures.instalment.status);
        if (figures.change)
            txtBalance->setText(figures.change->toDisplay());
        if (optCreditCard->isChecked())
            txtCardNo->setText(payment::maskCardNumber(txtCardNo->text()));
        if (!m_handOver.discount)
            txtDiscount->setText(dash); // as the row stores a bill without a discount
    };
    m_bar->save({.question = QStringLiteral("Are You Sure You Wish To Record This Payment?"),
                 .questionTitle = QStringLiteral("Record Payment?"),
                 .checked = checked,
                 .write = write,
                 .written = written,
                 .done = QStringLiteral("The Payment Was Recorded Successfully!"),
                 .doneTitle = QStringLiteral("Payment Recorded Successfully!")});
}

// Reads the bill as stored for the write, refusing one settled since the hand-over, an amount
// above the balance owing as stored, and a stored amount paid that is not a number.
Reading<PaymentHandOver> PaymentWindow::billReading(const Database &db) const
{
    const bill::StoredBill stored = bill::billAsStored(db, m_handOver);
    // Figures that could not be read are not shown as the bill's.
    if (stored.refusal && !stored.bill.paid)
        return {.refusal = WriteRefused(stored.refusal->text, stored.refusal->title)};
    if (stored.refusal)
        return {.value = stored.bill,
                .refusal = WriteRefused(stored.refusal->text, stored.refusal->title)};
    return {.value = stored.bill,
            .refusal = refusedWhen(m_setup.instalments && payment::checkInstalment(
                                                              amount(), stored.bill.balanceOwing) !=
                                                              payment::AmountCheck::Accepted,
                                   aboveBalanceText, aboveBalanceTitle)};
}

// A refused payment shows the bill as it now stands, figures and status together, and lets the
// amount be typed again; a bill paid since has nothing left to record, and Close is the way out.
void PaymentWindow::showBillAsStored(const PaymentHandOver &stored)
{
    txtBillStatus->setText(stored.paid ? payment::paid : payment::unpaid);
    if (m_setup.instalments) {
        txtTotalPaidSoFar->setText(stored.paidSoFar.toDisplay());
        txtBalanceOwing->setText(stored.balanceOwing.toDisplay());
    }
    if (stored.paid) {
        changeState([](State &state) {
            state.pending = false;
            state.amountOpen = false;
        });
        return;
    }
    m_handOver = stored;
    changeState([](State &state) { state.amountOpen = true; });
}

BillRow PaymentWindow::paymentRow(Money a, const PaymentFigures &f) const
{
    const Money payable = m_handOver.totalPayable;
    const bool cheque = optCheque->isChecked(), card = optCreditCard->isChecked();
    const QString type = cheque ? QStringLiteral("Cheque")
                         : card ? m_setup.creditCardType
                                : QStringLiteral("Cash");
    BillRow row{{"BillDate", m_handOver.billingDate}};
    if (m_setup.instalments)
        row.append({"AdmissionID", m_handOver.admissionID});
    row += BillRow{{"PatientID", m_handOver.patientID},
                   {"PatientName", m_handOver.patientName},
                   {"AccountType", m_handOver.accountType},
                   {"TotalCost", m_handOver.totalCost.toStorage()},
                   {"Discount", m_handOver.discount ? m_handOver.discount->toStorage() : dash},
                   {"TotalPayable", payable.toStorage()}};
    if (m_setup.instalments)
        row += BillRow{{"TotalPaidSoFar", f.instalment.paidSoFar.toStorage()},
                       {"BalanceOwing", f.instalment.balanceOwing.toStorage()}};
    // Only the chosen type's plan boxes are stored; the others hold the mark for none.
    row += BillRow{{"AmountPaid", a.toStorage()},
                   {"BillStatus", f.instalment.status},
                   {"PaymentType", type},
                   {"ChequeNo", cheque ? txtChequeNo->text().trimmed() : dash},
                   {"CardNo", card ? payment::maskCardNumber(txtCardNo->text()) : dash},
                   {"BankName", cheque || card ? txtBankName->text().trimmed() : dash},
                   {"TotalReceived", f.change ? (a + *f.change).toStorage() : dash},
                   {"Balance", f.change ? f.change->toStorage() : dash}};
    return row;
}

void PaymentWindow::print()
{
    if (const std::optional<SavedRow> recorded = m_state.value().recorded)
        m_bar->print([this, recorded] { return m_setup.printReceipt(*recorded); });
}
