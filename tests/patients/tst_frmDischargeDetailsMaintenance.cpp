/*
 * Drives frmDischargeDetailsMaintenance as a user would, through clicks, the inpatient pick-list
 * and answers queued on MessageRecorder. It then checks both the messages shown and the rows left
 * in the temporary database. The helpers build three starting states on top of hospital: an
 * admission that books ROM0001, the same admission paid for, and the same admission already
 * discharged with its room free. init pins the clock so that Add New shows fixed times, and
 * cleanup unpins it and closes leftover windows so no window carries over into the next test. Room
 * state is read back as Booked flags in rowid order.
 */
#include "BillingFixture.h"
#include "PatientFixture.h"
#include "data/Values.h"
#include "patients/DischargePickList.h"
#include "patients/frmDischargeDetailsMaintenance.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace patients;

// The discharge window: the payment gate of its pick-list, the room a discharge frees and its
// delete books again, and the stored discharge whose notes alone may change.
class tst_frmDischargeDetailsMaintenance : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pickListGate_data();
    void pickListGate();
    void saveDischargesAndFreesTheRoom();
    void saveChecksTheGateAgain_data();
    void saveChecksTheGateAgain();
    void pickListServesANewDischargeOnly();
    void updateWritesOnlyTheNotes();
    void deleteReopensTheAdmission_data();
    void deleteReopensTheAdmission();
    void failedRoomWriteChangesNothing_data();
    void failedRoomWriteChangesNothing();
};

namespace {
// The object name by which the pick-list window is found among the top-level windows.
const QString pickList = QStringLiteral("frmInpatientSearchDischarge");
const QString notPaid =
    QStringLiteral("You Cannot Discharge This Patient! He / She Has Not Settled All Payments!");
const QString notAdmitted = QStringLiteral(
    "You Cannot Discharge This Patient! He / She Has No Admission That Has Not Been Discharged!");
const QString alreadyDischarged = QStringLiteral(
    "You Cannot Discharge This Patient! This Admission Has Already Been Discharged!");
const QString success = QStringLiteral("The Patient Has Been Discharged Successfully!");

// Every payment is 1000 in Inpatient_Billing. Only the status and the two identifiers decide
// whether the gate opens.
void payment(TempDatabase &db, const QString &admissionID, const QString &patientID,
             const QString &status)
{
    addPayment(db, "Inpatient_Billing", patientID, admissionID, 1000, status);
}

void setBooked(TempDatabase &db, const QString &room, bool booked)
{
    // scalar runs the UPDATE and its result is ignored. Booked is stored as 1 or 0.
    db.scalar("UPDATE Rooms_Maintenance SET Booked = ? WHERE RoomID = ?", {booked ? 1 : 0, room});
}

QVariantList bookedFlags(TempDatabase &db)
{
    QVariantList flags;
    // Rowid order is the order in which hospital inserts the rooms. So {1, 0, 0} means only
    // ROM0001 is booked.
    for (const QVariantList &row : db.rows("SELECT Booked FROM Rooms_Maintenance ORDER BY rowid"))
        flags << row[0];
    return flags;
}

// INP0001 admitted as ADM0001 to room ROM0001, which the admission books.
void admitted(TempDatabase &db)
{
    hospital(db);
    inpatient(db, "INP0001");
    // A second inpatient gives tests another patient who can take a room or stand in as a wrong
    // PatientID.
    inpatient(db, "INP0002", {{"FirstName", "Amara"}});
    admission(db, "ADM0001", "INP0001", "ROM0001");
    // admission() leaves Booked at 0, so the room an open admission holds is booked here.
    setBooked(db, "ROM0001", true);
}

// The same admission, paid for.
void paidAdmission(TempDatabase &db)
{
    admitted(db);
    payment(db, "ADM0001", "INP0001", "PAID");
}

// The same admission, discharged: its room is free.
void dischargedBefore(TempDatabase &db)
{
    admitted(db);
    discharge(db, "DIS0001", "ADM0001", "INP0001");
    // discharge() writes no room, so the freeing a discharge does is done by hand.
    setBooked(db, "ROM0001", false);
}

void choosePatient(frmDischargeDetailsMaintenance &w, int row)
{
    choosePick(w.cmdInpatientSearchWizard, pickList, row);
}

// Add New, then the first inpatient from the pick-list.
void newDischarge(frmDischargeDetailsMaintenance &w)
{
    w.show();
    QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
    QCOMPARE(w.focusWidget(), w.cmdInpatientSearchWizard); // a discharge starts with its pick
    choosePatient(w, 0);
}

// Select-all and Delete clear the "-" that Add New puts in the box, so the typed text replaces it
// instead of joining it.
void typeNotes(QPlainTextEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}
} // namespace

void tst_frmDischargeDetailsMaintenance::init()
{
    // Add New reads this clock, so the expected discharge date is today and the expected time is
    // 10:05:30.
    pinClock(QDateTime(today, QTime(10, 5, 30)));
}

void tst_frmDischargeDetailsMaintenance::cleanup()
{
    pinClock({});
    closeLeftoverWindows();
}

void tst_frmDischargeDetailsMaintenance::pickListGate_data()
{
    // Each payment row: admission, patient, status. INP0001's first admission ADM0001 has been
    // discharged; ADM0002 is open unless "readmitted" is false.
    QTest::addColumn<bool>("readmitted");
    QTest::addColumn<QList<QStringList>>("payments");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("icon");
    const int critical = QMessageBox::Critical;
    // With no payment row at all, the admission counts as unpaid.
    QTest::newRow("no payment row") << true << QList<QStringList>{} << notPaid << critical;
    QTest::newRow("UNPAID only") << true << QList<QStringList>{{"ADM0002", "INP0001", "UNPAID"}}
                                 << notPaid << critical;
    // A PAID row counts only for the open admission ADM0002, so having paid the discharged ADM0001
    // does not open the gate.
    QTest::newRow("PAID of the earlier admission")
        << true << QList<QStringList>{{"ADM0001", "INP0001", "PAID"}} << notPaid << critical;
    // The status and the patient identifier are matched letter for letter, so "paid" or "inp0001"
    // leave the admission unpaid.
    QTest::newRow("\"paid\" in small letters")
        << true << QList<QStringList>{{"ADM0002", "INP0001", "paid"}} << notPaid << critical;
    QTest::newRow("PAID under the identifier in small letters")
        << true << QList<QStringList>{{"ADM0002", "inp0001", "PAID"}} << notPaid << critical;
    // With no open admission the refusal becomes notAdmitted and its icon a warning, even though
    // ADM0001 was paid.
    QTest::newRow("discharged, not admitted again")
        << false << QList<QStringList>{{"ADM0001", "INP0001", "PAID"}} << notAdmitted
        << int(QMessageBox::Warning);
    // An UNPAID row beside a PAID one for the same admission does not block. An empty refusal and
    // icon 0 mark the case that passes.
    QTest::newRow("PAID of this admission")
        << true
        << QList<QStringList>{{"ADM0002", "INP0001", "UNPAID"}, {"ADM0002", "INP0001", "PAID"}}
        << QString() << 0;
}

void tst_frmDischargeDetailsMaintenance::pickListGate()
{
    QFETCH(bool, readmitted);
    QFETCH(QList<QStringList>, payments);
    QFETCH(QString, refusal);
    QFETCH(int, icon);
    TempDatabase db;
    dischargedBefore(db);
    // ROM0002 and the date and time 2024-05-31 08:00 are what the passing row expects to see in
    // the boxes after the pick.
    if (readmitted)
        admission(db, "ADM0002", "INP0001", "ROM0002",
                  {{"AdmissionDate", "2024-05-31"}, {"AdmissionTime", "08:00:00"}});
    for (const QStringList &p : payments)
        payment(db, p[0], p[1], p[2]);
    MessageRecorder recorder;
    frmDischargeDetailsMaintenance w;
    w.show();
    QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
    // DIS0001 is already stored by dischargedBefore, so Add New offers the next identifier.
    QCOMPARE(w.txtDischargeID->text(), QStringLiteral("DIS0002"));
    choosePatient(w, 0);
    // On a pass no message is shown, the search window is gone, and the boxes hold the open
    // admission ADM0002.
    if (refusal.isEmpty()) {
        QCOMPARE(recorder.texts(), QStringList());
        QVERIFY(!shownWindow<frmInpatientSearchDischarge>());
        QCOMPARE(QStringList({w.txtFirstName->text(), w.txtSurname->text(),
                              w.txtAdmissionID->text(), w.txtPatientID->text(),
                              w.txtAdmissionDate->text(), w.txtAdmissionTime->text()}),
                 QStringList({"Sunil", "Silva", "ADM0002", "INP0001", dateText(QDate(2024, 5, 31)),
                              timeText(QTime(8, 0))}));
        return;
    }
    QCOMPARE(recorder.texts(), QStringList{refusal});
    QCOMPARE(int(recorder.last().icon), icon);
    QVERIFY(topLevel<PickList>(pickList)); // the list stays open for another choice
    // On a refusal no detail of the refused admission reaches the window.
    for (QLineEdit *box : {w.txtFirstName, w.txtAdmissionID, w.txtPatientID, w.txtAdmissionDate})
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
}

void tst_frmDischargeDetailsMaintenance::saveDischargesAndFreesTheRoom()
{
    TempDatabase db;
    paidAdmission(db);
    // Another patient's open admission books ROM0002, a room that Save must leave booked.
    admission(db, "ADM0002", "INP0002", "ROM0002");
    setBooked(db, "ROM0002", true);
    MessageRecorder recorder;
    frmDischargeDetailsMaintenance w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Discharge Details Maintenance"));
    // An idle window offers only adding and moving. Saving, updating, deleting and picking wait
    // for a record.
    for (QPushButton *b : {w.cmdAddNew, w.cmdFirst, w.cmdLast, w.cmdClose})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    for (QPushButton *b : {w.cmdSave, w.cmdUpdate, w.cmdDelete, w.cmdInpatientSearchWizard})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));

    QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
    QCOMPARE(w.txtDischargeID->text(), QStringLiteral("DIS0001"));
    QCOMPARE(w.txtDischargeDate->text(), dateText(today));
    QCOMPARE(w.txtDischargeTime->text(), timeText(QTime(10, 5, 30)));
    QCOMPARE(w.txtAdditionalNotes->toPlainText(), QStringLiteral("-"));
    QVERIFY(w.cmdInpatientSearchWizard->isEnabled() && w.cmdSave->isEnabled());
    // Saving before a patient is picked is refused with an information box, and the new record
    // stays open.
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.last().text, QStringLiteral("Error! You Have Not Selected A Patient!"));
    QCOMPARE(recorder.last().title, QStringLiteral("Error! No Selection!"));
    QCOMPARE(recorder.last().icon, QMessageBox::Information);
    QCOMPARE(w.mode(), RecordWindow::Mode::Adding);

    choosePatient(w, 0);
    typeNotes(w.txtAdditionalNotes, "Went home");
    pinClock(QDateTime(today, QTime(10, 25))); // Save keeps the times Add New showed
    recorder.clear();
    // The queued Yes answers the question Save asks before it discharges.
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.texts(),
             QStringList({"Are You Sure You Wish To Discharge This Patient?", success}));
    QCOMPARE(recorder.messages()[0].title, QStringLiteral("Discharge Patient?"));
    QCOMPARE(recorder.last().title, QStringLiteral("Succesful Discharge Procedure!"));
    // The stored time is 10:05:30 from Add New, not 10:25, and Discharged is 1.
    QCOMPARE(db.rows("SELECT * FROM Discharge_Maintenance"),
             QList<QVariantList>({{"DIS0001", "ADM0001", "INP0001", "Sunil", "Silva", "2024-05-30",
                                   "09:15:00", "2024-06-01", "10:05:30", "Went home", 1}}));
    // The room of the discharged admission alone is free; the admission itself is unchanged.
    QCOMPARE(bookedFlags(db), QVariantList({0, 1, 0}));
    QCOMPARE(db.scalar("SELECT RoomID FROM Inpatients_Admission WHERE AdmissionID = 'ADM0001'"),
             QVariant("ROM0001"));
    // After a save the window goes back to idle with its boxes cleared.
    QCOMPARE(w.mode(), RecordWindow::Mode::Idle);
    QCOMPARE(w.txtDischargeID->text(), QString());
}

void tst_frmDischargeDetailsMaintenance::saveChecksTheGateAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("whileAsked"); // else before Save
    QTest::addColumn<QString>("refusal");
    QTest::newRow("discharged meanwhile") << "discharged" << false << alreadyDischarged;
    QTest::newRow("payment taken back") << "unpaid" << false << notPaid;
    // Overwriting the shown PatientID with INP0002 makes the shown admission belong to someone
    // else.
    QTest::newRow("admission of another patient")
        << "other patient" << false
        << "You Cannot Discharge This Patient! The Admission Shown Is Not His / Hers! Please "
           "Select The Patient Again!";
    QTest::newRow("discharged while asked") << "discharged" << true << alreadyDischarged;
    QTest::newRow("payment taken back while asked") << "unpaid" << true << notPaid;
}

void tst_frmDischargeDetailsMaintenance::saveChecksTheGateAgain()
{
    QFETCH(QString, change);
    QFETCH(bool, whileAsked);
    QFETCH(QString, refusal);
    TempDatabase db;
    paidAdmission(db);
    MessageRecorder recorder;
    frmDischargeDetailsMaintenance w;
    newDischarge(w);
    QCOMPARE(w.txtAdmissionID->text(), QStringLiteral("ADM0001"));
    // Each change makes the discharge unacceptable in a different way: a discharge stored
    // elsewhere, payment withdrawn, or a wrong patient in the box.
    const auto makeChange = [&] {
        if (change == "discharged")
            discharge(db, "DIS0009", "ADM0001", "INP0001");
        else if (change == "unpaid")
            db.scalar("UPDATE Inpatient_Billing SET BillStatus = 'UNPAID'");
        else
            w.txtPatientID->setText("INP0002");
    };
    // Only the other discharge, when that is the change, is stored.
    const int stored = db.scalar("SELECT COUNT(*) FROM Discharge_Maintenance").toInt() +
                       (change == "discharged" ? 1 : 0);
    // Made while the question is open, the change is only visible if Save checks the gate again
    // after the answer.
    if (whileAsked)
        recorder.duringNextQuestion(makeChange);
    else
        makeChange();
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    // A change made before Save is refused without asking. A change made while asked follows the
    // question.
    QStringList told{refusal};
    if (whileAsked)
        told.prepend(QStringLiteral("Are You Sure You Wish To Discharge This Patient?"));
    QCOMPARE(recorder.texts(), told);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Discharge_Maintenance").toInt(), stored);
    // A refused save frees no room, so ROM0001 stays booked.
    QCOMPARE(bookedFlags(db), QVariantList({1, 0, 0}));
    // The new discharge stays open so the user can pick again.
    QCOMPARE(w.mode(), RecordWindow::Mode::Adding);
}

void tst_frmDischargeDetailsMaintenance::pickListServesANewDischargeOnly()
{
    TempDatabase db;
    paidAdmission(db);
    MessageRecorder recorder;
    frmDischargeDetailsMaintenance w;
    newDischarge(w);
    QTest::mouseClick(w.cmdInpatientSearchWizard, Qt::LeftButton);
    QVERIFY(topLevel<PickList>(pickList));
    // Save answered No ends the new discharge: the list goes with it and stores nothing.
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.last().text, QStringLiteral("No Modifications Have Taken Place!"));
    // Pending deletes are flushed first so that a list already scheduled for deletion is not still
    // found.
    flushDeletes();
    QVERIFY(!shownWindow<frmInpatientSearchDischarge>());
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Discharge_Maintenance").toInt(), 0);
    // ROM0001 stays booked because nothing was discharged.
    QCOMPARE(bookedFlags(db), QVariantList({1, 0, 0}));
}

void tst_frmDischargeDetailsMaintenance::updateWritesOnlyTheNotes()
{
    TempDatabase db;
    dischargedBefore(db);
    MessageRecorder recorder;
    frmDischargeDetailsMaintenance w;
    w.show();
    // Picking the grid's first row shows the stored discharge DIS0001.
    clickRow(w.grid, 0);
    QCOMPARE(w.txtDischargeID->text(), QStringLiteral("DIS0001"));
    QCOMPARE(w.txtAdmissionDate->text(), dateText(QDate(2024, 5, 30)));
    QVERIFY(w.cmdUpdate->isEnabled() && w.cmdDelete->isEnabled());
    QVERIFY(!w.cmdSave->isEnabled());
    QVERIFY(!w.cmdInpatientSearchWizard->isEnabled()); // a stored discharge keeps its patient
    QVERIFY(w.txtPatientID->isReadOnly() && !w.txtAdditionalNotes->isReadOnly());

    typeNotes(w.txtAdditionalNotes, "Collected by his wife");
    w.txtPatientID->setText("INP0002"); // never written by Update
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
    QCOMPARE(recorder.last().text, QStringLiteral("The Record Was Updated Successfully!"));
    QCOMPARE(recorder.last().title, QStringLiteral("Succesful Update Procedure"));
    // PatientID keeps the stored INP0001 although the box showed INP0002.
    QCOMPARE(db.rows("SELECT PatientID, AdditionalNotes, Discharged FROM Discharge_Maintenance"),
             QList<QVariantList>({{"INP0001", "Collected by his wife", 1}}));
    // Update writes no room, so all three stay free as dischargedBefore left them.
    QCOMPARE(bookedFlags(db), QVariantList({0, 0, 0}));
}

void tst_frmDischargeDetailsMaintenance::deleteReopensTheAdmission_data()
{
    QTest::addColumn<QString>("since");
    QTest::addColumn<bool>("whileAsked"); // the change comes while the question is open
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("title");
    const QString roomTaken = QStringLiteral("Sorry! This Discharge Cannot Be Deleted! Its Room "
                                             "Has Been Booked For Another Patient Since!");
    const QString readmitted = QStringLiteral(
        "Sorry! This Discharge Cannot Be Deleted! The Patient Has Been Admitted Again Since!");
    // An empty since means nothing happens, and an empty refusal marks the delete that goes
    // through.
    QTest::newRow("room still free") << "" << false << QString() << QString();
    QTest::newRow("room taken by another patient")
        << "room taken" << false << roomTaken << "Room Already Booked!";
    QTest::newRow("patient admitted again")
        << "readmitted" << false << readmitted << "Patient Admitted Again!";
    // Another copy of the program books the room or admits the patient after the question.
    QTest::newRow("room taken while asked")
        << "room taken" << true << roomTaken << "Room Already Booked!";
    QTest::newRow("admitted again while asked")
        << "readmitted" << true << readmitted << "Patient Admitted Again!";
}

void tst_frmDischargeDetailsMaintenance::deleteReopensTheAdmission()
{
    QFETCH(QString, since);
    QFETCH(bool, whileAsked);
    QFETCH(QString, refusal);
    QFETCH(QString, title);
    TempDatabase db;
    dischargedBefore(db);
    // In "room taken", another patient's admission books the freed ROM0001. In "readmitted",
    // INP0001 is admitted again into ROM0002.
    const auto happen = [&] {
        if (since == "room taken") {
            admission(db, "ADM0002", "INP0002", "ROM0001");
            setBooked(db, "ROM0001", true);
        } else if (since == "readmitted") {
            admission(db, "ADM0002", "INP0001", "ROM0002");
            setBooked(db, "ROM0002", true);
        }
    };
    if (!whileAsked)
        happen();
    MessageRecorder recorder;
    frmDischargeDetailsMaintenance w;
    w.show();
    clickRow(w.grid, 0);
    // The flags are taken after the row is shown. When the change comes while asked, they are
    // taken again inside the question, so a refusal is compared with the state after the change.
    QVariantList flagsBefore = bookedFlags(db);
    const QString question =
        QStringLiteral("Are You Sure You Wish To Delete Discharge ID DIS0001's Record?");
    if (whileAsked)
        recorder.duringNextQuestion([&] {
            happen();
            flagsBefore = bookedFlags(db);
        });
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    const int left = db.scalar("SELECT COUNT(*) FROM Discharge_Maintenance").toInt();
    if (refusal.isEmpty()) {
        QCOMPARE(recorder.texts(),
                 QStringList({"Are You Sure You Wish To Delete Discharge ID DIS0001's Record?",
                              "The Record Has Been Deleted Successfully!"}));
        QCOMPARE(left, 0);
        QCOMPARE(bookedFlags(db), QVariantList({1, 0, 0})); // the admission holds its room again
        return;
    }
    QCOMPARE(recorder.texts(),
             whileAsked ? QStringList({question, refusal}) : QStringList{refusal});
    QCOMPARE(recorder.last().title, title);
    QCOMPARE(recorder.last().icon, QMessageBox::Warning);
    QCOMPARE(left, 1);
    // A refused delete writes no room, whichever room the change booked.
    QCOMPARE(bookedFlags(db), flagsBefore);
}

void tst_frmDischargeDetailsMaintenance::failedRoomWriteChangesNothing_data()
{
    QTest::addColumn<bool>("saving");
    QTest::newRow("save") << true;
    QTest::newRow("delete") << false;
}

void tst_frmDischargeDetailsMaintenance::failedRoomWriteChangesNothing()
{
    QFETCH(bool, saving);
    TempDatabase db;
    if (saving)
        paidAdmission(db);
    else
        dischargedBefore(db);
    // Snapshots of the discharge table and the room flags, which neither action may change once
    // the room write fails.
    const QList<QVariantList> before = db.rows("SELECT * FROM Discharge_Maintenance");
    const QVariantList flagsBefore = bookedFlags(db);
    MessageRecorder recorder;
    frmDischargeDetailsMaintenance w;
    w.show();
    if (saving)
        newDischarge(w);
    else
        clickRow(w.grid, 0);
    // The trigger is installed after the window is ready, so only the room update of Save or
    // Delete fails. Save frees ROM0001 and Delete books it again, both by changing Booked.
    failWrites("Rooms_Maintenance", "UPDATE");
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(saving ? w.cmdSave : w.cmdDelete, Qt::LeftButton);
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QVERIFY(!recorder.texts().contains(success));
    QVERIFY(
        !recorder.texts().contains(QStringLiteral("The Record Has Been Deleted Successfully!")));
    // The discharge row and the room update are stored together or not at all, so the failed room
    // write leaves the discharge table as it was.
    QCOMPARE(db.rows("SELECT * FROM Discharge_Maintenance"), before);
    QCOMPARE(bookedFlags(db), flagsBefore);
    // The window keeps its mode: Adding for a new discharge, Showing for a stored one.
    QCOMPARE(w.mode(), saving ? RecordWindow::Mode::Adding : RecordWindow::Mode::Showing);
}

QTEST_MAIN(tst_frmDischargeDetailsMaintenance)
#include "tst_frmDischargeDetailsMaintenance.moc"
