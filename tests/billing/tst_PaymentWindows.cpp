/*
 * Drives the inpatient and outpatient payment windows with QtTest, on the BillTest base's
 * temporary database and its recorded message boxes. Each test hands a bill to a payment window,
 * either directly through handOver or outpatientHandOver or through a bill window opened from the
 * menu or created in the test. It then types, clicks and answers questions as a clerk would. The
 * checks read back the window's boxes, the message titles and texts, and the rows in
 * Inpatient_Billing or Outpatient_Billing. Answers to questions are always given before the click
 * that asks them.
 */
#include "BillingFixture.h"
#include "ShellFixture.h"
#include "app/registerWindows.h"
#include "billing/frmIPDCreateBill.h"
#include "billing/frmIPDOverallBilling.h"
#include "billing/frmOPDCreateBill.h"
#include "billing/frmOPDOverallBilling.h"
#include "billing/frmSearchPayments.h"
#include "common/Seams.h"
#include "common/WindowRegistry.h"
#include "data/Variables.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWindow>

// Each private slot is one test, run by QTEST_MAIN in declaration order; a slot ending in _data
// supplies the rows that its namesake runs once each, reading them with QFETCH.
class tst_PaymentWindows : public BillTest
{
    Q_OBJECT
private slots:
    // Runs once before the first test, so the windows are registered before any test opens one by
    // name.
    void initTestCase() { registerAllWindows(); }
    void instalmentsFromTheBill();
    void amountRefusals_data();
    void amountRefusals();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void amountEmptiedOnlyOnEntry_data();
    void amountEmptiedOnlyOnEntry();
    void handOverResetsTheWindow();
    void opensInTheAmountBox();
    void everyOpeningInTheAmount_data();
    void everyOpeningInTheAmount();
    void goRefusalLeavesTheFocusInTheAmount_data();
    void goRefusalLeavesTheFocusInTheAmount();
    void saveWithoutGoRecordsTheFigures();
    void cashChange();
    void cardMaskedInRowAndGrid();
    void outpatientPaysExactly();
    void searchCriteria();
    void paidSinceHandOver_data();
    void paidSinceHandOver();
    void outpatientPaidSinceHandOver();
    void closeBoxActsAsClose();
    void discountHandedAsTheBillShowsIt_data();
    void discountHandedAsTheBillShowsIt();
    void arrowsChooseThePlan_data();
    void arrowsChooseThePlan();
    void planChosenBeforeTheAmount_data();
    void planChosenBeforeTheAmount();

private:
    // Hands an inpatient bill to its payment window with cost and payable both set to payable and
    // paidSoFar already paid, then returns the frmIPDCreateBill found open.
    frmIPDCreateBill *handOver(const QString &payable, const QString &paidSoFar = "0");
    // Returns nullptr when the hand-over is refused, so every caller checks the result with
    // QVERIFY.
    frmOPDCreateBill *outpatientHandOver(); // payable 1150
    void payFromBill(const QString &amount);
    // The bill window opened from its menu, the patient picked, Go To Payments.
    PaymentWindow *paymentFromMenu(bool outpatient, int patient);
};

frmIPDCreateBill *tst_PaymentWindows::handOver(const QString &payable, const QString &paidSoFar)
{
    // Cost equals payable, so 900 payable with 300 paid so far leaves 600 owing, which the 600
    // payment in saveWithoutGoRecordsTheFigures clears.
    const PaymentHandOver h{.billingDate = "12/03/2026",
                            .admissionID = "ADM0001",
                            .patientID = "INP0001",
                            .patientName = "Kamal Silva",
                            .accountType = "Individual",
                            .totalCost = *Money::fromText(payable),
                            .totalPayable = *Money::fromText(payable)};
    // The hand-over's result is ignored here. The window returned is whichever frmIPDCreateBill is
    // open, so a second hand-over returns the same window, as handOverResetsTheWindow compares.
    handOverToPayments<frmIPDCreateBill>(bill::withPaidSoFar(h, *Money::fromText(paidSoFar)));
    return qobject_cast<frmIPDCreateBill *>(openWindow("frmIPDCreateBill"));
}

frmOPDCreateBill *tst_PaymentWindows::outpatientHandOver()
{
    // The outpatient bill costs 1000 and is payable at 1150, all of it owing; this window takes
    // only the exact payable, so the tests pay 1150.
    const PaymentHandOver h{.billingDate = "12/03/2026",
                            .patientID = "OUT0001",
                            .patientName = "Nimal Fernando",
                            .accountType = "Individual",
                            .totalCost = *Money::fromText(u"1000"),
                            .totalPayable = *Money::fromText(u"1150"),
                            .balanceOwing = *Money::fromText(u"1150")};
    if (!handOverToPayments<frmOPDCreateBill>(h))
        return nullptr;
    return qobject_cast<frmOPDCreateBill *>(openWindow("frmOPDCreateBill"));
}

PaymentWindow *tst_PaymentWindows::paymentFromMenu(bool outpatient, int patient)
{
    // The outpatient and inpatient menu entries differ by one letter; a null cast means the menu
    // opened no bill window of this kind.
    auto *bill = qobject_cast<OverallBillWindow *>(
        openFromMenu(outpatient ? "mnuManagePatientsBill" : "mnuManagePatientBill"));
    if (!bill)
        return nullptr;
    // The patient index is passed to the pick, so 0 and 1 give OUT0001 and OUT0002 in
    // everyOpeningInTheAmount.
    choosePick(bill->wizardButton(),
               outpatient ? "frmOutpatientSearchBilling" : "frmInpatientSearchBilling", patient);
    // Go To Payments is clicked only once the bill window is active again after the pick; if the
    // wait times out, the caller gets nullptr.
    if (!QTest::qWaitFor([bill] { return bill->isActiveWindow(); }))
        return nullptr;
    QTest::mouseClick(bill->cmdGoToPayments, Qt::LeftButton);
    // The payment window is looked up by name after the click rather than taken from the bill
    // window.
    return qobject_cast<PaymentWindow *>(
        openWindow(outpatient ? "frmOPDCreateBill" : "frmIPDCreateBill"));
}

namespace {
// An Individual outpatient of the reference doctor.
void addOutpatient(TempDatabase &db, const QString &id)
{
    db.insert("Outpatients_Maintenance", {{"PatientID", id},
                                          {"FirstName", "Nimal"},
                                          {"Surname", "Fernando"},
                                          {"AccountType", "Individual"},
                                          {"CompanyID", "COM0001"},
                                          {"AssignedDoctorID", "DOC0001"}});
}

// Replaces a box's text with keys typed one by one, so the window's key handling sees each
// character, including the space in "6 00".
void typeAmount(QLineEdit *box, const QString &digits)
{
    // setFocus gives Qt::OtherFocusReason, which does not empty the amount box
    // (amountEmptiedOnlyOnEntry), so clear() does the emptying.
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, digits);
}

// Leaves a cheque payment ready to Save: amount sent through GO, cheque chosen, number and bank
// filled. Whether GO accepted the amount is not checked here, so a refused amount shows up at
// Save.
void payByCheque(PaymentWindow *w, const QString &amount)
{
    typeAmount(w->txtAmountPaid, amount);
    // GO comes before the option: choosing a plan while the amount is still 0 only shows the
    // Payment Info Frame error (planChosenBeforeTheAmount).
    QTest::mouseClick(w->cmdGO, Qt::LeftButton);
    QTest::mouseClick(w->optCheque, Qt::LeftButton);
    // setText fills the plan boxes without sending any key or focus events.
    w->txtChequeNo->setText("CHQ 77");
    w->txtBankName->setText("People's Bank");
}
} // namespace

// Two part payments then the last, each handed over from a fresh computation of the bill.
void tst_PaymentWindows::instalmentsFromTheBill()
{
    addWorkedExample(*db, "Individual"); // payable 17423
    // 17423 − 5000 = 12423, then − 2000 = 10423, and 10423 more clears it with status PAID.
    const QList<std::tuple<QString, QStringList, QStringList>> steps{
        // amount, (paid so far, balance) at hand-over, (paid so far, balance, status) after
        {"5000", {"0", "17423"}, {"5000", "12423", "UNPAID"}},
        {"2000", {"5000", "12423"}, {"7000", "10423", "UNPAID"}},
        {"10423", {"7000", "10423"}, {"17423", "0", "PAID"}}};
    // Counts the prints, so the n-th receipt must carry invoice IIN000n.
    int receipt = 0;
    for (const auto &[amount, before, after] : steps) {
        // A fresh bill window each round, deleted on close, so each hand-over is computed again
        // from the rows saved so far.
        auto *bill = new frmIPDOverallBilling;
        bill->setAttribute(Qt::WA_DeleteOnClose);
        bill->show();
        choosePick(bill->wizardButton(), "frmInpatientSearchBilling", 0);
        QTest::mouseClick(bill->cmdGoToPayments, Qt::LeftButton);
        // Runs pending deletions, so any window closed by Go To Payments is gone before the
        // payment window is looked up.
        flushDeletes();
        auto *w = qobject_cast<frmIPDCreateBill *>(openWindow("frmIPDCreateBill"));
        QVERIFY(w);
        QCOMPARE(w->txtTotalPayable->text(), "17423");
        QCOMPARE(w->txtAdmissionID->text(), "ADM0001");
        QCOMPARE((QStringList{w->txtTotalPaidSoFar->text(), w->txtBalanceOwing->text()}), before);
        payByCheque(w, amount);
        messages->answer(QMessageBox::Yes);
        // Save asks for confirmation during the click, so Yes is given first.
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(messages->last().text, "The Payment Was Recorded Successfully!");
        QCOMPARE((QStringList{w->txtTotalPaidSoFar->text(), w->txtBalanceOwing->text(),
                              w->txtBillStatus->text()}),
                 after);
        // Save twice: one row per hand-over.
        QVERIFY(!w->cmdSave->isEnabled());
        // Print shows the receipt, and shownText reads the report's text to find this round's
        // invoice number.
        QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
        QVERIFY(
            shownText("RptInpatientReceipt").contains(QStringLiteral("IIN000%1").arg(++receipt)));
        flushDeletes();
        // After the print and the pending deletions, no payment window is open, so the next round
        // opens a new one.
        QVERIFY(!openWindow("frmIPDCreateBill"));
    }
    // One preview for each round's print.
    QCOMPARE(previews.size(), 3);
    // group_concat joins the rows with spaces, one
    // AmountPaid:TotalPaidSoFar:BalanceOwing:BillStatus entry per payment.
    QCOMPARE(db->scalar("SELECT group_concat(AmountPaid || ':' || TotalPaidSoFar || ':' || "
                        "BalanceOwing || ':' || BillStatus, ' ') FROM Inpatient_Billing"),
             "5000:5000:12423:UNPAID 2000:7000:10423:UNPAID 10423:17423:0:PAID");

    // Paid in full: the next bill is refused as settled.
    auto *bill = new frmIPDOverallBilling;
    bill->show();
    choosePick(bill->wizardButton(), "frmInpatientSearchBilling", 0);
    // With all 17423 paid, picking the same patient is refused with the settled message.
    QCOMPARE(messages->last().text, "This Patient Has Already Settled All Payments!");
}

void tst_PaymentWindows::amountRefusals_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("pressGo");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("left"); // the amount box afterwards

    // 901 exceeds the 900 balance and the amount is reset to 0, whether GO or Save finds it.
    QTest::newRow("above the balance at GO") << "901" << true << "Figure Is Too High!"
                                             << "0";
    QTest::newRow("above the balance at Save") << "901" << false << "Figure Is Too High!"
                                               << "0";
    // 00 counts as no amount, and the box is left holding what was typed.
    QTest::newRow("zeros at GO") << "00" << true << "Please Fill Highlighted Textfields"
                                 << "00";
    QTest::newRow("zeros at Save") << "00" << false << "Please Fill Highlighted Textfields"
                                   << "00";
}

void tst_PaymentWindows::amountRefusals()
{
    QFETCH(QString, amount);
    QFETCH(bool, pressGo);
    QFETCH(QString, title);
    QFETCH(QString, left);
    // 900 payable with nothing paid, so the balance owing is 900.
    frmIPDCreateBill *w = handOver("900");
    typeAmount(w->txtAmountPaid, amount);
    // Cash is set without a click, so Save does not stop at a missing payment type and reaches the
    // amount rule.
    w->optCash->setChecked(true);
    // Should Save get past the refusal, its question is answered Yes, and the row count at the end
    // would catch a recorded payment.
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(pressGo ? w->cmdGO : w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().title, title);
    QCOMPARE(w->txtAmountPaid->text(), left);
    // A refusal leaves GO on, the balance at 900 and the table empty.
    QVERIFY(w->cmdGO->isEnabled());
    QCOMPARE(w->txtBalanceOwing->text(), "900");
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM Inpatient_Billing").toInt(), 0);
}

// Save tells the first refusal only, in the order: a payment type, the compulsory boxes, the
// amount's rule, then the cash received's rule, each leaving its boxes as GO and the cash GO do.
void tst_PaymentWindows::saveChecksInOrder_data()
{
    QTest::addColumn<bool>("outpatient");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("option");    // chosen after the amount, none where empty
    QTest::addColumn<QVariantMap>("typed"); // then each box left holding its text
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("left"); // the amount and cash received boxes afterwards

    // Used by the cheque row, which stops at an emptied plan box.
    const QString compulsory = "Error! Please Fill-in The Highlighted Textfields! They Are "
                               "Compulsory!";
    // Amount 0 and no option: the payment type is checked first, so the empty amount is never
    // named and both boxes stay at 0.
    QTest::newRow("no payment type before an empty amount")
        << false << "0"
        << "" << QVariantMap{} << "Error! You Have Not Chosen A Payment Type!"
        << "Please Choose Payment Type!" << QStringList{"0", "0"};
    // 901 is above the 900 balance and 500 received is short as well. The amount rule comes first,
    // so only "too high" is told, the amount is reset to 0 and the received box keeps 500.
    QTest::newRow("amount above the balance before short cash")
        << false << "901"
        << "optCash" << QVariantMap{{"txtTotalRecieved", "500"}}
        << "Error! The Amount Paid Cannot Be Greater Than The Balance Owing!"
        << "Figure Is Too High!" << QStringList{"0", "500"};
    // 750 fits the 900 balance but 700 received is 50 short. Without the cash OK pressed, Save
    // applies that rule and resets the received box to 0, as cmdOK does in cashChange.
    QTest::newRow("short cash, its GO not pressed")
        << false << "750"
        << "optCash" << QVariantMap{{"txtTotalRecieved", "700"}}
        << "Error! The Total Received Cannot Be Less Than The Amount Paid!"
        << "Figure Is Too Low!" << QStringList{"750", "0"};
    // A plan box the clerk empties is missing, as one left holding "-" is, in the window whose
    // plan boxes keep what they are left with.
    QTest::newRow("cheque number emptied")
        << true << "1150"
        << "optCheque" << QVariantMap{{"txtChequeNo", ""}, {"txtBankName", "BOC"}} << compulsory
        << "Please Fill Highlighted Textfields" << QStringList{"1150", "0"};
}

void tst_PaymentWindows::saveChecksInOrder()
{
    QFETCH(bool, outpatient);
    QFETCH(QString, amount);
    QFETCH(QString, option);
    QFETCH(QVariantMap, typed);
    // Both hand-overs yield a PaymentWindow, so the same checks drive either window.
    PaymentWindow *w = outpatient ? static_cast<PaymentWindow *>(outpatientHandOver())
                                  : static_cast<PaymentWindow *>(handOver("900"));
    QVERIFY(w);
    // The amount is typed before the option is clicked, and no row presses GO.
    typeAmount(w->txtAmountPaid, amount);
    if (!option.isEmpty())
        QTest::mouseClick(w->findChild<QRadioButton *>(option), Qt::LeftButton);
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        auto *box = w->findChild<QLineEdit *>(it.key());
        // Each named box must exist and be open after the option is chosen, or the row fails
        // naming the box.
        QVERIFY2(box && box->isEnabled(), qPrintable(it.key()));
        typeAmount(box, it.value().toString());
    }
    // Cleared so that texts() holds only what Save tells.
    messages->clear();
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QCOMPARE(messages->texts(), QStringList{message}); // told once, and nothing asked
    QCOMPARE(messages->last().title, title);
    QCOMPARE(messages->last().icon, QMessageBox::Critical);
    QFETCH(QStringList, left);
    QCOMPARE((QStringList{w->txtAmountPaid->text(), w->txtTotalRecieved->text()}), left);
    // Save stays on after the refusal, and no row reaches the table.
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                            .arg(outpatient ? "Outpatient_Billing" : "Inpatient_Billing"))
                 .toInt(),
             0);
}

// The amount box is emptied when the user moves into it, never when the window merely gets the
// focus back (after a refusal's message box, or from another program).
void tst_PaymentWindows::amountEmptiedOnlyOnEntry_data()
{
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<QString>("left");
    // Focus reasons that come from the user moving into the box empty it; window activation, a
    // closed pop-up and the program's own focus keep 500.
    QTest::newRow("Tab") << Qt::TabFocusReason << "";
    QTest::newRow("Shift+Tab") << Qt::BacktabFocusReason << "";
    QTest::newRow("mouse") << Qt::MouseFocusReason << "";
    QTest::newRow("access key") << Qt::ShortcutFocusReason << "";
    QTest::newRow("window back after a message") << Qt::ActiveWindowFocusReason << "500";
    QTest::newRow("pop-up closed") << Qt::PopupFocusReason << "500";
    QTest::newRow("by the program") << Qt::OtherFocusReason << "500";
}

void tst_PaymentWindows::amountEmptiedOnlyOnEntry()
{
    QFETCH(Qt::FocusReason, reason);
    QFETCH(QString, left);
    frmIPDCreateBill *w = handOver("900");
    // The box holds 500 before the event. The synthetic focus-in goes straight to the box without
    // moving the focus.
    typeAmount(w->txtAmountPaid, "500");
    QFocusEvent focusIn(QEvent::FocusIn, reason);
    QCoreApplication::sendEvent(w->txtAmountPaid, &focusIn);
    QCOMPARE(w->txtAmountPaid->text(), left);
}

// The focus starts in the amount, the first box that takes typing, and the digits typed there
// make the amount.
void tst_PaymentWindows::opensInTheAmountBox()
{
    frmIPDCreateBill *w = handOver("900");
    // The window must be active before the focus widget is read.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), w->txtAmountPaid);
    // Keys go to whichever widget has the focus, so the next check fails if that is not the amount
    // box.
    QTest::keyClicks(QApplication::focusWidget(), "400");
    QCOMPARE(w->txtAmountPaid->text(), "400");

    // "Billing Details" on the left, "Payment Info" above "Payment Plan" on its right.
    const auto place = [w](const char *name) {
        auto *g = w->findChild<QGroupBox *>(name);
        return g ? QRect(g->mapTo(w, QPoint(0, 0)), g->size()) : QRect();
    };
    const QRect billing = place("fraInformation"), info = place("fraPaymentInfo"),
                plan = place("fraPaymentPlan");
    QVERIFY(billing.isValid() && info.isValid() && plan.isValid());
    // Payment Info shares the top of Billing Details and starts right of it; Payment Plan sits
    // below Payment Info, on the same left edge.
    QCOMPARE(info.top(), billing.top());
    QVERIFY(info.left() > billing.right());
    QVERIFY(plan.top() > info.bottom());
    QCOMPARE(plan.left(), info.left());
}

void tst_PaymentWindows::everyOpeningInTheAmount_data()
{
    QTest::addColumn<bool>("outpatient");
    QTest::newRow("inpatient") << false;
    QTest::newRow("outpatient") << true;
}

// Every payment, the first and the next, starts with the focus in Amount Paid: the bill window
// opened from its menu, the patient picked, Go To Payments, the payment window left open after
// the last payment recorded.
void tst_PaymentWindows::everyOpeningInTheAmount()
{
    QFETCH(bool, outpatient);
    if (outpatient) {
        // Two outpatients, one per round, since each outpatient bill is paid in full at once.
        addOutpatient(*db, "OUT0001");
        addOutpatient(*db, "OUT0002");
    } else {
        addWorkedExample(*db, "Individual"); // payable 17423
    }
    // Closes every window when the test leaves, including after a failed check, so none remain for
    // the next test.
    const auto dropWindows = qScopeGuard([] { closeEveryWindow(); });
    for (int payment = 0; payment < 2; ++payment) {
        // Outpatient rounds pick patients 0 then 1. Inpatient rounds pick the same patient twice
        // and pay 5000 each time, so the second opening shows 5000 paid.
        PaymentWindow *w = paymentFromMenu(outpatient, outpatient ? payment : 0);
        QVERIFY(w);
        QCOMPARE(w->txtPatientID->text(),
                 outpatient ? QStringLiteral("OUT000%1").arg(payment + 1) : "INP0001");
        if (!outpatient)
            QCOMPARE(w->txtTotalPaidSoFar->text(), payment ? "5000" : "0");
        // QTRY_ waits for the activation and focus that arrive through the event loop after the
        // window opens.
        QTRY_VERIFY(w->isActiveWindow());
        // The payment window must also be the MDI area's active subwindow.
        QCOMPARE(frmMDI::current()->mdiArea->activeSubWindow()->widget(), w);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtAmountPaid);
        // Paid in full, or in two parts.
        const QString amount = outpatient ? w->txtTotalPayable->text() : "5000";
        // Typed into the focus widget rather than the box by name, so the digits land in the
        // amount only if it has the focus.
        QTest::keyClicks(QApplication::focusWidget(), amount);
        QCOMPARE(w->txtAmountPaid->text(), amount);
        QTest::mouseClick(w->cmdGO, Qt::LeftButton);
        QTest::mouseClick(w->optCheque, Qt::LeftButton);
        w->txtChequeNo->setText("CHQ 77");
        w->txtBankName->setText("People's Bank");
        messages->answer(QMessageBox::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(messages->last().text, "The Payment Was Recorded Successfully!");
        // Pending deletions run before the next round opens its bill window from the menu.
        flushDeletes();
    }
}

void tst_PaymentWindows::goRefusalLeavesTheFocusInTheAmount_data()
{
    QTest::addColumn<bool>("outpatient");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("accepted"); // empty: the total payable
    QTest::addColumn<QString>("status");   // after the accepted amount's GO

    // The outpatient window takes only the exact total, so 1000 is refused; an empty accepted
    // value means the total payable is typed.
    QTest::newRow("outpatient, not the total payable") << true << "1000"
                                                       << "Amount Paid Has To Equal Total Payable!"
                                                       << ""
                                                       << "PAID";
    QTest::newRow("outpatient, zeros") << true << "00"
                                       << "Please Fill Highlighted Textfields"
                                       << ""
                                       << "PAID";
    // 17424 is one above the 17423 payable; the accepted 5000 leaves the bill UNPAID.
    QTest::newRow("inpatient, above the balance") << false << "17424"
                                                  << "Figure Is Too High!"
                                                  << "5000"
                                                  << "UNPAID";
    QTest::newRow("inpatient, zeros") << false << "00"
                                      << "Please Fill Highlighted Textfields"
                                      << "5000"
                                      << "UNPAID";
}

// A refused GO leaves the focus in Amount Paid, as a refused Save leaves it in the box it names:
// the clerk's next amount goes there, and GO takes it.
void tst_PaymentWindows::goRefusalLeavesTheFocusInTheAmount()
{
    QFETCH(bool, outpatient);
    QFETCH(QString, refused);
    QFETCH(QString, accepted);
    if (outpatient)
        addOutpatient(*db, "OUT0001");
    else
        addWorkedExample(*db, "Individual"); // payable 17423
    const auto dropWindows = qScopeGuard([] { closeEveryWindow(); });
    PaymentWindow *w = paymentFromMenu(outpatient, 0);
    QVERIFY(w);
    QTRY_COMPARE(QApplication::focusWidget(), w->txtAmountPaid);
    QTest::keyClicks(QApplication::focusWidget(), refused);
    QTest::mouseClick(w->cmdGO, Qt::LeftButton);
    QFETCH(QString, title);
    QCOMPARE(messages->last().title, title);
    // The refusal's message box takes the focus, and QTRY_ waits for it to come back to the
    // amount.
    QTRY_COMPARE(QApplication::focusWidget(), w->txtAmountPaid);

    // What the refusal left is typed over.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // Select-all covers each leftover: a box reset to 0, one still holding 00, or one emptied.
    if (accepted.isEmpty())
        accepted = w->txtTotalPayable->text();
    QTest::keyClicks(QApplication::focusWidget(), accepted);
    QCOMPARE(w->txtAmountPaid->text(), accepted);
    messages->clear();
    QTest::mouseClick(w->cmdGO, Qt::LeftButton);
    // An accepted GO tells nothing.
    QVERIFY(messages->messages().isEmpty());
    QFETCH(QString, status);
    QCOMPARE(w->txtBillStatus->text(), status);
    // Once the amount is accepted, both the amount box and GO are shut.
    QVERIFY(!w->cmdGO->isEnabled() && !w->txtAmountPaid->isEnabled());
}

void tst_PaymentWindows::handOverResetsTheWindow()
{
    frmIPDCreateBill *w = handOver("900");
    // The first invoice number while Inpatient_Billing is empty.
    QCOMPARE(w->txtInvoiceID->text(), "IIN0001");
    payByCheque(w, "300");
    // GO is off once the amount is accepted, so the window now holds a payment in progress.
    QVERIFY(!w->cmdGO->isEnabled());

    // The window holds a payment not yet recorded: the next hand-over asks, and No keeps it.
    messages->answer(QMessageBox::No);
    handOver("500");
    QCOMPARE(messages->last().title, "Discard Payment?");
    QCOMPARE(w->txtTotalPayable->text(), "900");
    QCOMPARE(w->txtAmountPaid->text(), "300");

    messages->answer(QMessageBox::Yes);
    // With Yes the window takes the 500 bill and resets; the same window is returned.
    QCOMPARE(handOver("500"), w);
    QCOMPARE(w->txtTotalPayable->text(), "500");
    QCOMPARE(w->txtBalanceOwing->text(), "500");
    QCOMPARE(w->txtAmountPaid->text(), "0");
    QCOMPARE(w->txtBillStatus->text(), "UNPAID");
    QVERIFY(!w->optCheque->isChecked() && !w->optCash->isChecked() &&
            !w->optCreditCard->isChecked());
    // The shut plan boxes hold "-" after the reset.
    QCOMPARE(w->txtChequeNo->text(), "-");
    QCOMPARE(w->txtBankName->text(), "-");
    for (QWidget *box : {w->txtChequeNo, w->txtCardNo, w->txtBankName, w->txtTotalRecieved})
        QVERIFY(!box->isEnabled());
    QVERIFY(w->cmdGO->isEnabled() && w->txtAmountPaid->isEnabled());
    // Save is on, but Print waits for a recorded payment.
    QVERIFY(w->cmdSave->isEnabled());
    QVERIFY(!w->cmdPrint->isEnabled());
    QVERIFY(w->txtBillStatus->isReadOnly());
    QVERIFY(w->txtBalance->isReadOnly());
}

void tst_PaymentWindows::saveWithoutGoRecordsTheFigures()
{
    // An earlier 300 row for the same admission, matching the 300 handed over as paid so far.
    addPayment(*db, "Inpatient_Billing", "INP0001", "ADM0001", 300, "UNPAID");
    frmIPDCreateBill *w = handOver("900", "300");
    // The space in "6 00" does not reach the stored 600.
    typeAmount(w->txtAmountPaid, "6 00");
    QTest::mouseClick(w->optCreditCard, Qt::LeftButton);
    // Credit card is chosen without GO, and the card number and bank are empty, so Save refuses
    // and Print stays off.
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().title, "Please Fill Highlighted Textfields");
    QVERIFY(!w->cmdPrint->isEnabled());
    w->txtCardNo->setText("4111 1111 1111 1234");
    w->txtBankName->setText("Seylan");
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().title, "Payment Recorded Successfully!");
    const auto row = db->rows("SELECT AmountPaid, TotalPaidSoFar, BalanceOwing, BillStatus, "
                              "PaymentType, ChequeNo, CardNo, BankName, TotalReceived, Balance "
                              "FROM Inpatient_Billing WHERE InvoiceID = 'IIN0001'")
                         .value(0);
    QStringList stored;
    for (const QVariant &v : row)
        stored << v.toString();
    // 600 on top of 300 clears the 900: paid so far 900, owing 0, PAID. The card keeps its last
    // four digits behind twelve X's, and the unused fields hold "-".
    QCOMPARE(stored, (QStringList{"600", "900", "0", "PAID", "Credit Card", "-", "XXXXXXXXXXXX1234",
                                  "Seylan", "-", "-"}));
}

void tst_PaymentWindows::cashChange()
{
    frmIPDCreateBill *w = handOver("900");
    typeAmount(w->txtAmountPaid, "750");
    QTest::mouseClick(w->cmdGO, Qt::LeftButton);
    QTest::mouseClick(w->optCash, Qt::LeftButton);
    // Choosing cash after GO opens the received box and its own OK button.
    QVERIFY(w->txtTotalRecieved->isEnabled() && w->cmdOK->isEnabled());
    typeAmount(w->txtTotalRecieved, "700");
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    // 700 is short of the 750 paid, so the received box is reset to 0.
    QCOMPARE(messages->last().title, "Figure Is Too Low!");
    QCOMPARE(w->txtTotalRecieved->text(), "0");
    typeAmount(w->txtTotalRecieved, "800");
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    // 800 received for 750 paid leaves 50 change.
    QCOMPARE(w->txtBalance->text(), "50");
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // Cheque number, card and bank hold "-" for a cash payment.
    QCOMPARE(
        db->scalar("SELECT PaymentType || ' ' || ChequeNo || ' ' || CardNo || ' ' || "
                   "BankName || ' ' || TotalReceived || ' ' || Balance FROM Inpatient_Billing"),
        "Cash - - - 800 50");
}

void tst_PaymentWindows::cardMaskedInRowAndGrid()
{
    // A row for another admission, so the grid must show both.
    addPayment(*db, "Inpatient_Billing", "INP0009", "ADM0009", 10, "UNPAID");
    frmIPDCreateBill *w = handOver("900");
    typeAmount(w->txtAmountPaid, "900");
    QTest::mouseClick(w->optCreditCard, Qt::LeftButton);
    w->txtCardNo->setText("5500000000004444");
    w->txtBankName->setText("HNB");
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // Once saved, the window shows the card masked as well.
    QCOMPARE(w->txtCardNo->text(), "XXXXXXXXXXXX4444");

    QPointer<QWidget> search = showWindow("frmSearchPayments");
    auto *grid = search->findChild<QTableView *>("dgrdInpatientsBillingInfo");
    QVERIFY(grid);
    // Row 1 is the new payment; its column 15 shows the masked number, not the digits entered.
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(grid->model()->columnCount(), 19);
    QCOMPARE(grid->model()->index(1, 15).data().toString(), "XXXXXXXXXXXX4444");
}

void tst_PaymentWindows::outpatientPaysExactly()
{
    frmOPDCreateBill *w = outpatientHandOver();
    QVERIFY(w);
    QCOMPARE(w->txtInvoiceID->text(), "OIN0001");
    QCOMPARE(w->optCheque->text(), "Cheque");
    // Amounts both below and above 1150 are refused: the status stays UNPAID and the amount box is
    // emptied.
    for (const char *wrong : {"1000", "1200"}) {
        typeAmount(w->txtAmountPaid, wrong);
        QTest::mouseClick(w->cmdGO, Qt::LeftButton);
        QCOMPARE(messages->last().text,
                 "Error! The Amount Paid Has To Be Equal To The Total Payable!");
        QCOMPARE(messages->last().title, "Amount Paid Has To Equal Total Payable!");
        QCOMPARE(w->txtBillStatus->text(), "UNPAID");
        QVERIFY(w->txtAmountPaid->text().isEmpty());
    }
    // The refused amount box left empty is no payment at all.
    w->optCreditCard->setChecked(true);
    // The option is set directly, so Save reaches the amount check.
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().title, "Please Fill Highlighted Textfields");

    typeAmount(w->txtAmountPaid, "1150");
    QTest::mouseClick(w->cmdGO, Qt::LeftButton);
    // GO with the exact total marks the bill PAID before Save.
    QCOMPARE(w->txtBillStatus->text(), "PAID");
    QTest::mouseClick(w->optCreditCard, Qt::LeftButton);
    w->txtCardNo->setText("4111111111111111");
    w->txtBankName->setText("BOC");
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // The outpatient row spells CreditCard as one word, unlike the inpatient "Credit Card".
    QCOMPARE(db->scalar("SELECT AmountPaid || ' ' || BillStatus || ' ' || PaymentType || ' ' || "
                        "CardNo FROM Outpatient_Billing"),
             "1150 PAID CreditCard XXXXXXXXXXXX1111");
}

void tst_PaymentWindows::searchCriteria()
{
    // Twenty rows in one commit: odd numbers are Kamal Silva, Corporate; even numbers are Silva
    // Perera, Individual.
    db->inOneCommit([this] {
        for (int i = 1; i <= 20; ++i)
            db->insert("Inpatient_Billing",
                       {{"InvoiceID", QStringLiteral("IIN%1").arg(i, 4, 10, QLatin1Char('0'))},
                        {"PatientName", i % 2 ? "Kamal Silva" : "Silva Perera"},
                        {"AccountType", i % 2 ? "Corporate" : "Individual"}});
    });
    QPointer<QWidget> w = showWindow("frmSearchPayments");
    QCOMPARE(w->windowTitle(), "Search Payments");
    auto *criteria = w->findChild<QComboBox *>("cboSearchType");
    auto *text = w->findChild<QLineEdit *>("txtSearch");
    auto *grid = w->findChild<QTableView *>("dgrdInpatientsBillingInfo");
    // Five criteria, with none chosen on opening.
    QCOMPARE(criteria->count(), 5);
    QCOMPARE(criteria->currentIndex(), -1);

    QTest::keyClicks(text, "IIN001");
    QCOMPARE(grid->model()->rowCount(), 20); // no criterion chosen: nothing filtered
    criteria->setCurrentIndex(criteria->findText("Invoice ID"));
    QTest::keyClicks(text, "1");
    QCOMPARE(grid->model()->rowCount(), 1); // the whole text typed so far: IIN0011
    text->clear();
    QTest::keyClicks(text, "IIN001");
    // IIN001 matches IIN0010 to IIN0019.
    QCOMPARE(grid->model()->rowCount(), 10);
    text->setText("001");
    // 001 matches nothing, so the invoice match runs from the start of the ID.
    QCOMPARE(grid->model()->rowCount(), 0);
    criteria->setCurrentIndex(criteria->findText("Patient Name"));
    text->setText("silva");
    // Case is ignored: "silva" finds the ten Silva Perera rows.
    QCOMPARE(grid->model()->rowCount(), 10); // from the first name only
    criteria->setCurrentIndex(criteria->findText("Account Type"));
    text->setText("C");
    // "C" finds the ten Corporate rows.
    QCOMPARE(grid->model()->rowCount(), 10);

    db->insert("Inpatient_Billing", {{"InvoiceID", "IIN0021"}});
    text->clear();
    // A row added after the window opened shows once the text is cleared, so the grid reads the
    // table again.
    QCOMPARE(grid->model()->rowCount(), 21);
}

void tst_PaymentWindows::discountHandedAsTheBillShowsIt_data()
{
    QTest::addColumn<bool>("inpatient");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("discount");
    QTest::newRow("inpatient bill saved") << true << true << "-";
    QTest::newRow("inpatient bill not saved") << true << false << "";
    QTest::newRow("outpatient bill saved") << false << true << "-";
    QTest::newRow("outpatient bill not saved") << false << false << "";
}

// A bill without a discount shows "-" once saved, and hands over what it shows; its payment shows
// "-" once recorded.
void tst_PaymentWindows::discountHandedAsTheBillShowsIt()
{
    QFETCH(bool, inpatient);
    QFETCH(bool, saved);
    QFETCH(QString, discount);
    OverallBillWindow *bill = nullptr;
    if (inpatient) {
        addWorkedExample(*db, "Individual");
        bill = new frmIPDOverallBilling;
    } else {
        addOutpatient(*db, "OUT0001");
        bill = new frmOPDOverallBilling;
    }
    bill->setAttribute(Qt::WA_DeleteOnClose);
    bill->show();
    choosePick(bill->wizardButton(),
               inpatient ? "frmInpatientSearchBilling" : "frmOutpatientSearchBilling", 0);
    // Before it is saved, the bill shows no discount at all.
    QVERIFY(bill->txtDiscount->text().isEmpty());
    if (saved) {
        messages->answer(QMessageBox::Yes);
        QTest::mouseClick(bill->cmdSave, Qt::LeftButton);
        QCOMPARE(messages->last().text, "The Record Was Saved Successfully!");
    }
    QTest::mouseClick(bill->cmdGoToPayments, Qt::LeftButton);
    // Runs pending deferred deletions, so a bill window closed by Go To Payments is gone before
    // the payment window is looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *w = qobject_cast<PaymentWindow *>(
        openWindow(inpatient ? "frmIPDCreateBill" : "frmOPDCreateBill"));
    QVERIFY(w);
    QCOMPARE(w->txtDiscount->text(), discount);

    // Recorded, the payment shows the "-" its row stores for no discount.
    payByCheque(w, w->txtTotalPayable->text());
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().text, "The Payment Was Recorded Successfully!");
    QCOMPARE(w->txtDiscount->text(), "-");
    QCOMPARE(db->scalar(QStringLiteral("SELECT Discount FROM %1")
                            .arg(inpatient ? "Inpatient_Billing" : "Outpatient_Billing")),
             "-");
}

QTEST_MAIN(tst_PaymentWindows)
#include "tst_PaymentWindows.moc"

// Another copy of the program records a payment of the same bill between the hand-over and Save:
// the Save reads the bill again inside its write and never stores a second "PAID" row.
void tst_PaymentWindows::paidSinceHandOver_data()
{
    QTest::addColumn<QString>("amount"); // typed and taken by GO
    QTest::addColumn<QString>("paidElsewhere");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("shown"); // paid so far, balance, status after the refusal
    const QString settled = "This Patient Has Already Settled All Payments!";
    // The other copy pays the whole 900, so Save is refused as settled whatever amount was typed.
    QTest::newRow("paid in full") << "900"
                                  << "900"
                                  << "PAID" << settled << "Bill Settled In Full!"
                                  << QStringList{"900", "0", "PAID"};
    // GO showed the window's own figures (100 paid, 800 owing): the stored ones replace them.
    QTest::newRow("paid in full, a part typed")
        << "100"
        << "900"
        << "PAID" << settled << "Bill Settled In Full!" << QStringList{"900", "0", "PAID"};
    // The other copy pays 500, leaving 400. The 900 typed no longer fits, and the window shows 500
    // paid and 400 owing.
    QTest::newRow("part paid, amount no longer fits")
        << "900"
        << "500"
        << "UNPAID"
        << "Error! The Amount Paid Cannot Be Greater Than The Balance Owing!"
        << "Figure Is Too High!" << QStringList{"500", "400", "UNPAID"};
}

void tst_PaymentWindows::paidSinceHandOver()
{
    QFETCH(QString, amount);
    QFETCH(QString, paidElsewhere);
    QFETCH(QString, status);
    frmIPDCreateBill *w = handOver("900");
    payByCheque(w, amount);
    // These are GO's figures before Save: 900 typed shows PAID, 100 typed shows UNPAID.
    QCOMPARE(w->txtBillStatus->text(), amount == "900" ? "PAID" : "UNPAID");
    // The other copy's row is inserted while Save's confirmation question is pending, after the
    // window last read the bill.
    messages->duringNextQuestion(
        [&] { addPayment(*db, "Inpatient_Billing", "INP0001", "ADM0001", paidElsewhere, status); });
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QCOMPARE(messages->last().text, message);
    QCOMPARE(messages->last().title, title);
    // Only the other copy's row is stored.
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM Inpatient_Billing").toInt(), 1);
    QCOMPARE(w->txtDiscount->text(), ""); // the "-" of no discount is shown once recorded
    QFETCH(QStringList, shown);
    QCOMPARE((QStringList{w->txtTotalPaidSoFar->text(), w->txtBalanceOwing->text(),
                          w->txtBillStatus->text()}),
             shown);
    // Print stays off because nothing was recorded from this window.
    QVERIFY(!w->cmdPrint->isEnabled());
    QVERIFY(w->cmdClose->isEnabled());
    if (status == "PAID") {
        // Nothing is left to pay: Save is off, Close leaves without a question about a payment.
        QVERIFY(!w->cmdSave->isEnabled());
        QVERIFY(!w->txtAmountPaid->isEnabled());
        return;
    }
    // The rest of the bill can be paid at once, against the balance as it now stands.
    QVERIFY(w->cmdSave->isEnabled() && w->txtAmountPaid->isEnabled() && w->cmdGO->isEnabled());
    // 400 matches the balance as it now stands.
    payByCheque(w, "400");
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().text, "The Payment Was Recorded Successfully!");
    // The new row's paid-so-far adds the other copy's 500 to the 400 paid here.
    QCOMPARE(db->scalar("SELECT AmountPaid || ':' || TotalPaidSoFar || ':' || BalanceOwing || "
                        "':' || BillStatus FROM Inpatient_Billing WHERE InvoiceID = 'IIN0001'"),
             "400:900:0:PAID");
    QCOMPARE(w->txtDiscount->text(), "-");
}

void tst_PaymentWindows::outpatientPaidSinceHandOver()
{
    frmOPDCreateBill *w = outpatientHandOver();
    QVERIFY(w);
    payByCheque(w, "1150");
    // The other copy's PAID row arrives while Save's question is pending.
    messages->duringNextQuestion(
        [&] { addPayment(*db, "Outpatient_Billing", "OUT0001", {}, 1150, "PAID"); });
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().text, "This Patient Has Already Settled The Bill!");
    QCOMPARE(messages->last().title, "Bill Already Settled!");
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM Outpatient_Billing").toInt(), 1);
    // Save goes off because the bill is settled, while Close stays on.
    QVERIFY(!w->cmdSave->isEnabled());
    QVERIFY(w->cmdClose->isEnabled());
}

// The frame's close box asks before dropping a payment not recorded, is refused while Close is
// off, and asks nothing once the payment is recorded.
void tst_PaymentWindows::closeBoxActsAsClose()
{
    // The question names the current user, so the name is set before it is asked.
    currentUserFullName = "Ann Lee";
    const QStringList asked{"Ann Lee, Are You Sure You Wish To Close This Interface?"};
    frmIPDCreateBill *w = handOver("900");
    payByCheque(w, "300");
    messages->clear();
    QVERIFY(!w->close()); // No
    QCOMPARE(messages->texts(), asked);
    QCOMPARE(w->txtAmountPaid->text(), "300");
    // With Close off, close() is refused without asking again: the texts stay as they were.
    w->cmdClose->setEnabled(false);
    QVERIFY(!w->close());
    QCOMPARE(messages->texts(), asked);
    w->cmdClose->setEnabled(true);
    // Recording the payment leaves nothing to lose, so the close that follows asks nothing.
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().text, "The Payment Was Recorded Successfully!");
    messages->clear();
    QVERIFY(w->close());
    QVERIFY(messages->messages().isEmpty());
}

void tst_PaymentWindows::arrowsChooseThePlan_data()
{
    QTest::addColumn<bool>("outpatient");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("chosen");
    // From the cheque option, Right and Down move to cash and Left and Up to credit card, in both
    // windows.
    for (const bool outpatient : {false, true}) {
        const char *window = outpatient ? "outpatient" : "inpatient";
        QTest::addRow("%s, Right", window) << outpatient << int(Qt::Key_Right) << "optCash";
        QTest::addRow("%s, Down", window) << outpatient << int(Qt::Key_Down) << "optCash";
        QTest::addRow("%s, Left", window) << outpatient << int(Qt::Key_Left) << "optCreditCard";
        QTest::addRow("%s, Up", window) << outpatient << int(Qt::Key_Up) << "optCreditCard";
    }
}

// After GO the focus is on the first option of the plan, none chosen yet; an arrow in any direction
// chooses an option as the focus goes to it, opening its boxes, and Space chooses the one in
// focus. Keys given to the window, as the keyboard gives them.
void tst_PaymentWindows::arrowsChooseThePlan()
{
    QFETCH(bool, outpatient);
    QFETCH(int, key);
    QFETCH(QString, chosen);
    PaymentWindow *w = outpatient ? static_cast<PaymentWindow *>(outpatientHandOver())
                                  : static_cast<PaymentWindow *>(handOver("900"));
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Keys go through the window handle, so they reach the focus widget as the keyboard would
    // deliver them.
    QWindow *keys = w->window()->windowHandle();
    QTest::keyClicks(w->txtAmountPaid, outpatient ? "1150" : "400");
    w->cmdGO->setFocus();
    // Space on the focused GO presses it.
    QTest::keyClick(keys, Qt::Key_Space);
    QVERIFY(!w->cmdGO->isEnabled());
    // An accepted GO moves the focus to the cheque option without choosing it.
    QCOMPARE(QApplication::focusWidget(), w->optCheque);
    QVERIFY(!w->optCheque->isChecked());

    QTest::keyClick(keys, Qt::Key(key));
    auto *option = w->findChild<QRadioButton *>(chosen);
    QCOMPARE(QApplication::focusWidget(), option);
    QVERIFY(option->isChecked());
    QCOMPARE(w->txtTotalRecieved->isEnabled(), chosen == "optCash");
    QCOMPARE(w->txtCardNo->isEnabled(), chosen == "optCreditCard");
    // Cheque stays shut because it was never chosen.
    QVERIFY(!w->txtChequeNo->isEnabled());

    // Space chooses the option in focus.
    w->optCheque->setFocus(Qt::BacktabFocusReason);
    QTest::keyClick(keys, Qt::Key_Space);
    QVERIFY(w->optCheque->isChecked());
    QVERIFY(w->txtChequeNo->isEnabled());
    QVERIFY(messages->messages().isEmpty());
}

void tst_PaymentWindows::planChosenBeforeTheAmount_data()
{
    QTest::addColumn<bool>("outpatient");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("boxes"); // the plan's boxes, typed into once open
    QTest::addColumn<QString>("stored");    // PaymentType ChequeNo CardNo BankName TotalReceived
    for (const bool outpatient : {false, true}) {
        const char *window = outpatient ? "outpatient" : "inpatient";
        QTest::addRow("%s, cheque", window)
            << outpatient << "optCheque" << QStringList{"txtChequeNo", "txtBankName"}
            << "Cheque 4471 - Sampath -";
        // Card 55554471 is stored as XXXX4471; the outpatient table spells CreditCard as one word.
        QTest::addRow("%s, credit card", window)
            << outpatient << "optCreditCard" << QStringList{"txtCardNo", "txtBankName"}
            << QStringLiteral("%1 - XXXX4471 Sampath -")
                   .arg(outpatient ? "CreditCard" : "Credit Card");
        // The amounts received exceed the amounts paid: 1200 for 1150, and 500 for 400.
        QTest::addRow("%s, cash", window)
            << outpatient << "optCash" << QStringList{"txtTotalRecieved"}
            << QStringLiteral("Cash - - - %1").arg(outpatient ? "1200" : "500");
    }
}

// A payment type chosen while the amount is still "0" stays chosen, its boxes shut and never
// demanded; GO accepting the amount opens them, and the payment is recorded with what they hold.
void tst_PaymentWindows::planChosenBeforeTheAmount()
{
    QFETCH(bool, outpatient);
    QFETCH(QString, option);
    QFETCH(QStringList, boxes);
    QFETCH(QString, stored);
    PaymentWindow *w = outpatient ? static_cast<PaymentWindow *>(outpatientHandOver())
                                  : static_cast<PaymentWindow *>(handOver("900"));
    QVERIFY(w);
    auto *chosen = w->findChild<QRadioButton *>(option);
    QVERIFY(chosen);
    // Clicked while the amount is 0, the option is told to wait for the payment info yet stays
    // checked.
    QTest::mouseClick(chosen, Qt::LeftButton);
    QCOMPARE(messages->last().text, "Error! Please Fill-in The Payment Info Frame First!");
    QVERIFY(chosen->isChecked());
    QList<QLineEdit *> plan;
    for (const QString &name : boxes) {
        plan << w->findChild<QLineEdit *>(name);
        // Each plan box exists and is still shut.
        QVERIFY2(plan.last() && !plan.last()->isEnabled(), qPrintable(name));
    }

    typeAmount(w->txtAmountPaid, outpatient ? "1150" : "400");
    // Save before GO: the shut boxes are not demanded; the plan waits for the amount's GO.
    messages->clear();
    // Save before GO repeats only that message and moves the focus to GO.
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->texts(), QStringList{"Error! Please Fill-in The Payment Info Frame First!"});
    QCOMPARE(w->focusWidget(), w->cmdGO);

    QTest::mouseClick(w->cmdGO, Qt::LeftButton);
    // GO keeps the earlier choice and opens its boxes.
    QVERIFY(chosen->isChecked());
    // Values for every plan box; only the boxes named in the row are typed.
    const QHash<QLineEdit *, QString> typed{{w->txtChequeNo, "4471"},
                                            {w->txtCardNo, "55554471"},
                                            {w->txtBankName, "Sampath"},
                                            {w->txtTotalRecieved, outpatient ? "1200" : "500"}};
    for (QLineEdit *box : std::as_const(plan)) {
        QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
        typeAmount(box, typed.value(box));
    }
    messages->clear();
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().text, "The Payment Was Recorded Successfully!");
    // One row, read back in the same field order as the data row's stored text.
    QCOMPARE(db->scalar(QStringLiteral("SELECT PaymentType || ' ' || ChequeNo || ' ' || CardNo || "
                                       "' ' || BankName || ' ' || TotalReceived FROM %1")
                            .arg(outpatient ? "Outpatient_Billing" : "Inpatient_Billing"))
                 .toString(),
             stored);
}
