#include "BillingFixture.h"
#include "billing/PaymentHandOver.h"
#include "billing/frmIPDOverallBilling.h"
#include "common/DateBox.h"
#include "common/Seams.h"
#include "data/Variables.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>

class tst_frmIPDOverallBilling : public BillTest
{
    Q_OBJECT
private slots:
    void workedExample_data();
    void workedExample();
    void billsTheOpenAdmissionOnly();
    void refusals_data();
    void refusals();
    void tooLargeBillKeepsTheWindow();
    void noTreatmentsClosesBoth();
    void paidAdmissionIsSettled();
    void saveOncePerComputation();
    void printAfterNoStaysDisabled();
    void closeBoxActsAsClose();
    void datesLockedToTheComputation();
    void goToPaymentsChecksPaidAgain();
    void saveChecksPaidAgain();
    void handOverFigures_data();
    void handOverFigures();
    void viewOnlyNeverSaves();

private:
    QPointer<PickList> apply(frmIPDOverallBilling *w, int row = 0);
};

QPointer<PickList> tst_frmIPDOverallBilling::apply(frmIPDOverallBilling *w, int row)
{
    return choosePick(w->wizardButton(), "frmInpatientSearchBilling", row);
}

void tst_frmIPDOverallBilling::workedExample_data()
{
    QTest::addColumn<QString>("accountType");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("net");
    QTest::newRow("corporate") << "Corporate"
                               << "10"
                               << "15680.7675";
    QTest::newRow("individual") << "Individual"
                                << ""
                                << "17423.075";
    QTest::newRow("small c gets no discount") << "corporate"
                                              << ""
                                              << "17423.075";
}

void tst_frmIPDOverallBilling::workedExample()
{
    QFETCH(QString, accountType);
    QFETCH(QString, discount);
    QFETCH(QString, net);
    addWorkedExample(*db, accountType);
    auto *w = openBill<frmIPDOverallBilling>();
    QPointer<PickList> list = apply(w);
    QVERIFY(messages->messages().isEmpty());
    QVERIFY(!list);

    QCOMPARE(w->txtPatientID->text(), "INP0001");
    QCOMPARE(w->txtAdmissionID->text(), "ADM0001");
    QCOMPARE(w->dtpAdmissionDate->date(), QDate(2026, 3, 10));
    QCOMPARE(w->txtNoOfDays->text(), "3");
    QCOMPARE(w->txtDoctorsCharges->text(), "4500");
    QCOMPARE(w->txtMedicalTreatmentCharges->text(), "450.5");
    QCOMPARE(w->txtServiceTreatmentCharges->text(), "1200");
    QCOMPARE(w->txtRoomCharges->text(), "6000");
    QCOMPARE(w->txtHospitalCharges->text(), "3000");
    QCOMPARE(w->txtTotal->text(), "15150.5");
    QCOMPARE(w->txtVAT->text(), "2272.575");
    QCOMPARE(w->findChild<QLineEdit *>("txtDiscount")->text(), discount);
    QCOMPARE(w->txtNettTotal->text(), net);
}

// A patient who comes back is billed for the new stay: the earlier admission's treatments and
// its "PAID" payment count no more.
void tst_frmIPDOverallBilling::billsTheOpenAdmissionOnly()
{
    addInpatient(*db, "INP0001", "Individual");
    addAdmission(*db, "ADM0001", "INP0001", "2026-01-05");
    addMedicine(*db, "INP0001", "2026-01-06", 999, 1, 999);
    addService(*db, "INP0001", "2026-01-06", 999);
    addPayment(*db, "Inpatient_Billing", "INP0001", "ADM0001", 5000, "PAID");
    db->insert("Discharge_Maintenance",
               {{"DischargeID", "DIS0001"}, {"AdmissionID", "ADM0001"}, {"PatientID", "INP0001"}});
    addAdmission(*db, "ADM0002", "INP0001", "2026-03-12");
    addMedicine(*db, "INP0001", "2026-03-12", 40, 2, 80);
    addService(*db, "INP0001", "2026-03-12", 20);

    auto *w = openBill<frmIPDOverallBilling>();
    apply(w);
    QVERIFY2(messages->messages().isEmpty(), qPrintable(messages->texts().join('\n')));
    QCOMPARE(w->txtAdmissionID->text(), "ADM0002");
    QCOMPARE(w->txtNoOfDays->text(), "1");
    QCOMPARE(w->txtMedicalTreatmentCharges->text(), "80");
    QCOMPARE(w->txtServiceTreatmentCharges->text(), "20");
}

void tst_frmIPDOverallBilling::refusals_data()
{
    QTest::addColumn<QString>("change"); // what the fixture gets wrong
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    QTest::newRow("no admission") << "no admission"
                                  << "Error! This Patient Has No Open Admission To Bill!"
                                  << "No Admission Found!";
    QTest::newRow("discharged") << "discharged"
                                << "Error! This Patient Has No Open Admission To Bill!"
                                << "No Admission Found!";
    QTest::newRow("doctor missing") << "doctor missing"
                                    << "Error! The Assigned Doctor Of This Patient Cannot Be Found!"
                                    << "Doctor Not Found!";
    QTest::newRow("room missing") << "room missing"
                                  << "Error! The Room Of This Patient's Admission Cannot Be Found!"
                                  << "Room Not Found!";
    QTest::newRow("company missing")
        << "company missing"
        << "Error! The Company Of This Corporate Patient Cannot Be Found!"
        << "Company Not Found!";
    QTest::newRow("doctor charge blank")
        << "doctor charge blank"
        << "Error! The Assigned Doctor's Service Charge Is Not A Number!"
        << "Invalid Figure!";
    QTest::newRow("room cost letters")
        << "room cost letters"
        << "Error! The Room Cost Of This Patient's Room Is Not A Number!"
        << "Invalid Figure!";
    QTest::newRow("discount above 100") << "discount above 100"
                                        << "Error! The Discount Allowed Must Be Between 0 And 100!"
                                        << "Invalid Discount!";
    // Figures past the money range, or that would not read back as computed, are named.
    QTest::newRow("services too large")
        << "services too large"
        << "Error! The Service Treatment Charges Total Is Too Large!"
        << "Invalid Figure!";
    QTest::newRow("room charges too large") << "room charges too large"
                                            << "Error! The Room Charges Total Is Too Large!"
                                            << "Invalid Figure!";
    QTest::newRow("total too large") << "total too large"
                                     << "Error! The Total Is Too Large!"
                                     << "Invalid Figure!";
    QTest::newRow("nett total too large") << "nett total too large"
                                          << "Error! The Nett Total Is Too Large!"
                                          << "Invalid Figure!";
    QTest::newRow("nett total not stored exactly")
        << "nett total inexact"
        << "Error! The Nett Total Cannot Be Stored Exactly! A Figure Keeps At Most 15 Digits, And "
           "A Fraction Is 0.0001 Or More."
        << "Invalid Figure!";
    QTest::newRow("billing date before admission")
        << "billing before admission"
        << "Error! The Billing Date Cannot Be Before The Admission Date!"
        << "Invalid Billing Date!";
}

void tst_frmIPDOverallBilling::refusals()
{
    QFETCH(QString, change);
    QFETCH(QString, text);
    QFETCH(QString, title);
    addWorkedExample(*db, "Corporate");
    // A second patient whose bill fills the boxes first: a refusal must not leave them showing.
    addInpatient(*db, "INP0002", "Individual");
    addAdmission(*db, "ADM0002", "INP0002", "2026-03-12");
    addMedicine(*db, "INP0002", "2026-03-12", 10, 1, 10);
    addService(*db, "INP0002", "2026-03-12", 10);

    auto *w = openBill<frmIPDOverallBilling>();
    apply(w, 1);
    QCOMPARE(w->txtPatientID->text(), "INP0002");

    const QString patient = "PatientID = 'INP0001'";
    if (change == "no admission")
        db->scalar("DELETE FROM Inpatients_Admission WHERE " + patient);
    else if (change == "discharged")
        db->insert(
            "Discharge_Maintenance",
            {{"DischargeID", "DIS0001"}, {"AdmissionID", "ADM0001"}, {"PatientID", "INP0001"}});
    else if (change == "doctor missing")
        db->scalar("UPDATE Inpatients_Admission SET AssignedDoctorID = 'DOC0009' WHERE " + patient);
    else if (change == "room missing")
        db->scalar("UPDATE Inpatients_Admission SET RoomID = 'ROM0009' WHERE " + patient);
    else if (change == "company missing")
        db->scalar("UPDATE Inpatients_Maintenance SET CompanyID = 'COM0009' WHERE " + patient);
    else if (change == "doctor charge blank")
        db->scalar("UPDATE Doctors_Maintenance SET ServiceCharges = NULL");
    else if (change == "room cost letters")
        db->scalar("UPDATE Rooms_Maintenance SET RoomCost = 'abc'");
    else if (change == "discount above 100")
        db->scalar("UPDATE Companies_Maintenance SET DiscountAllowed = 150");
    else if (change == "services too large")
        for (int i = 0; i < 2; ++i)
            addService(*db, "INP0001", "2026-03-11", qint64(5'000'000'000'000));
    else if (change == "room charges too large") // three days
        db->scalar("UPDATE Rooms_Maintenance SET RoomCost = 4000000000000");
    else if (change == "total too large")
        for (const char *table :
             {"Service_Treatments SET ServiceCharge", "Medical_Treatments SET Total"})
            db->scalar(QString("UPDATE %1 = 4500000000000 WHERE ").arg(table) + patient);
    else if (change == "nett total too large") // the tax and the total still fit
        db->scalar("UPDATE Service_Treatments SET ServiceCharge = 8100000000000 WHERE " + patient);
    else if (change == "nett total inexact") // a total of 123456789012.5 less 10 percent
        db->scalar("UPDATE Service_Treatments SET ServiceCharge = 123456775062 WHERE " + patient);

    PickList *list = openPickList(w->wizardButton(), "frmInpatientSearchBilling");
    QVERIFY(list);
    if (change == "billing before admission")
        w->dtpTodaysDate->setDate(QDate(2026, 3, 9));
    applyPick(list, 0);

    QCOMPARE(messages->messages().size(), 1);
    QCOMPARE(messages->last().text, text);
    QCOMPARE(messages->last().title, title);
    QCOMPARE(messages->last().icon, QMessageBox::Critical);
    QVERIFY(list->isVisible());
    for (QLineEdit *box : {w->txtPatientID, w->txtAdmissionID, w->txtNoOfDays, w->txtTotal,
                           w->txtVAT, w->txtNettTotal, w->txtDoctorsCharges})
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
}

// Two services of 5,000,000,000,000 once ended the program at Apply; now the bill is refused
// by name, again at every try, and the same window bills the next patient.
void tst_frmIPDOverallBilling::tooLargeBillKeepsTheWindow()
{
    addWorkedExample(*db, "Individual");
    for (int i = 0; i < 2; ++i)
        addService(*db, "INP0001", "2026-03-12", qint64(5'000'000'000'000));
    addInpatient(*db, "INP0002", "Individual");
    addAdmission(*db, "ADM0002", "INP0002", "2026-03-12");
    addMedicine(*db, "INP0002", "2026-03-12", 10, 1, 10);
    addService(*db, "INP0002", "2026-03-12", 10);

    auto *w = openBill<frmIPDOverallBilling>();
    QPointer<PickList> list;
    for (int i = 1; i <= 2; ++i) {
        list = apply(w, 0);
        QVERIFY(list && list->isVisible());
        QCOMPARE(messages->messages().size(), i);
        QCOMPARE(messages->last().text, "Error! The Service Treatment Charges Total Is Too Large!");
        QCOMPARE(messages->last().title, "Invalid Figure!");
        QCOMPARE(w->txtPatientID->text(), QString());
        list->close();
        flushDeletes();
    }
    QVERIFY(w->isVisible());
    list = apply(w, 1);
    QCOMPARE(messages->messages().size(), 2);
    QVERIFY(!list);
    QCOMPARE(w->txtPatientID->text(), "INP0002");
    QCOMPARE(w->txtTotal->text(), "4520"); // a day of doctor, room and hospital, and 20
}

void tst_frmIPDOverallBilling::noTreatmentsClosesBoth()
{
    addInpatient(*db, "INP0001", "Individual");
    addAdmission(*db, "ADM0001", "INP0001", "2026-03-10");
    addMedicine(*db, "INP0001", "2026-03-10", 10, 1, 10);
    // A service before this admission does not count for it.
    addService(*db, "INP0001", "2026-03-01", 10);
    QPointer<frmIPDOverallBilling> w = openBill<frmIPDOverallBilling>();
    QPointer<PickList> list = apply(w);
    QCOMPARE(messages->last().text, "You Cannot Continue Because You Have Not Added Either Medical "
                                    "Treatments Or Medical Services For This Patient!");
    QCOMPARE(messages->last().title, "Patient Records Missing!");
    QTRY_VERIFY(!w || !w->isVisible());
    QTRY_VERIFY(!list || !list->isVisible());
}

void tst_frmIPDOverallBilling::paidAdmissionIsSettled()
{
    addWorkedExample(*db, "Individual");
    addPayment(*db, "Inpatient_Billing", "INP0001", "ADM0001", 100, "UNPAID");
    addPayment(*db, "Inpatient_Billing", "INP0001", "ADM0001", 200, "PAID");
    auto *w = openBill<frmIPDOverallBilling>();
    apply(w);
    QCOMPARE(messages->last().text, "This Patient Has Already Settled All Payments!");
    QCOMPARE(messages->last().title, "Bill Settled In Full!");
    QVERIFY(w->txtPatientID->text().isEmpty());
}

void tst_frmIPDOverallBilling::saveOncePerComputation()
{
    addWorkedExample(*db, "Individual");
    auto *w = openBill<frmIPDOverallBilling>();
    apply(w);
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().text, "The Record Was Saved Successfully!");
    QCOMPARE(messages->last().title, "Succesful Save Procedure!");
    QVERIFY(!w->cmdSave->isEnabled());
    QVERIFY(w->cmdPrint->isEnabled());
    QCOMPARE(w->findChild<QLineEdit *>("txtDiscount")->text(), "-");

    const auto rows = db->rows("SELECT * FROM Inpatient_Payment_Details");
    QCOMPARE(rows.size(), 1);
    const QVariantList expected{"IPD0001",    "ADM0001",    "INP0001",    "Kamal",   "Silva",
                                "Individual", "DOC0001",    "DEP0001",    "Surgery", 2,
                                "ROM0001",    "2026-03-10", "2026-03-12", 3,         4500,
                                450.5,        1200,         6000,         3000,      15150.5,
                                2272.575,     "-",          17423.075};
    QCOMPARE(rows.first().size(), expected.size());
    for (int c = 0; c < expected.size(); ++c)
        QCOMPARE(rows.first()[c].toString(), expected[c].toString());

    // The next computation allows the next Save, and Print waits for it.
    apply(w);
    QVERIFY(w->cmdSave->isEnabled());
    QVERIFY(!w->cmdPrint->isEnabled());
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(db->scalar("SELECT group_concat(OverallInBillID) FROM Inpatient_Payment_Details"),
             "IPD0001,IPD0002");

    QPointer<frmIPDOverallBilling> guard = w;
    // A bill that can no longer be printed leaves the window open.
    db->rows("UPDATE Inpatient_Payment_Details SET rowid = rowid + 100");
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    QCOMPARE(messages->last().text, "The saved row to print was not found.9999");
    QCOMPARE(messages->last().icon, QMessageBox::Critical);
    flushDeletes();
    QVERIFY(guard && guard->isVisible());
    QVERIFY(previews.isEmpty());
    db->rows("UPDATE Inpatient_Payment_Details SET rowid = rowid - 100");
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    QCOMPARE(previews.size(), 1);
    const QString invoice = shownText("RptInpatientInvoice");
    QVERIFY(invoice.contains("INP0001") && invoice.contains("ADM0001"));
    QTRY_VERIFY(!guard || !guard->isVisible());
}

void tst_frmIPDOverallBilling::printAfterNoStaysDisabled()
{
    addWorkedExample(*db, "Corporate");
    auto *w = openBill<frmIPDOverallBilling>();
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().text, "Error! You Have Not Selected A Patient!");
    QCOMPARE(messages->last().title, "Please Select A Patient!");
    apply(w);
    messages->answer(QMessageBox::No);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().text, "No Modifications Have Taken Place!");
    QCOMPARE(messages->last().title, "No Modifications!");
    QVERIFY(!w->cmdPrint->isEnabled());
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM Inpatient_Payment_Details").toInt(), 0);
}

// The stored dates are those the figures were computed from.
void tst_frmIPDOverallBilling::datesLockedToTheComputation()
{
    addWorkedExample(*db, "Individual");
    auto *w = openBill<frmIPDOverallBilling>();
    // Before a patient is applied no placeholder admission date is offered.
    QCOMPARE(w->dtpAdmissionDate->text().trimmed(), QString());
    QVERIFY(!w->dtpAdmissionDate->isEnabled());
    w->dtpTodaysDate->setDate(QDate(2026, 3, 13));
    apply(w);
    QCOMPARE(w->dtpAdmissionDate->text(), QLocale().toString(QDate(2026, 3, 10), dateBoxFormat()));
    QCOMPARE(w->txtNoOfDays->text(), "4");
    QVERIFY(!w->dtpTodaysDate->isEnabled());
    QVERIFY(!w->dtpAdmissionDate->isEnabled());

    // Opening the list frees them for the next computation; closing it without one puts back
    // the dates of the bill shown.
    PickList *list = openPickList(w->wizardButton(), "frmInpatientSearchBilling");
    QVERIFY(w->dtpTodaysDate->isEnabled());
    w->dtpTodaysDate->setDate(QDate(2026, 3, 20));
    QTest::mouseClick(list->cmdClose, Qt::LeftButton);
    QTRY_VERIFY(!w->dtpTodaysDate->isEnabled());
    QCOMPARE(w->dtpTodaysDate->date(), QDate(2026, 3, 13));

    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(db->scalar("SELECT TodaysDate || ' ' || LengthOfStay FROM Inpatient_Payment_Details"),
             "2026-03-13 4");
}

void tst_frmIPDOverallBilling::goToPaymentsChecksPaidAgain()
{
    addWorkedExample(*db, "Individual");
    auto *w = openBill<frmIPDOverallBilling>();
    QTest::mouseClick(w->cmdGoToPayments, Qt::LeftButton);
    QCOMPARE(messages->last().text,
             "You Cannot Go To The Payments Process Until You Select A Patient!");
    QCOMPARE(messages->last().title, "Please Select A Patient!");
    apply(w);
    addPayment(*db, "Inpatient_Billing", "INP0001", "ADM0001", 17423, "PAID");
    QTest::mouseClick(w->cmdGoToPayments, Qt::LeftButton);
    QCOMPARE(messages->last().text, "This Patient Has Already Settled All Payments!");
    QVERIFY(w->isVisible());
}

// Paid in full while the Save question was up: the admission is settled, so no bill is written.
void tst_frmIPDOverallBilling::saveChecksPaidAgain()
{
    addWorkedExample(*db, "Individual");
    auto *w = openBill<frmIPDOverallBilling>();
    apply(w);
    messages->duringNextQuestion(
        [&] { addPayment(*db, "Inpatient_Billing", "INP0001", "ADM0001", 17423, "PAID"); });
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().text, "This Patient Has Already Settled All Payments!");
    QCOMPARE(messages->last().title, "Bill Settled In Full!");
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM Inpatient_Payment_Details").toInt(), 0);
    QVERIFY(!w->cmdPrint->isEnabled());
}

void tst_frmIPDOverallBilling::handOverFigures_data()
{
    QTest::addColumn<QString>("payable");
    QTest::addColumn<QString>("paidSoFar");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<bool>("paid");
    QTest::newRow("first instalment") << "17423"
                                      << "0"
                                      << "17423" << false;
    QTest::newRow("after 5000 and 2000") << "17423"
                                         << "7000"
                                         << "10423" << false;
    QTest::newRow("all paid before") << "17423"
                                     << "17423"
                                     << "0" << true;
    QTest::newRow("nothing payable, nothing paid") << "0"
                                                   << "0"
                                                   << "0" << false;
}

void tst_frmIPDOverallBilling::handOverFigures()
{
    QFETCH(QString, payable);
    QFETCH(QString, paidSoFar);
    QFETCH(QString, balance);
    QFETCH(bool, paid);
    const PaymentHandOver h = bill::withPaidSoFar({.totalPayable = *Money::fromText(payable)},
                                                  *Money::fromText(paidSoFar));
    QCOMPARE(h.paidSoFar.toStorage(), paidSoFar);
    QCOMPARE(h.balanceOwing.toStorage(), balance);
    QCOMPARE(h.paid, paid);
}

void tst_frmIPDOverallBilling::viewOnlyNeverSaves()
{
    addWorkedExample(*db, "Individual");
    auto *w = openBill<frmIPDOverallBilling>();
    w->setViewOnly(); // as "View Overall Patient Bill" opens it
    QVERIFY(!w->cmdSave->isEnabled());
    apply(w);
    QCOMPARE(w->txtNettTotal->text(), "17423.075");
    QVERIFY(!w->cmdSave->isEnabled());
    QVERIFY(!w->cmdGoToPayments->isEnabled());
}

// The frame's close box asks before dropping a bill computed and not saved, is refused while
// Close is off, and asks nothing once the bill is saved.
void tst_frmIPDOverallBilling::closeBoxActsAsClose()
{
    currentUserFullName = "Ann Lee";
    const QStringList asked{"Ann Lee, Are You Sure You Wish To Close This Interface?"};
    addWorkedExample(*db, "Individual");
    QPointer<frmIPDOverallBilling> w = openBill<frmIPDOverallBilling>();
    apply(w);
    messages->clear();
    QVERIFY(!w->close()); // No
    QCOMPARE(messages->texts(), asked);
    QCOMPARE(w->txtNettTotal->text(), "17423.075");
    w->cmdClose->setEnabled(false);
    QVERIFY(!w->close());
    QCOMPARE(messages->texts(), asked);
    w->cmdClose->setEnabled(true);
    messages->answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages->last().text, "The Record Was Saved Successfully!");
    messages->clear();
    QVERIFY(w->close());
    QVERIFY(messages->messages().isEmpty());
}

QTEST_MAIN(tst_frmIPDOverallBilling)
#include "tst_frmIPDOverallBilling.moc"
