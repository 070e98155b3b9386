/*
 * Tests the medical-treatment add windows for inpatients and outpatients against a temporary
 * database seeded with patients and medicines, with the clock pinned so stored dates are fixed.
 * Each test picks a patient and a medicine through the wizard buttons and types a quantity. It
 * queues answers on a MessageRecorder in the order the window asks: confirm the add, acknowledge
 * the result, add another. It then checks the boxes, the grid, the nett total and the rows in the
 * treatment tables. The last test also builds the service windows and checks that Escape declines
 * another add.
 */
#include "TreatmentFixture.h"
#include "data/Clock.h"
#include "data/Values.h"
#include "data/Variables.h"
#include "treatments/frmAddMedicalTreatments.h"
#include "treatments/frmAddServiceTreatments.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>

using TreatmentWindow = std::function<AddTreatmentWindow *()>;
// Registers the window factory type with the meta-type system, so QTest::addColumn can hold it as
// test data in escapeDeclinesAnotherTreatment_data.
Q_DECLARE_METATYPE(TreatmentWindow)

namespace {
using Answer = QMessageBox::StandardButton;

// Expected message texts, compared in order with what MessageRecorder captured. An add raises
// addQuestion, then either added or the no-modification notice, then anotherQuestion.
const QString addQuestion = QStringLiteral("Are You Sure You Wish To Add This Record?");
const QString added = QStringLiteral("The Record Was Added Successfully!");
const QString anotherQuestion =
    QStringLiteral("Do You Wish To Add Another Medication For This Patient?");
// The two texts a Delete raises when it is confirmed with Yes: the question first, then the
// notice.
const QString removeQuestion = QStringLiteral("Are You Sure You Wish To Remove This Medication?");
const QString removed = QStringLiteral("The Medication Has Been Removed Successfully!");

// Patient and medicine picked by row of their lists, the quantity typed.
void fill(frmAddMedicalTreatments &w, int patient, int medicine, const QString &qty)
{
    // Inpatient and outpatient windows are told apart by the object name suffix, which picks the
    // search window each wizard button is expected to open.
    const bool in = w.objectName().endsWith("In");
    choosePick(w.cmdPatientSearchWizard,
               in ? "frmInpatientsSearchMedicals" : "frmOutpatientSearchMeds", patient);
    choosePick(w.cmdMedicineSearchWizard, in ? "frmSearchMedsWizard" : "frmMedicinesWizardOut",
               medicine);
    QTest::keyClicks(w.txtQty, qty);
}

// A confirmed add, then Yes to another for the same patient.
void addOne(frmAddMedicalTreatments &w, MessageRecorder &messages, int medicine, const QString &qty)
{
    // Picks only a medicine, so a patient must already be chosen; after a Yes to another, addPaths
    // shows the patient boxes stay filled for the next add.
    choosePick(w.cmdMedicineSearchWizard,
               w.objectName().endsWith("In") ? "frmSearchMedsWizard" : "frmMedicinesWizardOut",
               medicine);
    QTest::keyClicks(w.txtQty, qty);
    // Answers are queued before the click because the modal questions are raised inside it. Yes to
    // the last question keeps the window open for further adds.
    messages.answer(Answer::Yes);
    messages.answer(Answer::Ok);
    messages.answer(Answer::Yes);
    w.cmdAdd->click();
}
} // namespace

class tst_frmAddMedicalTreatments : public QObject
{
    Q_OBJECT
private slots:
    // Sets the user name that the close question begins with, so closeAsks can compare the whole
    // text.
    void init() { currentUserFullName = QStringLiteral("Ann Fernando"); }
    // Clears the pinned clock after each test, so no later test inherits a fixed time.
    void cleanup() { pinClock({}); }
    void opensEmpty();
    void escapeDeclinesAnotherTreatment_data();
    void escapeDeclinesAnotherTreatment();
    void addPaths_data();
    void addPaths();
    void totals_data();
    void totals();
    void compulsoryGroups_data();
    void compulsoryGroups();
    void quantityKeys();
    void deletesPickedRowByKey();
    void deleteOfRowAlreadyGone();
    void nettTotalCountsThisOpeningOnly();
    void identifiersNeverRepeat();
    void dateIsTheDayOfTheAdd();
    void closeAsks();
    void closeBoxActsAsClose();
    void totalShowsWithoutScrolling();
};

void tst_frmAddMedicalTreatments::opensEmpty()
{
    TempDatabase db;
    // Pinned before the window is built, because the date box is filled on opening.
    pinClock(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    frmAddMedicalTreatmentsIn w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Add Medical Treatments"));
    QCOMPARE(w.txtDateOfIssue->text(), dateText(QDate(2026, 3, 9)));
    QCOMPARE(w.txtTotal->text(), QStringLiteral("0"));
    QCOMPARE(w.txtNettTotal->text(), QStringLiteral("0"));
    QVERIFY(w.cmdAdd->isEnabled());
    QVERIFY(!w.cmdDelete->isEnabled());
    QVERIFY(w.cmdClose->isEnabled());
    // The grid starts disabled; addPaths shows it becomes enabled only after a stored add.
    QVERIFY(!w.grid->isEnabled());
    QCOMPARE(w.grid->objectName(), QStringLiteral("dgrdMedicalTreatmentsInfo"));
    QVERIFY(w.txtPatientID->isReadOnly() && w.txtUnitPrice->isReadOnly() &&
            w.txtTotal->isReadOnly() && !w.txtQty->isReadOnly());
    // At most three digits; with a leading zero refused (see quantityKeys), a quantity stays
    // within 1..999.
    QCOMPARE(w.txtQty->maxLength(), 3);
    QCOMPARE(w.cmdPatientSearchWizard->toolTip(), QStringLiteral("Click Here to select a Patient"));
    QCOMPARE(w.cmdMedicineSearchWizard->toolTip(),
             QStringLiteral("Click Here to select a Medicine"));
}

void tst_frmAddMedicalTreatments::addPaths_data()
{
    QTest::addColumn<bool>("inpatients");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("another");
    // Four inpatient combinations of confirming the add and wanting another, plus one outpatient
    // row that checks the other table and its identifier prefix.
    QTest::newRow("in: add, another") << true << true << true;
    QTest::newRow("in: add, no more") << true << true << false;
    QTest::newRow("in: declined, another") << true << false << true;
    QTest::newRow("in: declined, no more") << true << false << false;
    QTest::newRow("out: add, another") << false << true << true;
}

void tst_frmAddMedicalTreatments::addPaths()
{
    QFETCH(bool, inpatients);
    QFETCH(bool, confirm);
    QFETCH(bool, another);
    TempDatabase db;
    seedTreatmentData(db);
    MessageRecorder messages;
    pinClock(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    QPointer<frmAddMedicalTreatments> w;
    if (inpatients)
        w = new frmAddMedicalTreatmentsIn;
    else
        w = new frmAddMedicalTreatmentsOut;
    // WA_DeleteOnClose together with the QPointer lets the test see the window delete itself on
    // closing, since the pointer then reads null.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    // Patient row 1, medicine row 0 and quantity 3: the unit price of 250 gives 250 x 3 = 750
    // before anything is stored.
    fill(*w, 1, 0, "3");
    QCOMPARE(w->txtTotal->text(), QStringLiteral("750"));
    // The second answer acknowledges either the success notice or the no-modification notice; the
    // another question comes whichever way the add went.
    messages.answer(confirm ? Answer::Yes : Answer::No);
    messages.answer(Answer::Ok);
    messages.answer(another ? Answer::Yes : Answer::No);
    w->cmdAdd->click();

    const QString table = inpatients ? "Medical_Treatments" : "Medical_Treatments_Out";
    const QString patient = inpatients ? "INP0002" : "OUT0002";
    const QString id = inpatients ? "MTR0001" : "OMT0001";
    // A confirmed add writes one row whose columns are, in order: identifier, patient, first name,
    // surname, medicine ID, medicine name, date, unit price, quantity and total. A declined add
    // writes nothing.
    if (confirm) {
        QCOMPARE(messages.texts(), QStringList({addQuestion, added, anotherQuestion}));
        QCOMPARE(messages.messages()[1].title, QStringLiteral("Succesful Save Procedure!"));
        QCOMPARE(db.rows("SELECT * FROM " + table),
                 QList<QVariantList>({{id, patient, "Kamala", "Silva", "MED0001", "Panadol",
                                       "2026-03-09", 250, 3, 750}}));
    } else {
        QCOMPARE(messages.texts(),
                 QStringList({addQuestion, "No Modifications Have Taken Place!", anotherQuestion}));
        QCOMPARE(messages.messages()[1].title, QStringLiteral("No Modifications!"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM " + table).toInt(), 0);
    }
    QCOMPARE(messages.messages()[0].title, QStringLiteral("Add This Record?"));
    QCOMPARE(messages.messages()[2].title, QStringLiteral("Add New Medication?"));
    if (!another) {
        QTRY_VERIFY(!w); // closed at once, without the closing question
        // Three messages means no closing question followed the No.
        QCOMPARE(messages.messages().size(), 3);
        return;
    }
    // Another medicine for the same patient: the medicine boxes empty, Close disabled.
    QCOMPARE(w->txtPatientID->text(), patient);
    QCOMPARE(w->txtMedicineID->text() + w->txtMedicineName->text() + w->txtUnitPrice->text() +
                 w->txtQty->text(),
             QString());
    QCOMPARE(w->txtTotal->text(), QStringLiteral("0"));
    QVERIFY(!w->cmdClose->isEnabled());
    // The nett total grows only with confirmed adds, and the grid is enabled and filled only by
    // stored rows.
    QCOMPARE(w->txtNettTotal->text(), confirm ? QStringLiteral("750") : QStringLiteral("0"));
    QCOMPARE(w->grid->isEnabled(), confirm);
    QCOMPARE(w->grid->model()->rowCount(), confirm ? 1 : 0);
    // On this path the window stays open, so the test deletes it itself.
    delete w;
}

void tst_frmAddMedicalTreatments::totals_data()
{
    QTest::addColumn<QStringList>("steps"); // "med:<row>", "qty:<keys>"
    QTest::addColumn<QString>("total");
    QTest::addColumn<QVariantList>("stored"); // UnitPrice, Qty, Total; empty: nothing added
    QTest::newRow("250 x 3") << QStringList{"med:0", "qty:3"} << "750" << QVariantList{250, 3, 750};
    // The quantity is kept when the medicine changes, and the total is recomputed with the new
    // price: 12.5 x 3 = 37.5.
    QTest::newRow("quantity typed, then medicine changed")
        << QStringList{"med:0", "qty:3", "med:1"} << "37.5" << QVariantList{12.5, 3, 37.5};
    // A quantity typed before any medicine is used once a medicine brings a price: 250 x 4 = 1000.
    QTest::newRow("quantity before any medicine")
        << QStringList{"qty:4", "med:0"} << "1000" << QVariantList{250, 4, 1000};
    QTest::newRow("price with decimals")
        << QStringList{"med:1", "qty:7"} << "87.5" << QVariantList{12.5, 7, 87.5};
    // The blank is refused, which leaves 12: 250 x 12 = 3000.
    QTest::newRow("blank inside the quantity")
        << QStringList{"med:0", "qty:1 2"} << "3000" << QVariantList{250, 12, 3000};
    // A total of 0 is refused by the compulsory check, whether it comes from a zero quantity, an
    // emptied box or a zero price, so stored is empty.
    QTest::newRow("zero quantity") << QStringList{"med:0", "qty:0"} << "0" << QVariantList{};
    // Backspace removes the only digit and leaves the box empty.
    QTest::newRow("quantity emptied")
        << QStringList{"med:0", "qty:3", "qty:\b"} << "0" << QVariantList{};
    QTest::newRow("medicine priced 0") << QStringList{"med:2", "qty:5"} << "0" << QVariantList{};
}

void tst_frmAddMedicalTreatments::totals()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, total);
    QFETCH(QVariantList, stored);
    TempDatabase db;
    seedTreatmentData(db);
    MessageRecorder messages;
    frmAddMedicalTreatmentsIn w;
    // Patient row 0 is picked first in every case, so only the medicine and the quantity decide
    // the outcome.
    choosePick(w.cmdPatientSearchWizard, "frmInpatientsSearchMedicals", 0);
    // Steps run in the row's order: med:N picks medicine row N, qty:\b presses Backspace, and any
    // other qty: types its keys.
    for (const QString &s : steps) {
        if (s.startsWith("med:"))
            choosePick(w.cmdMedicineSearchWizard, "frmSearchMedsWizard", s.mid(4).toInt());
        else if (s == "qty:\b")
            QTest::keyClick(w.txtQty, Qt::Key_Backspace);
        else
            QTest::keyClicks(w.txtQty, s.mid(4));
    }
    QCOMPARE(w.txtTotal->text(), total);
    // Typing 0 into the empty box is refused with its own message, so earlier messages are cleared
    // before the add is checked.
    messages.clear();
    messages.answer(Answer::Yes);
    messages.answer(Answer::Ok);
    messages.answer(Answer::Yes);
    w.cmdAdd->click();
    // An empty stored list marks a case that must be refused before any question is asked, leaving
    // both the table and the nett total untouched.
    if (stored.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList({"Error! Please Fill-in The Highlighted Textfields! "
                                                "They Are Compulsory!"}));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM Medical_Treatments").toInt(), 0);
        QCOMPARE(w.txtNettTotal->text(), QStringLiteral("0"));
        return;
    }
    QCOMPARE(db.rows("SELECT UnitPrice, Qty, Total FROM Medical_Treatments"),
             QList<QVariantList>({stored}));
    QCOMPARE(w.txtNettTotal->text(), total);
    // A second add sums exactly: 750 + 40 style figures never drift.
    addOne(w, messages, 1, "1");
    // Compares Money values rather than text, so for example 37.5 + 12.5 must come to exactly 50.
    QCOMPARE(w.nettTotal(), *Money::fromText(total) + *Money::fromText(u"12.5"));
}

void tst_frmAddMedicalTreatments::compulsoryGroups_data()
{
    QTest::addColumn<bool>("patient");
    QTest::addColumn<bool>("medicine");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QStringList>("marked");
    const QStringList patientBoxes{"txtPatientID", "txtFirstName", "txtSurname"};
    const QStringList medicineBoxes{"txtMedicineID", "txtMedicineName", "txtUnitPrice"};
    const QStringList qtyBoxes{"txtQty", "txtTotal"};
    // Each row lists the boxes expected in the missing colour; every other checked box must show
    // the filled colour. Boxes are marked by group: patient, medicine, and quantity with its
    // total.
    QTest::newRow("nothing") << false << false << "" << patientBoxes + medicineBoxes + qtyBoxes;
    // With a medicine and a quantity of 2 but no patient, only the three patient boxes are marked.
    QTest::newRow("no patient") << false << true << "2" << patientBoxes;
    QTest::newRow("no quantity") << true << true << "" << qtyBoxes;
}

void tst_frmAddMedicalTreatments::compulsoryGroups()
{
    QFETCH(bool, patient);
    QFETCH(bool, medicine);
    QFETCH(QString, qty);
    QFETCH(QStringList, marked);
    TempDatabase db;
    seedTreatmentData(db);
    MessageRecorder messages;
    frmAddMedicalTreatmentsIn w;
    if (patient)
        choosePick(w.cmdPatientSearchWizard, "frmInpatientsSearchMedicals", 0);
    if (medicine)
        choosePick(w.cmdMedicineSearchWizard, "frmSearchMedsWizard", 0);
    QTest::keyClicks(w.txtQty, qty);
    w.cmdAdd->click();
    // Only the refusal is shown, because the add stops before the confirm question.
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Please Fill Highlighted Textfields"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    for (QLineEdit *box : w.findChildren<QLineEdit *>()) {
        // Only boxes the form checks are compared. The date box is skipped because the window
        // fills it on opening.
        if (!w.form()->boxes().contains(box) || box == w.txtDateOfIssue)
            continue;
        const QColor expected =
            marked.contains(box->objectName()) ? BoxForm::missingColour() : BoxForm::filledColour();
        QVERIFY2(baseColour(box) == expected, qPrintable(box->objectName()));
    }
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Medical_Treatments").toInt(), 0);
}

void tst_frmAddMedicalTreatments::quantityKeys()
{
    TempDatabase db;
    MessageRecorder messages;
    frmAddMedicalTreatmentsIn w;
    w.show();
    // The letter is dropped and the warning label shows; the digit before it stays.
    QTest::keyClicks(w.txtQty, "1a");
    QCOMPARE(w.txtQty->text(), QStringLiteral("1"));
    QVERIFY(w.picInvalidTypingMsg->isVisible());
    QCOMPARE(w.picInvalidTypingMsg->text(),
             QStringLiteral("Sorry! You Can Type Only Whole Numeric Digits Here!"));
    w.form()->tick(); // the timer's second is up
    QVERIFY(!w.picInvalidTypingMsg->isVisible());
    // The box already holds 1, so typing 0 and 0 gives 100, and the 5 would be a fourth character,
    // over the limit of 3.
    QTest::keyClicks(w.txtQty, "005");
    QCOMPARE(w.txtQty->text(), QStringLiteral("100")); // the fourth character is refused
    w.txtQty->clear();
    // A zero typed as the first character is refused outright with a message box.
    QTest::keyClicks(w.txtQty, "0");
    QCOMPARE(w.txtQty->text(), QString());
    QCOMPARE(messages.last().text, QStringLiteral("Error! The Figure Cannot Begin With Zero!"));
    QCOMPARE(messages.last().title, QStringLiteral("Cannot Begin Figure With 0!"));
}

void tst_frmAddMedicalTreatments::deletesPickedRowByKey()
{
    TempDatabase db;
    seedTreatmentData(db);
    MessageRecorder messages;
    frmAddMedicalTreatmentsIn w;
    choosePick(w.cmdPatientSearchWizard, "frmInpatientsSearchMedicals", 0);
    addOne(w, messages, 0, "3"); // 750
    // Picking a grid row enables Delete.
    clickRow(w.grid, 0);
    QVERIFY(w.cmdDelete->isEnabled());
    addOne(w, messages, 1, "4"); // 50: the grid is refilled, the pick is gone
    // 750 + 12.5 x 4 = 800.
    QCOMPARE(w.txtNettTotal->text(), QStringLiteral("800"));
    QVERIFY(!w.cmdDelete->isEnabled());
    // Row 1 holds MTR0002, the second add, so only that identifier is removed.
    clickRow(w.grid, 1);
    messages.clear();
    messages.answer(Answer::Yes);
    w.cmdDelete->click();
    QCOMPARE(messages.texts(), QStringList({removeQuestion, removed}));
    QCOMPARE(messages.messages()[0].title, QStringLiteral("Remove Medication?"));
    QCOMPARE(messages.messages()[0].defaultButton, QMessageBox::No); // Enter keeps the row
    QCOMPARE(messages.messages()[1].title, QStringLiteral("Successfully Removed Medication!"));
    QCOMPARE(db.rows("SELECT TreatmentID, Total FROM Medical_Treatments"),
             QList<QVariantList>({{"MTR0001", 750}}));
    // The nett total drops by that row's 50.
    QCOMPARE(w.txtNettTotal->text(), QStringLiteral("750"));
    QCOMPARE(w.grid->model()->rowCount(), 1);
    QVERIFY(!w.cmdDelete->isEnabled());
    QVERIFY(!w.cmdClose->isEnabled()); // the patient still has a row

    // No keeps the row; Delete is disabled again either way.
    clickRow(w.grid, 0);
    messages.clear();
    messages.answer(Answer::No);
    w.cmdDelete->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Medication Was Not Removed!"));
    QCOMPARE(messages.last().title, QStringLiteral("Medication Not Removed!"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    // Delete is disabled after a No as well, so every delete needs a fresh pick.
    QVERIFY(!w.cmdDelete->isEnabled());
    QCOMPARE(w.txtNettTotal->text(), QStringLiteral("750"));

    // The last row of the patient gone: the nett total is 0 again and Close comes back.
    clickRow(w.grid, 0);
    messages.answer(Answer::Yes);
    w.cmdDelete->click();
    QCOMPARE(w.txtNettTotal->text(), QStringLiteral("0"));
    QCOMPARE(w.grid->model()->rowCount(), 0);
    QVERIFY(w.cmdClose->isEnabled());
}

void tst_frmAddMedicalTreatments::deleteOfRowAlreadyGone()
{
    TempDatabase db;
    seedTreatmentData(db);
    MessageRecorder messages;
    frmAddMedicalTreatmentsIn w;
    choosePick(w.cmdPatientSearchWizard, "frmInpatientsSearchMedicals", 0);
    // Adds 250 x 2 = 500 as MTR0001 and 12.5 x 2 = 25 as MTR0002, for a nett total of 525.
    addOne(w, messages, 0, "2");
    addOne(w, messages, 1, "2");
    clickRow(w.grid, 0);
    // Removes the picked row's record from the database directly, so the window's Delete finds
    // nothing to remove.
    db.scalar("DELETE FROM Medical_Treatments WHERE TreatmentID = 'MTR0001'");
    messages.clear();
    messages.answer(Answer::Yes);
    w.cmdDelete->click();
    QCOMPARE(messages.last().text,
             QStringLiteral("The Medication Could Not Be Removed: It No Longer Exists!"));
    QCOMPARE(messages.last().title, QStringLiteral("Medication Not Found!"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    // The other row stays; the grid shows what the database holds.
    QCOMPARE(db.scalar("SELECT TreatmentID FROM Medical_Treatments").toString(), "MTR0002");
    QCOMPARE(w.grid->model()->rowCount(), 1);
    // The nett total stays 525, because only a removal the window itself made takes a row's total
    // off.
    QCOMPARE(w.txtNettTotal->text(), QStringLiteral("525"));
}

void tst_frmAddMedicalTreatments::nettTotalCountsThisOpeningOnly()
{
    TempDatabase db;
    seedTreatmentData(db);
    // An earlier row for INP0001, the patient at row 0, with a total of 1000. The grid lists it,
    // but this opening's nett total must not count it.
    db.insert("Medical_Treatments", {{"TreatmentID", "MTR0001"},
                                     {"PatientID", "INP0001"},
                                     {"FirstName", "Nimal"},
                                     {"Surname", "Perera"},
                                     {"MedicineID", "MED0001"},
                                     {"MedicineName", "Panadol"},
                                     {"DateOfIssue", "2026-01-02"},
                                     {"UnitPrice", 250},
                                     {"Qty", 4},
                                     {"Total", 1000}});
    MessageRecorder messages;
    frmAddMedicalTreatmentsIn w;
    choosePick(w.cmdPatientSearchWizard, "frmInpatientsSearchMedicals", 0);
    addOne(w, messages, 0, "1"); // 250
    QCOMPARE(w.grid->model()->rowCount(), 2);
    clickRow(w.grid, 0); // the row stored before the window opened
    messages.answer(Answer::Yes);
    w.cmdDelete->click();
    QCOMPARE(w.txtNettTotal->text(), QStringLiteral("250")); // not -750
    // The older MTR0001 is still removed from the database; the new add got MTR0002 because
    // MTR0001 was already taken.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Medical_Treatments").toInt(), 1);
    QCOMPARE(db.scalar("SELECT TreatmentID FROM Medical_Treatments").toString(), "MTR0002");
}

void tst_frmAddMedicalTreatments::identifiersNeverRepeat()
{
    TempDatabase db;
    seedTreatmentData(db);
    MessageRecorder messages;
    frmAddMedicalTreatmentsIn w;
    choosePick(w.cmdPatientSearchWizard, "frmInpatientsSearchMedicals", 0);
    addOne(w, messages, 0, "1");
    addOne(w, messages, 0, "2");
    // Row 1 is MTR0002. After it is removed, the next add still gets MTR0003, so a freed
    // identifier is not reused.
    clickRow(w.grid, 1);
    messages.answer(Answer::Yes);
    w.cmdDelete->click();
    addOne(w, messages, 0, "3");
    QCOMPARE(db.rows("SELECT TreatmentID, Qty FROM Medical_Treatments"),
             QList<QVariantList>({{"MTR0001", 1}, {"MTR0003", 3}}));
}

void tst_frmAddMedicalTreatments::dateIsTheDayOfTheAdd()
{
    TempDatabase db;
    seedTreatmentData(db);
    MessageRecorder messages;
    // The window opens a minute before midnight and the add happens two minutes later, on the next
    // day. The stored date and the date box follow the time of the add, not the time of opening.
    pinClock(QDateTime(QDate(2026, 3, 9), QTime(23, 59)));
    frmAddMedicalTreatmentsIn w;
    choosePick(w.cmdPatientSearchWizard, "frmInpatientsSearchMedicals", 0);
    pinClock(QDateTime(QDate(2026, 3, 10), QTime(0, 1)));
    addOne(w, messages, 0, "1");
    QCOMPARE(db.scalar("SELECT DateOfIssue FROM Medical_Treatments").toString(), "2026-03-10");
    QCOMPARE(w.txtDateOfIssue->text(), dateText(QDate(2026, 3, 10)));
}

void tst_frmAddMedicalTreatments::closeAsks()
{
    TempDatabase db;
    MessageRecorder messages;
    QPointer<frmAddMedicalTreatmentsIn> w = new frmAddMedicalTreatmentsIn;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->cmdClose->click(); // No by default
    QCOMPARE(messages.last().text,
             QStringLiteral("Ann Fernando, Are You Sure You Wish To Close This Interface?"));
    QCOMPARE(messages.last().title, QStringLiteral("Close Interface?"));
    // With the default No the window stays open.
    QVERIFY(w);
    messages.answer(Answer::Yes);
    w->cmdClose->click();
    // Yes closes the window and WA_DeleteOnClose deletes it later, which clears the QPointer;
    // QTRY_VERIFY waits for that deferred deletion.
    QTRY_VERIFY(!w);
}

// The frame's close box asks before dropping a treatment picked and not added, and is refused
// while Close is off (the patient has rows added in this opening).
void tst_frmAddMedicalTreatments::closeBoxActsAsClose()
{
    TempDatabase db;
    seedTreatmentData(db);
    MessageRecorder messages;
    const QStringList asked{"Ann Fernando, Are You Sure You Wish To Close This Interface?"};
    QPointer<frmAddMedicalTreatmentsIn> w = new frmAddMedicalTreatmentsIn;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    fill(*w, 0, 0, "3");
    // close() returns false when the question is declined, and the typed quantity is kept.
    QVERIFY(!w->close()); // No
    QCOMPARE(messages.texts(), asked);
    QCOMPARE(w->txtQty->text(), "3");
    messages.answer(Answer::Yes);
    messages.answer(Answer::Ok);
    messages.answer(Answer::Yes);
    w->cmdAdd->click();
    QVERIFY(!w->cmdClose->isEnabled());
    messages.clear();
    // With Close disabled after a stored add, close() is refused without any question.
    QVERIFY(!w->close());
    QVERIFY(messages.messages().isEmpty());
    QVERIFY(w);
}

// In the room a child window has at 1366x768, the grid's last column (the total) and every
// caption show whole without scrolling, however long the names it lists; a wider window gives the
// names back.
void tst_frmAddMedicalTreatments::totalShowsWithoutScrolling()
{
    TempDatabase db;
    seedTreatmentData(db);
    const QString longName = QStringLiteral("Paracetamol And Codeine Phosphate Syrup");
    // Long names and a large price and total in a stored row widen what the columns must fit.
    db.insert("Medical_Treatments", {{"TreatmentID", "MTR0001"},
                                     {"PatientID", "INP0001"},
                                     {"FirstName", "Wijesinghe Mudiyanselage Nimal"},
                                     {"Surname", "Wickramasinghe Jayawardena"},
                                     {"MedicineID", "MED0001"},
                                     {"MedicineName", longName},
                                     {"DateOfIssue", "2026-01-02"},
                                     {"UnitPrice", 123456.75},
                                     {"Qty", 40},
                                     {"Total", 4938270}});
    MessageRecorder messages;
    frmAddMedicalTreatmentsIn w;
    w.resize(1140, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    choosePick(w.cmdPatientSearchWizard, "frmInpatientsSearchMedicals", 0);
    addOne(w, messages, 0, "1");
    QCOMPARE(w.grid->model()->rowCount(), 2);
    // Right edge of the last column in viewport coordinates; for the total to show without
    // scrolling, it must lie within the viewport width.
    const auto lastEdge = [&w] {
        const int last = w.grid->model()->columnCount() - 1;
        return w.grid->columnViewportPosition(last) + w.grid->columnWidth(last);
    };
    // Lets pending layout and resize events run, so the column widths are final before they are
    // measured.
    QCoreApplication::processEvents();
    QVERIFY2(
        lastEdge() <= w.grid->viewport()->width(),
        qPrintable(QStringLiteral("%1 > %2").arg(lastEdge()).arg(w.grid->viewport()->width())));
    QCOMPARE(w.grid->horizontalScrollBar()->maximum(), 0);
    const int total = w.grid->model()->columnCount() - 1;
    // Column 5 is the name column expected to give up width; it matches the medicine name's place
    // in the table's column order.
    const int name = 5;
    const QAbstractItemView *view = w.grid; // the hint is public only here
    QVERIFY(w.grid->columnWidth(total) >= view->sizeHintForColumn(total)); // the total whole
    const QHeaderView *captions = w.grid->horizontalHeader();
    for (int c = 0; c <= total; ++c)
        QVERIFY2(w.grid->columnWidth(c) >= captions->sectionSizeHint(c),
                 qPrintable(w.grid->model()->headerData(c, Qt::Horizontal).toString()));
    // At this width the name column is narrower than its content hint, so room was taken from it;
    // at 2400 wide it gets its full hint back.
    const int squeezed = w.grid->columnWidth(name);
    QVERIFY(squeezed < view->sizeHintForColumn(name));
    w.resize(2400, 600);
    QCoreApplication::processEvents();
    QCOMPARE(w.grid->columnWidth(name), view->sizeHintForColumn(name));
}

void tst_frmAddMedicalTreatments::escapeDeclinesAnotherTreatment_data()
{
    QTest::addColumn<TreatmentWindow>("make");
    QTest::addColumn<QString>("patients");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("question");
    const QString medication =
        QStringLiteral("Do You Wish To Add Another Medication For This Patient?");
    const QString service =
        QStringLiteral("Do You Wish To Add Another Service Treatment For This Patient?");
    // Each row gives a factory for one window, the search windows its patient and item wizards are
    // expected to open, and the question asked after an add.
    QTest::newRow("inpatient medication")
        << TreatmentWindow([] { return new frmAddMedicalTreatmentsIn; })
        << "frmInpatientsSearchMedicals"
        << "frmSearchMedsWizard" << medication;
    QTest::newRow("outpatient medication")
        << TreatmentWindow([] { return new frmAddMedicalTreatmentsOut; })
        << "frmOutpatientSearchMeds"
        << "frmMedicinesWizardOut" << medication;
    QTest::newRow("inpatient service")
        << TreatmentWindow([] { return new frmAddServiceTreatmentsIn; })
        << "frmInpatientsSearchAndFind"
        << "frmServicesSearchAndFind" << service;
    QTest::newRow("outpatient service")
        << TreatmentWindow([] { return new frmAddServiceTreatmentsOut; })
        << "frmOutpatientsSearchAndFind"
        << "frmServicesSearchNFind" << service;
}

// After an add each add-treatment window asks whether another is to be added; Escape answers No,
// which closes the window, as the clerk is done.
void tst_frmAddMedicalTreatments::escapeDeclinesAnotherTreatment()
{
    QFETCH(TreatmentWindow, make);
    QFETCH(QString, patients);
    QFETCH(QString, items);
    QFETCH(QString, question);
    TempDatabase db;
    seedTreatmentData(db);
    currentUserFullName = QStringLiteral("Ann Perera");
    QPointer<AddTreatmentWindow> w = make();
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    // Waits until the window is active before picking, because the answers here come from key
    // presses.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    choosePick(w->cmdPatientSearchWizard, patients, 0);
    QVERIFY(w);
    // Medical windows have cmdMedicineSearchWizard and service windows have
    // cmdServiceSearchWizard. The pattern finds whichever exists, and the count checks there is
    // exactly one.
    const auto itemButtons = w->findChildren<QPushButton *>(
        QRegularExpression(QStringLiteral("^cmd(Medicine|Service)SearchWizard$")));
    QCOMPARE(itemButtons.size(), 1);
    choosePick(itemButtons.first(), items, 0);
    // Only windows with a txtQty box get a quantity; on the service windows findChild returns null
    // and the typing is skipped.
    if (auto *qty = w->findChild<QLineEdit *>(QStringLiteral("txtQty")))
        QTest::keyClicks(qty, QStringLiteral("2"));
    KeyboardAnswers keys(question);
    w->cmdAdd->click();
    // Three questions are asked: the confirm question, the success notice and the another
    // question. Escape on the last one yields No.
    QCOMPARE(keys.asked.size(), 3);
    QCOMPARE(keys.asked.last(), question);
    QCOMPARE(int(keys.escapeAnswered), int(QMessageBox::No));
    QTRY_VERIFY(!w);
}

QTEST_MAIN(tst_frmAddMedicalTreatments)
#include "tst_frmAddMedicalTreatments.moc"
