#include "BillingFixture.h"
#include "app/registerWindows.h"
#include "billing/frmOPDOverallBilling.h"
#include "billing/frmPaymentOptions.h"
#include "common/Seams.h"
#include "common/WindowRegistry.h"

#include <QGroupBox>
#include <QLineEdit>

class tst_frmOPDOverallBilling : public BillTest
{
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }
    void bill_data();
    void bill();
    void refusedWhenDoctorMissing();
    void saveAndPrint();
    void goToPaymentsRefusesOnlyAPaidPatient_data();
    void goToPaymentsRefusesOnlyAPaidPatient();
    void chooser_data();
    void chooser();
    void buttonsStandUnderTheBoxes();

private:
    void apply(frmOPDOverallBilling *w);
};

void tst_frmOPDOverallBilling::apply(frmOPDOverallBilling *w)
{
    choosePick(w->wizardButton(), "frmOutpatientSearchBilling", 0);
}

namespace {
void addOutpatient(TempDatabase &db, const QString &accountType)
{
    db.insert("Outpatients_Maintenance", {{"PatientID", "OUT0001"},
                                          {"FirstName", "Nimal"},
                                          {"Surname", "Fernando"},
                                          {"AccountType", accountType},
                                          {"CompanyID", "COM0001"},
                                          {"AssignedDoctorID", "DOC0001"}});
}
} // namespace

void tst_frmOPDOverallBilling::bill_data()
{
    QTest::addColumn<QString>("accountType");
    QTest::addColumn<QVariant>("doctorCharge");
    QTest::addColumn<QStringList>("boxes"); // doctor, hospital, total, tax, discount, net
    QTest::newRow("individual") << "Individual" << QVariant(1500)
                                << QStringList{"1500", "1000", "2500", "375", "", "2875"};
    QTest::newRow("corporate") << "Corporate" << QVariant(1500)
                               << QStringList{"1500", "1000", "2500", "375", "10", "2587.5"};
    QTest::newRow("doctor charge none")
        << "Individual" << QVariant("-") << QStringList{"-", "1000", "1000", "150", "", "1150"};
}

void tst_frmOPDOverallBilling::bill()
{
    QFETCH(QString, accountType);
    QFETCH(QVariant, doctorCharge);
    QFETCH(QStringList, boxes);
    db->scalar("UPDATE Doctors_Maintenance SET ServiceCharges = ?", {doctorCharge});
    addOutpatient(*db, accountType);
    auto *w = openBill<frmOPDOverallBilling>();
    apply(w);
    QVERIFY2(messages->messages().isEmpty(), qPrintable(messages->texts().join('\n')));
    QCOMPARE(w->txtPatientID->text(), "OUT0001");
    QCOMPARE(w->txtAssignedDoctorID->text(), "DOC0001");
    const QStringList got{w->txtDoctorsCharges->text(), w->txtHospitalCharges->text(),
                          w->txtTotal->text(),          w->txtVAT->text(),
                          w->txtDiscount->text(),       w->txtNettTotal->text()};
    QCOMPARE(got, boxes);
}

void tst_frmOPDOverallBilling::refusedWhenDoctorMissing()
{
    addOutpatient(*db, "Individual");
    db->scalar("UPDATE Outpatients_Maintenance SET AssignedDoctorID = 'DOC0009'");
    auto *w = openBill<frmOPDOverallBilling>();
    apply(w);
    QCOMPARE(messages->last().text, "Error! The Assigned Doctor Of This Patient Cannot Be Found!");
    QCOMPARE(messages->last().title, "Doctor Not Found!");
    QVERIFY(w->txtTotal->text().isEmpty());
}

void tst_frmOPDOverallBilling::saveAndPrint()
{
    addOutpatient(*db, "Corporate");
    auto *w = openBill<frmOPDOverallBilling>();
    apply(w);
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().text, "The Record Was Saved Successfully!");
    QVERIFY(!w->cmdSave->isEnabled());
    const auto rows = db->rows("SELECT * FROM Outpatient_Payment_Details");
    QCOMPARE(rows.size(), 1);
    QStringList stored;
    for (const QVariant &v : rows.first())
        stored << v.toString();
    QCOMPARE(stored, (QStringList{"OPD0001", "OUT0001", "Nimal", "Fernando", "Corporate", "DOC0001",
                                  "1500", "1000", "2500", "375", "10", "2587.5"}));
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    QCOMPARE(previews.size(), 1);
    QVERIFY(shownText("RptOutpatientInvoice").contains("OPD0001"));
}

// Only a "PAID" row settles an outpatient; a refused or empty earlier payment does not.
void tst_frmOPDOverallBilling::goToPaymentsRefusesOnlyAPaidPatient_data()
{
    QTest::addColumn<QString>("earlierStatus");
    QTest::addColumn<bool>("refused");
    QTest::newRow("paid") << "PAID" << true;
    QTest::newRow("unpaid") << "UNPAID" << false;
}

void tst_frmOPDOverallBilling::goToPaymentsRefusesOnlyAPaidPatient()
{
    QFETCH(QString, earlierStatus);
    QFETCH(bool, refused);
    addOutpatient(*db, "Individual");
    addPayment(*db, "Outpatient_Billing", "OUT0001", {}, 2875, earlierStatus);
    QPointer<frmOPDOverallBilling> w = openBill<frmOPDOverallBilling>();
    apply(w);
    QTest::mouseClick(w->cmdGoToPayments, Qt::LeftButton);
    if (refused) {
        QCOMPARE(messages->last().text, "This Patient Has Already Settled The Bill!");
        QCOMPARE(messages->last().title, "Bill Already Settled!");
        QVERIFY(w && w->isVisible());
    } else {
        QVERIFY(messages->messages().isEmpty());
    }
}

void tst_frmOPDOverallBilling::chooser_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opens"); // empty: nothing
    QTest::newRow("inpatient") << "cmdInpatient"
                               << "frmIPDOverallBilling";
    QTest::newRow("outpatient") << "cmdOutpatient"
                                << "frmOPDOverallBilling";
    QTest::newRow("close") << "cmdClose"
                           << "";
}

void tst_frmOPDOverallBilling::chooser()
{
    QFETCH(QString, button);
    QFETCH(QString, opens);
    QPointer<QWidget> chooser = showWindow("frmPaymentOptions");
    QVERIFY(chooser);
    QCOMPARE(chooser->windowTitle(), "Please Select Patient Type");
    QTest::mouseClick(chooser->findChild<QPushButton *>(button), Qt::LeftButton);
    flushDeletes();
    QVERIFY(!chooser || !chooser->isVisible());
    for (const char *bill : {"frmIPDOverallBilling", "frmOPDOverallBilling"}) {
        QWidget *w = openWindow(bill);
        QCOMPARE(w && w->isVisible(), opens == bill);
    }
}

// On a tall screen the buttons stand right under the boxes, not halfway down the window.
void tst_frmOPDOverallBilling::buttonsStandUnderTheBoxes()
{
    frmOPDOverallBilling w;
    w.resize(1700, 1000);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto *billing = w.findChild<QGroupBox *>("fraBillingDetails");
    QVERIFY(billing);
    const int groupsEnd = billing->mapTo(&w, QPoint(0, billing->height())).y();
    const int buttonsTop = w.cmdSave->mapTo(&w, QPoint(0, 0)).y();
    QVERIFY2(buttonsTop >= groupsEnd && buttonsTop - groupsEnd < 40,
             qPrintable(QStringLiteral("%1 below the boxes").arg(buttonsTop - groupsEnd)));
}

QTEST_MAIN(tst_frmOPDOverallBilling)
#include "tst_frmOPDOverallBilling.moc"
