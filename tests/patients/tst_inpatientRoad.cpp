/*
 * Tests the three-step inpatient road: Step 1 stores the patient, Step 2 the guardian, Step 3 the
 * admission. Each save hands the identifiers to the next window, and the admission sets the Booked
 * flag of its room in Rooms_Maintenance. initTestCase registers every window once so helpers can
 * open them by name. init pins the clock, which the stored admission date and time reflect, and
 * cleanup releases it and closes leftover windows. Cases seed rows with the fixture helpers, drive
 * the windows with clicks and pick lists, and answer questions through a MessageRecorder or a
 * custom handler. Several run SQL while a save question is open, to change the data mid-save.
 */
#include "PatientFixture.h"
#include "app/registerWindows.h"
#include "common/Messages.h"
#include "data/SharedRecordsets.h"
#include "patients/AdmissionSteps.h"
#include "patients/frmAdmitPatient.h"
#include "patients/frmGuardiansMaintenance.h"
#include "patients/frmInpatientsMaintenance.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <functional>
#include <memory>

using WindowMaker = std::function<QWidget *()>;
// Registers the window factory type so stepWindowsKeyOrder_data can carry it as a data column.
Q_DECLARE_METATYPE(WindowMaker)

using namespace patients;

// The inpatient road: Step 1, Step 2 and Step 3 with the hand-over between them, the rooms an
// admission books, and the Step buttons.
class tst_inpatientRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void wholeRoad();
    void guardianChecksInOrder_data();
    void guardianChecksInOrder();
    void guardianUpdateDeclinedKeepsTheBoxes();
    void admissionCompulsoryCheck();
    void bookedRoomRefusedAtSave();
    void roomMarkedWhileAskedIsRefused();
    void failedRoomWriteStoresNoAdmission();
    void admissionIdentifierTakenMeanwhile();
    void updateMovesTheRoom();
    void newDepartmentEmptiesWardAndRoom();
    void wardOutsideDepartmentRefused();
    void stepButtonsFindThePatientsRecords();
    void stepButtonsStartWhatIsMissing();
    void stepButtonKeepsAPendingRecord();
    void reopenedGuardiansKeepANewGuardian();
    void admissionFitsASmallScreen();
    void stepButtonWithNoPatientSaysSo_data();
    void stepButtonWithNoPatientSaysSo();
    void ownStepNeverEnabled_data();
    void ownStepNeverEnabled();
    void emptiedGuardianSearchKeepsStepButtons();
    void guardianLastReadsTheTable();
    void handOverSaveRefusesUnstoredIds_data();
    void handOverSaveRefusesUnstoredIds();
    void stepWindowsKeyOrder_data();
    void stepWindowsKeyOrder();
};

namespace {
// Returns null once the guardian window has closed. Tests wait on that with QTRY_VERIFY after a
// hand-over.
frmGuardiansMaintenance *guardianWindow()
{
    return topLevel<frmGuardiansMaintenance>("frmGuardiansMaintenance");
}

frmAdmitPatient *admissionWindow()
{
    return topLevel<frmAdmitPatient>("frmAdmitPatient");
}

// Fills the boxes a guardian save needs. NIC and home phone are left alone and are stored as "-",
// as wholeRoad's expected row shows.
void fillGuardian(frmGuardiansMaintenance *g)
{
    QTest::keyClicks(g->txtFirstName, "Kamala");
    QTest::keyClicks(g->txtSurname, "Silva");
    g->cboGender->setCurrentIndex(1);
    QTest::keyClicks(g->txtAddress, "Galle");
    g->txtPhoneMob->setText("0771234567");
    QTest::keyClicks(g->txtOccupation, "Nurse");
    QTest::keyClicks(g->txtRelationToPatient, "Wife");
}

// An admission prepared for INP0001 and its guardian, with everything chosen but the room.
frmAdmitPatient *preparedAdmission(TempDatabase &db)
{
    // Seeds the hospital, one patient and its guardian, then steps into Step 3. Returns null when
    // that step fails, so callers can QVERIFY it.
    hospital(db);
    inpatient(db, "INP0001");
    guardian(db, "GRD0001", "INP0001");
    const bool stepped = stepToAdmission("INP0001", "GRD0001");
    if (!stepped)
        return nullptr;
    frmAdmitPatient *a = admissionWindow();
    // Status index 4 is stored as "Ailment" (see wholeRoad). The first doctor, department and ward
    // are picked. With that ward, row 0 of the room list is ROM0001.
    a->cboPatientStatus->setCurrentIndex(4);
    a->txtReasonForStatus->setPlainText("Fever");
    choosePick(a->cmdAssignedDoctorWizardButton, "frmAssignedDocSelectionWizard", 0);
    choosePick(a->cmdDepartmentIDWizardButton, "frmDepartmentsSearchWizardAdmit", 0);
    choosePick(a->cmdWardIDWizardButton, "frmWardsSearchWizardAdmit", 0);
    return a;
}

// Shows the first guardian, then searches and empties the search again, as a clerk would.
void searchAndEmpty(frmGuardiansMaintenance *g)
{
    QTest::mouseClick(g->cmdFirst, Qt::LeftButton);
    // Typing one letter and erasing it leaves the search box empty, which empties the guardian
    // boxes (see emptiedGuardianSearchKeepsStepButtons).
    g->cboSearchType->setCurrentIndex(1);
    QTest::keyClicks(g->txtSearch, "K");
    QTest::keyClick(g->txtSearch, Qt::Key_Backspace);
}

QVariant booked(TempDatabase &db, const QString &room)
{
    // The room's Booked flag: 1 when booked, 0 when free.
    return db.scalar("SELECT Booked FROM Rooms_Maintenance WHERE RoomID = ?", {room});
}
} // namespace

void tst_inpatientRoad::initTestCase()
{
    // Registered once, before any case, so showWindow, showWindowOf and the step helpers can
    // create windows by name.
    registerAllWindows();
}

void tst_inpatientRoad::init()
{
    // Seconds are included so the stored admission time, 10:05:30, can be compared exactly.
    pinClock(QDateTime(today, QTime(10, 5, 30)));
}

void tst_inpatientRoad::cleanup()
{
    pinClock({});
    closeLeftoverWindows();
}

void tst_inpatientRoad::wholeRoad()
{
    TempDatabase db;
    hospital(db);
    MessageRecorder recorder;
    auto *p = showWindowOf<frmInpatientsMaintenance>();
    QTest::mouseClick(p->cmdAddNew, Qt::LeftButton);
    QTest::keyClicks(p->txtFirstName, "Sunil");
    QTest::keyClicks(p->txtSurname, "Silva");
    p->cboGender->setCurrentIndex(0);
    p->dtpDateOfBirth->setDate(QDate(1980, 5, 17));
    QTest::keyClicks(p->txtAddress, "Galle");
    p->txtPhoneHome->setText("0912233");
    QTest::keyClicks(p->txtPatientOccupation, "Teacher");
    p->cboCivilStatus->setCurrentIndex(0);
    p->cboAccountType->setCurrentIndex(1);
    // The answer applies to the next question, the one Save asks before writing.
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(p->cmdSave, Qt::LeftButton);

    // Saving Step 1 opened the guardian window without any click.
    frmGuardiansMaintenance *g = guardianWindow();
    QVERIFY(g);
    fillGuardian(g);
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(g->cmdSave, Qt::LeftButton);
    // The guardian save names Step 3 and the stored row takes GRD0001 for patient INP0001.
    QCOMPARE(recorder.last().text,
             QStringLiteral("The Record Was Saved Successfully! You Will Now Be Taken To Step 3!"));
    QCOMPARE(recorder.last().title, QStringLiteral("Succesful Save Procedure!"));
    QCOMPARE(db.rows("SELECT * FROM Guardians_Maintenance"),
             QList<QVariantList>({{"GRD0001", "INP0001", "Kamala", "Silva", "Female", "-", "Galle",
                                   "-", "0771234567", "Nurse", "Wife"}}));

    // The guardian window closes after the hand-over on a later event, so this waits.
    QTRY_VERIFY(!guardianWindow());
    frmAdmitPatient *a = admissionWindow();
    QVERIFY(a);
    // Step 3 opens in Adding with the next admission number and both handed-over identifiers. The
    // referring doctor and the notes hold "-" and the reason is empty.
    QCOMPARE(a->mode(), RecordWindow::Mode::Adding);
    QCOMPARE(a->txtAdmissionID->text(), QStringLiteral("ADM0001"));
    QCOMPARE(a->txtPatientID->text(), QStringLiteral("INP0001"));
    QCOMPARE(a->txtGuardianID->text(), QStringLiteral("GRD0001"));
    QCOMPARE(a->txtReferredDoctorID->text(), QStringLiteral("-"));
    QCOMPARE(a->txtReferredDoctorName->text(), QStringLiteral("-"));
    QCOMPARE(a->txtAdditionalNotes->toPlainText(), QStringLiteral("-"));
    QCOMPARE(a->txtReasonForStatus->toPlainText(), QString());
    QVERIFY(!a->txtAdmissionDate->text().isEmpty() && !a->txtAdmissionTime->text().isEmpty());
    // While adding, Save and every pick wizard are on, and navigation, Update, Close, the other
    // Step buttons and the search are off.
    for (QPushButton *b :
         {a->cmdSave, a->cmdReferredDoctorIDWizardButton, a->cmdAssignedDoctorWizardButton,
          a->cmdDepartmentIDWizardButton, a->cmdWardIDWizardButton, a->cmdRoomIDWizardButton})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    for (QPushButton *b : {a->cmdClose, a->cmdUpdate, a->cmdFirst, a->cmdStep1, a->cmdStep2,
                           a->cmdLaunchInpatientSearch})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));

    a->cboPatientStatus->setCurrentIndex(4);
    QTest::keyClicks(a->txtReasonForStatus, "Fever");
    choosePick(a->cmdReferredDoctorIDWizardButton, "frmReferringDoctorWizard", 0);
    QCOMPARE(a->txtReferredDoctorName->text(), QStringLiteral("Dr.Fernando"));
    choosePick(a->cmdAssignedDoctorWizardButton, "frmAssignedDocSelectionWizard", 0);
    QCOMPARE(a->txtAssignedDoctorID->text(), QStringLiteral("DOC0001"));
    choosePick(a->cmdDepartmentIDWizardButton, "frmDepartmentsSearchWizardAdmit", 0);
    // Row 1 of the ward list is WRD0003, and the first room in that ward is ROM0003.
    choosePick(a->cmdWardIDWizardButton, "frmWardsSearchWizardAdmit", 1); // ward 3 of Surgery
    QCOMPARE(a->txtWardID->text(), QStringLiteral("WRD0003"));
    choosePick(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    QCOMPARE(a->txtRoomID->text(), QStringLiteral("ROM0003"));
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(a->cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.last().text, QStringLiteral("The Record Was Saved Successfully! The "
                                                  "Inpatient Admission Process Is Over!"));
    // All seventeen columns: the pinned date and time, status "Ailment" from index 4, the doctors
    // with their names, department, ward with its number 3, room, and "-" notes.
    QCOMPARE(
        db.rows("SELECT * FROM Inpatients_Admission"),
        QList<QVariantList>({{"ADM0001", "INP0001", "GRD0001", "2024-06-01", "10:05:30", "Ailment",
                              "Fever", "DOC0002", "Dr.Fernando", "DOC0001", "Dr.Perera", "DEP0001",
                              "Surgery", "WRD0003", 3, "ROM0003", "-"}}));
    // Only the chosen room is marked booked.
    QCOMPARE(booked(db, "ROM0003").toInt(), 1);
    QCOMPARE(booked(db, "ROM0001").toInt(), 0);
    // A successful admission save closes the window.
    QTRY_VERIFY(!admissionWindow());
}

void tst_inpatientRoad::guardianChecksInOrder_data()
{
    // One message is expected per row, because the checks run in order and the first failure stops
    // the save.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("no phone") << "no phone"
                              << "Error! Both Phone Number Textfields Cannot Be Empty! At Least "
                                 "One Has To Be Provided!";
    QTest::newRow("no relation") << "no relation" << compulsory;
    QTest::newRow("nic of nine") << "nic 9"
                                 << "Error! The NIC Number Has To Consist Of 10 Characters!";
}

void tst_inpatientRoad::guardianChecksInOrder()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    TempDatabase db;
    inpatient(db, "INP0001");
    MessageRecorder recorder;
    QVERIFY(prepareNewGuardian("INP0001"));
    frmGuardiansMaintenance *g = guardianWindow();
    fillGuardian(g);
    if (change == "no phone") {
        // The phone check comes first, so clearing the first name as well does not add a second
        // message.
        g->txtPhoneMob->setText("-");
        g->txtFirstName->clear(); // not reached
    } else if (change == "no relation") {
        g->txtRelationToPatient->clear();
    } else {
        // Nine characters are refused; the rule wants 10.
        g->txtNICNumber->setText("801380123");
    }
    QTest::mouseClick(g->cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.texts(), QStringList{message});
    // The guardian stays in Adding, nothing is stored and Step 3 never opens.
    QCOMPARE(g->mode(), RecordWindow::Mode::Adding);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Guardians_Maintenance").toInt(), 0);
    QVERIFY(!admissionWindow());
}

void tst_inpatientRoad::guardianUpdateDeclinedKeepsTheBoxes()
{
    TempDatabase db;
    inpatient(db, "INP0001");
    guardian(db, "GRD0001", "INP0001");
    guardian(db, "GRD0002", "INP0002", "Nayana");
    MessageRecorder recorder;
    // Stepping to INP0002 shows its stored guardian, GRD0002.
    QVERIFY(stepToGuardian("INP0002"));
    frmGuardiansMaintenance *g = guardianWindow();
    QCOMPARE(g->txtGuardianID->text(), QStringLiteral("GRD0002"));
    g->txtOccupation->setText("Clerk");
    // Declining the question keeps the edited text and leaves Update on.
    recorder.answer(QMessageBox::No);
    QTest::mouseClick(g->cmdUpdate, Qt::LeftButton);
    QCOMPARE(recorder.last().text, QStringLiteral("No Modifications Have Taken Place!"));
    QCOMPARE(g->txtOccupation->text(), QStringLiteral("Clerk"));
    QVERIFY(g->cmdUpdate->isEnabled());
    // A search that hides the guardian shown does not redirect the next Update.
    g->cboSearchType->setCurrentIndex(1);
    QTest::keyClicks(g->txtSearch, "Kam");
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(g->cmdUpdate, Qt::LeftButton);
    QCOMPARE(recorder.last().text, QStringLiteral("The Record Was Updated Successfully!"));
    QCOMPARE(recorder.last().title, QStringLiteral("Succesful Update Procedure"));
    // Only GRD0002 was written; GRD0001 keeps its seeded occupation.
    QCOMPARE(db.rows("SELECT GuardianID, Occupation FROM Guardians_Maintenance"),
             QList<QVariantList>({{"GRD0001", "Nurse"}, {"GRD0002", "Clerk"}}));
    QCOMPARE(g->mode(), RecordWindow::Mode::Idle);
}

void tst_inpatientRoad::admissionCompulsoryCheck()
{
    TempDatabase db;
    MessageRecorder recorder;
    // Save answered No stores nothing and leaves the window in its opening state.
    frmAdmitPatient *a = preparedAdmission(db);
    QVERIFY(a);
    choosePick(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    recorder.answer(QMessageBox::No);
    QTest::mouseClick(a->cmdSave, Qt::LeftButton);
    // Answering No stores nothing and resets the window to its opening state. The room box is
    // empty, no status is chosen (index -1), the reason box is off, and the room stays unbooked.
    QCOMPARE(recorder.last().text, QStringLiteral("No Modifications Have Taken Place!"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Inpatients_Admission").toInt(), 0);
    QCOMPARE(a->mode(), RecordWindow::Mode::Idle);
    QCOMPARE(a->txtRoomID->text(), QString());
    QCOMPARE(a->cboPatientStatus->currentIndex(), -1);
    QVERIFY(a->cmdLaunchInpatientSearch->isEnabled() && a->cmdClose->isEnabled());
    QVERIFY(!a->txtReasonForStatus->isEnabled());
    QCOMPARE(booked(db, "ROM0001").toInt(), 0);

    // Nothing chosen: every compulsory box is marked and one message shown.
    recorder.clear();
    // Starts a new admission in the same window, since a is used afterwards, this time with
    // nothing chosen.
    QVERIFY(prepareNewAdmission("INP0001", "GRD0001"));
    QTest::mouseClick(a->cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.texts(), QStringList{compulsory});
    // Reads the box's base colour, the colour used to mark boxes as missing or filled.
    const auto colour = [](QWidget *w) { return w->palette().color(QPalette::Base); };
    for (QWidget *w :
         QList<QWidget *>{a->cboPatientStatus, a->txtReasonForStatus, a->txtAssignedDoctorID,
                          a->txtAssignedDoctorName, a->txtDepartmentID, a->txtWardID, a->txtRoomID})
        QCOMPARE(colour(w), RecordWindow::missingColour());
    QCOMPARE(colour(a->txtReferredDoctorID), RecordWindow::filledColour()); // "-" is filled
    QCOMPARE(a->mode(), RecordWindow::Mode::Adding);
}

void tst_inpatientRoad::bookedRoomRefusedAtSave()
{
    TempDatabase db;
    MessageRecorder recorder;
    frmAdmitPatient *a = preparedAdmission(db);
    QVERIFY(a);
    // The list offered the room while it was free; another admission took it before Save.
    choosePick(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    QCOMPARE(a->txtRoomID->text(), QStringLiteral("ROM0001"));
    inpatient(db, "INP0002");
    admission(db, "ADM0009", "INP0002", "ROM0001");
    QTest::mouseClick(a->cmdSave, Qt::LeftButton);
    // Refused before the question, so this is the only message. The count of 1 is the admission
    // seeded just above.
    QCOMPARE(recorder.texts(), QStringList{bookedRoom});
    QCOMPARE(recorder.last().title, QStringLiteral("Room Already Booked!"));
    QCOMPARE(recorder.last().icon, QMessageBox::Warning);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Inpatients_Admission").toInt(), 1);
    QCOMPARE(a->mode(), RecordWindow::Mode::Adding);

    // The list itself refuses the booked room, and takes another one.
    db.scalar("UPDATE Rooms_Maintenance SET Booked = 1 WHERE RoomID = 'ROM0001'");
    recorder.clear();
    QTest::mouseClick(a->cmdRoomIDWizardButton, Qt::LeftButton);
    auto *rooms = topLevel<PickList>("frmRoomsSearchWizard");
    clickRow(rooms->grid, 0);
    QTest::mouseClick(rooms->cmdApply, Qt::LeftButton);
    QCOMPARE(recorder.texts(), QStringList{bookedRoom});
    QVERIFY(rooms->isVisible());
    clickRow(rooms->grid, 1);
    QTest::mouseClick(rooms->cmdApply, Qt::LeftButton);
    QCOMPARE(a->txtRoomID->text(), QStringLiteral("ROM0002"));
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(a->cmdSave, Qt::LeftButton);
    // Numbered past the admission saved meanwhile, so no identifier ever repeats.
    QVERIFY(recorder.last().text.endsWith(
        QStringLiteral("Identifier ADM0001 Was No Longer Free, So It Was Saved As ADM0010!")));
    QCOMPARE(db.scalar("SELECT RoomID FROM Inpatients_Admission WHERE AdmissionID = 'ADM0010'")
                 .toString(),
             QStringLiteral("ROM0002"));
    // The room finally saved is marked booked.
    QCOMPARE(booked(db, "ROM0002").toInt(), 1);
}

// Another program marks the room booked, with no admission holding it, while the question is
// open: the mark is read again inside the write, as the list reads it.
void tst_inpatientRoad::roomMarkedWhileAskedIsRefused()
{
    TempDatabase db;
    MessageRecorder recorder;
    frmAdmitPatient *a = preparedAdmission(db);
    QVERIFY(a);
    choosePick(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    QCOMPARE(a->txtRoomID->text(), QStringLiteral("ROM0001"));
    // The callback runs while the save question is open, after the room was checked and before the
    // write.
    recorder.duringNextQuestion(
        [&] { db.scalar("UPDATE Rooms_Maintenance SET Booked = 1 WHERE RoomID = 'ROM0001'"); });
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(a->cmdSave, Qt::LeftButton);
    // The Yes answer still ends in the refusal, nothing is stored, and the window keeps the room
    // for another try.
    QCOMPARE(recorder.last().text, bookedRoom);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Inpatients_Admission").toInt(), 0);
    QCOMPARE(a->mode(), RecordWindow::Mode::Adding);
    QCOMPARE(a->txtRoomID->text(), QStringLiteral("ROM0001"));
}

void tst_inpatientRoad::failedRoomWriteStoresNoAdmission()
{
    TempDatabase db;
    MessageRecorder recorder;
    frmAdmitPatient *a = preparedAdmission(db);
    QVERIFY(a);
    choosePick(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    // Makes UPDATE statements on the rooms table fail, so the room write inside the save fails.
    failWrites("Rooms_Maintenance", "UPDATE");
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(a->cmdSave, Qt::LeftButton);
    // The database error text is shown, and the admission insert does not stay when the room write
    // fails.
    QVERIFY(recorder.last().text.contains("database or disk is full"));
    QVERIFY(!recorder.texts().contains(QStringLiteral(
        "The Record Was Saved Successfully! The Inpatient Admission Process Is Over!")));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Inpatients_Admission").toInt(), 0);
    QCOMPARE(a->mode(), RecordWindow::Mode::Adding);
    QVERIFY(a->cmdSave->isEnabled());
    // Save stays on for another try.
    QVERIFY(a->cmdClose->isEnabled()); // the failed admission can still be left
}

// Another copy of the program admits a patient while the save question is open: the admission
// takes the next free identifier instead of failing on the one shown.
void tst_inpatientRoad::admissionIdentifierTakenMeanwhile()
{
    TempDatabase db;
    MessageRecorder recorder;
    frmAdmitPatient *a = preparedAdmission(db);
    QVERIFY(a);
    // The window may be deleted after a successful save, so a QPointer tracks it safely.
    QPointer<frmAdmitPatient> guard(a);
    choosePick(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    QCOMPARE(a->txtAdmissionID->text(), QStringLiteral("ADM0001"));
    inpatient(db, "INP0002");
    recorder.duringNextQuestion([&] {
        // A second connection on the same file stands in for another copy of the program.
        Database other(db.path());
        Statement st(other, QStringLiteral("INSERT INTO Inpatients_Admission (AdmissionID, "
                                           "PatientID, RoomID) VALUES ('ADM0001', 'INP0002', "
                                           "'ROM0002')"));
        st.run();
    });
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(a->cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.last().text,
             QStringLiteral("The Record Was Saved Successfully! The Inpatient Admission Process "
                            "Is Over! Identifier ADM0001 Was No Longer Free, So It Was Saved As "
                            "ADM0002!"));
    // rowid order shows the other insert came first. This save took ADM0002 and booked ROM0001.
    QCOMPARE(db.rows("SELECT AdmissionID, PatientID, RoomID FROM Inpatients_Admission ORDER BY "
                     "rowid"),
             QList<QVariantList>(
                 {{"ADM0001", "INP0002", "ROM0002"}, {"ADM0002", "INP0001", "ROM0001"}}));
    QCOMPARE(booked(db, "ROM0001").toInt(), 1);
    // Processes pending deletes so the guard is null if the window was deleted rather than hidden.
    flushDeletes();
    QVERIFY(!guard || !guard->isVisible()); // saved, the road is over
}

void tst_inpatientRoad::updateMovesTheRoom()
{
    TempDatabase db;
    hospital(db);
    inpatient(db, "INP0001");
    inpatient(db, "INP0002");
    admission(db, "ADM0001", "INP0001", "ROM0001");
    admission(db, "ADM0002", "INP0002", "ROM0002");
    // Both seeded admissions hold booked rooms.
    db.scalar("UPDATE Rooms_Maintenance SET Booked = 1 WHERE RoomID IN ('ROM0001','ROM0002')");
    MessageRecorder recorder;
    auto *a = showWindowOf<frmAdmitPatient>();
    QTest::mouseClick(a->cmdFirst, Qt::LeftButton);
    QCOMPARE(a->txtAdmissionID->text(), QStringLiteral("ADM0001"));
    // The room of another open admission is refused at Update too.
    a->txtRoomID->setText("ROM0002");
    QTest::mouseClick(a->cmdUpdate, Qt::LeftButton);
    QCOMPARE(recorder.texts(), QStringList{bookedRoom});
    // Ward row 1 is WRD0003, and its first room is ROM0003.
    choosePick(a->cmdWardIDWizardButton, "frmWardsSearchWizardAdmit", 1);
    choosePick(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    QCOMPARE(a->txtRoomID->text(), QStringLiteral("ROM0003"));
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(a->cmdUpdate, Qt::LeftButton);
    QCOMPARE(recorder.texts().last(), QStringLiteral("The Record Was Updated Successfully!"));
    // Message 0 is the refusal and message 1 is the save question, which Update asks in Save's
    // words.
    QCOMPARE(recorder.messages()[1].text,
             QStringLiteral("Are You Sure You Wish To Save This Record?"));
    QCOMPARE(recorder.last().title, QStringLiteral("Succesful Save Procedure!"));
    QCOMPARE(db.rows("SELECT AdmissionID, WardID, RoomID FROM Inpatients_Admission"),
             QList<QVariantList>(
                 {{"ADM0001", "WRD0003", "ROM0003"}, {"ADM0002", "WRD0001", "ROM0002"}}));
    // Moving the admission frees ROM0001 and books ROM0003, while ROM0002 stays with the other
    // admission.
    QCOMPARE(db.rows("SELECT RoomID, Booked FROM Rooms_Maintenance"),
             QList<QVariantList>({{"ROM0001", 0}, {"ROM0002", 1}, {"ROM0003", 1}}));
    QCOMPARE(a->mode(), RecordWindow::Mode::Idle);
}

void tst_inpatientRoad::newDepartmentEmptiesWardAndRoom()
{
    TempDatabase db;
    MessageRecorder recorder;
    frmAdmitPatient *a = preparedAdmission(db);
    QVERIFY(a);
    choosePick(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    choosePick(a->cmdWardIDWizardButton, "frmWardsSearchWizardAdmit", 1);
    // Picking another ward empties the room box.
    QCOMPARE(a->txtRoomID->text(), QString()); // another ward, no room
    choosePick(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    QCOMPARE(a->txtRoomID->text(), QStringLiteral("ROM0003"));
    // Picking the same department keeps the ward. Picking another one empties ward, ward number
    // and room.
    choosePick(a->cmdDepartmentIDWizardButton, "frmDepartmentsSearchWizardAdmit", 0); // the same
    QCOMPARE(a->txtWardID->text(), QStringLiteral("WRD0003"));
    choosePick(a->cmdDepartmentIDWizardButton, "frmDepartmentsSearchWizardAdmit", 1);
    QCOMPARE(a->txtDepartmentName->text(), QStringLiteral("Oncology"));
    QCOMPARE(a->txtWardID->text(), QString());
    QCOMPARE(a->txtWardNo->text(), QString());
    QCOMPARE(a->txtRoomID->text(), QString());
    // The ward list now offers the wards of the new department only.
    QTest::mouseClick(a->cmdWardIDWizardButton, Qt::LeftButton);
    auto *wards = topLevel<PickList>("frmWardsSearchWizardAdmit");
    QCOMPARE(wards->grid->model()->rowCount(), 1);
}

void tst_inpatientRoad::wardOutsideDepartmentRefused()
{
    TempDatabase db;
    hospital(db);
    inpatient(db, "INP0001");
    // Stored before the rule: the ward lies in another department, the room in another ward.
    admission(db, "ADM0001", "INP0001", "ROM0003", {{"WardID", "WRD0002"}});
    MessageRecorder recorder;
    auto *a = showWindowOf<frmAdmitPatient>();
    QTest::mouseClick(a->cmdFirst, Qt::LeftButton);
    // Update checks the ward against the department first and stops there.
    QTest::mouseClick(a->cmdUpdate, Qt::LeftButton);
    QCOMPARE(recorder.last().text, QStringLiteral("Error! The Ward Does Not Belong To The "
                                                  "Department! Please Select The Ward Again!"));
    choosePick(a->cmdWardIDWizardButton, "frmWardsSearchWizardAdmit", 0);
    // Picking the ward emptied the room box, so the old room is typed back to reach the room
    // check.
    a->txtRoomID->setText("ROM0003");
    QTest::mouseClick(a->cmdUpdate, Qt::LeftButton);
    QCOMPARE(recorder.last().text, QStringLiteral("Error! The Room Does Not Belong To The Ward! "
                                                  "Please Select The Room Again!"));
    // Both refusals leave the stored row unchanged.
    QCOMPARE(db.scalar("SELECT WardID FROM Inpatients_Admission").toString(),
             QStringLiteral("WRD0002"));
}

void tst_inpatientRoad::stepButtonsFindThePatientsRecords()
{
    TempDatabase db;
    hospital(db);
    inpatient(db, "INP0001");
    inpatient(db, "INP0002", {{"FirstName", "Amara"}});
    guardian(db, "GRD0001", "INP0002", "Nayana");
    guardian(db, "GRD0002", "INP0002", "Second");
    admission(db, "ADM0001", "INP0002", "ROM0001");
    discharge(db, "DIS0001", "ADM0001", "INP0002");
    admission(db, "ADM0002", "INP0002", "ROM0002", {{"GuardianID", "GRD0002"}});
    admission(db, "ADM0003", "INP0001", "ROM0003");
    MessageRecorder recorder;
    auto *p = showWindowOf<frmInpatientsMaintenance>();
    // Last shows INP0002, which has two guardians, one discharged admission and one open
    // admission.
    QTest::mouseClick(p->cmdLast, Qt::LeftButton);
    QCOMPARE(p->txtPatientID->text(), QStringLiteral("INP0002"));
    QTest::mouseClick(p->cmdStep2, Qt::LeftButton);
    // The Step button closes the patient window, on a later event.
    QTRY_VERIFY(!topLevel<QWidget>("frmInpatientsMaintenance"));
    frmGuardiansMaintenance *g = guardianWindow();
    QCOMPARE(g->txtGuardianID->text(), QStringLiteral("GRD0001")); // the first of two
    QCOMPARE(g->txtFirstName->text(), QStringLiteral("Nayana"));
    // The guardian window shows a stored record: First off, Next and Update on. Its own Step 2
    // stays off.
    QVERIFY(!g->cmdFirst->isEnabled() && g->cmdNext->isEnabled() && g->cmdUpdate->isEnabled());
    QVERIFY(g->cmdStep1->isEnabled() && g->cmdStep3->isEnabled() && !g->cmdStep2->isEnabled());

    QTest::mouseClick(g->cmdStep3, Qt::LeftButton);
    QTRY_VERIFY(!guardianWindow());
    frmAdmitPatient *a = admissionWindow();
    // The latest admission without a discharge, not the first one.
    QCOMPARE(a->txtAdmissionID->text(), QStringLiteral("ADM0002"));
    QCOMPARE(a->mode(), RecordWindow::Mode::Showing);
    QVERIFY(a->cmdUpdate->isEnabled() && a->cmdRoomIDWizardButton->isEnabled());
    // Update after a Step button writes the row found.
    a->txtAdditionalNotes->setPlainText("Quiet room");
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(a->cmdUpdate, Qt::LeftButton);
    // Only ADM0002 changed.
    QCOMPARE(db.rows("SELECT AdmissionID, AdditionalNotes FROM Inpatients_Admission"),
             QList<QVariantList>({{"ADM0001", "-"}, {"ADM0002", "Quiet room"}, {"ADM0003", "-"}}));

    QTest::mouseClick(a->cmdFirst, Qt::LeftButton);
    // First then Next reaches ADM0002 by navigation rather than by a Step button.
    QTest::mouseClick(a->cmdNext, Qt::LeftButton);
    QCOMPARE(a->txtAdmissionID->text(), QStringLiteral("ADM0002"));
    QTest::mouseClick(a->cmdStep2, Qt::LeftButton);
    QTRY_VERIFY(!admissionWindow());
    // Step 2 from this admission shows the patient's first guardian, GRD0001, not GRD0002, the
    // guardian this admission names.
    QCOMPARE(guardianWindow()->txtGuardianID->text(), QStringLiteral("GRD0001"));
    QTest::mouseClick(guardianWindow()->cmdStep1, Qt::LeftButton);
    QTRY_VERIFY(!guardianWindow());
    p = topLevel<frmInpatientsMaintenance>("frmInpatientsMaintenance");
    QCOMPARE(p->txtFirstName->text(), QStringLiteral("Amara"));
    // Step 1 shows the patient as a stored record with Step 2 and Update on.
    QVERIFY(p->cmdStep2->isEnabled() && p->cmdUpdate->isEnabled() && !p->cmdFirst->isEnabled());
}

void tst_inpatientRoad::stepButtonsStartWhatIsMissing()
{
    TempDatabase db;
    hospital(db);
    inpatient(db, "INP0001");
    // These guardians belong to another patient. They only push the next identifier to GRD0003.
    guardian(db, "GRD0001", "INP0009");
    guardian(db, "GRD0002", "INP0009");
    MessageRecorder recorder;
    // Step 2 declined earlier: the Step 2 button starts the missing guardian.
    QVERIFY(stepToGuardian("INP0001"));
    frmGuardiansMaintenance *g = guardianWindow();
    // INP0001 has no guardian, so Step 2 starts a new one, prefilled with the next identifier and
    // the patient.
    QCOMPARE(g->mode(), RecordWindow::Mode::Adding);
    QCOMPARE(g->txtGuardianID->text(), QStringLiteral("GRD0003"));
    QCOMPARE(g->txtPatientID->text(), QStringLiteral("INP0001"));
    fillGuardian(g);
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(g->cmdSave, Qt::LeftButton);
    QTRY_VERIFY(!guardianWindow());
    // The hand-over gives Step 3 the new guardian.
    QCOMPARE(admissionWindow()->txtGuardianID->text(), QStringLiteral("GRD0003"));
    QCOMPARE(admissionWindow()->txtPatientID->text(), QStringLiteral("INP0001"));
    closeLeftoverWindows();

    // A patient who was discharged comes back: Step 3 starts a new admission.
    admission(db, "ADM0001", "INP0001", "ROM0001");
    discharge(db, "DIS0001", "ADM0001", "INP0001");
    // A discharge closes the only admission, so Step 3 starts a new one as ADM0002.
    QVERIFY(stepToAdmission("INP0001", "GRD0003"));
    frmAdmitPatient *a = admissionWindow();
    QCOMPARE(a->mode(), RecordWindow::Mode::Adding);
    QCOMPARE(a->txtAdmissionID->text(), QStringLiteral("ADM0002"));
    QCOMPARE(a->txtGuardianID->text(), QStringLiteral("GRD0003"));
}

void tst_inpatientRoad::stepButtonKeepsAPendingRecord()
{
    TempDatabase db;
    inpatient(db, "INP0001");
    inpatient(db, "INP0002");
    guardian(db, "GRD0001", "INP0002");
    MessageRecorder recorder;
    QVERIFY(prepareNewGuardian("INP0001"));
    frmGuardiansMaintenance *g = guardianWindow();
    QTest::keyClicks(g->txtFirstName, "Pending");
    // Answered No: the pending guardian stays, the Step button does nothing.
    recorder.answer(QMessageBox::No);
    // With a guardian pending, the Step asks whether to drop it. Answering No makes the step fail
    // and leaves the typed record alone.
    QVERIFY(!stepToGuardian("INP0002"));
    QCOMPARE(recorder.last().text,
             QStringLiteral("A New Record Has Not Been Saved Yet! Do You Wish To Drop It?"));
    QCOMPARE(g->mode(), RecordWindow::Mode::Adding);
    QCOMPARE(g->txtFirstName->text(), QStringLiteral("Pending"));
    QCOMPARE(g->txtPatientID->text(), QStringLiteral("INP0001"));
    // Answered Yes: the stored guardian is shown and nothing was written.
    recorder.answer(QMessageBox::Yes);
    // Answering Yes drops the pending guardian without writing it and shows the stored one in the
    // same window.
    QVERIFY(stepToGuardian("INP0002"));
    QCOMPARE(g->mode(), RecordWindow::Mode::Showing);
    QCOMPARE(g->txtGuardianID->text(), QStringLiteral("GRD0001"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Guardians_Maintenance").toInt(), 1);
}

// The menu's Step 2 reopens the guardians; a guardian being added is saved all the same.
void tst_inpatientRoad::reopenedGuardiansKeepANewGuardian()
{
    TempDatabase db;
    inpatient(db, "INP0001");
    MessageRecorder recorder;
    QVERIFY(prepareNewGuardian("INP0001"));
    frmGuardiansMaintenance *g = guardianWindow();
    fillGuardian(g);
    // Reopening the shared guardian records must not drop the guardian being added.
    openGuardians();
    g->showReopenedRows(rsGuardians);
    QCOMPARE(g->mode(), RecordWindow::Mode::Adding);
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(g->cmdSave, Qt::LeftButton);
    // The save still writes the new guardian for INP0001.
    QCOMPARE(db.scalar("SELECT PatientID FROM Guardians_Maintenance").toString(),
             QStringLiteral("INP0001"));
}

// Step 3 fits the child area of a 1366x768 screen (beside the side panel, under the menus)
// without scrolling: its boxes stand in two columns.
void tst_inpatientRoad::admissionFitsASmallScreen()
{
    TempDatabase db;
    frmAdmitPatient w;
    // The minimum size hint must fit within 1150x620.
    const QSize needed = w.minimumSizeHint();
    QVERIFY2(needed.width() <= 1150 && needed.height() <= 620,
             qPrintable(QStringLiteral("%1x%2").arg(needed.width()).arg(needed.height())));
    w.resize(1150, 620);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The left edge of the referred doctor box lies right of the reason box's right edge, so they
    // stand in two columns.
    QVERIFY(w.txtReferredDoctorID->mapTo(&w, QPoint()).x() >
            w.txtReasonForStatus->mapTo(&w, QPoint()).x() + w.txtReasonForStatus->width());
}

// A Step button pressed while its window shows no patient (after the patient search was launched,
// or after the guardian search was emptied) says so and starts nothing: no window, no row, no
// room booked.
void tst_inpatientRoad::stepButtonWithNoPatientSaysSo_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::newRow("Step 1 launched, Step 2") << "frmInpatientsMaintenance"
                                             << "cmdStep2";
    QTest::newRow("Step 3 launched, Step 1") << "frmAdmitPatient"
                                             << "cmdStep1";
    QTest::newRow("Step 3 launched, Step 2") << "frmAdmitPatient"
                                             << "cmdStep2";
    QTest::newRow("guardian search emptied, Step 1") << "frmGuardiansMaintenance"
                                                     << "cmdStep1";
    QTest::newRow("guardian search emptied, Step 3") << "frmGuardiansMaintenance"
                                                     << "cmdStep3";
}

void tst_inpatientRoad::stepButtonWithNoPatientSaysSo()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    TempDatabase db;
    hospital(db);
    inpatient(db, "INP0001");
    guardian(db, "GRD0001", "INP0001");
    MessageRecorder recorder;
    auto *w = qobject_cast<RecordWindow *>(showWindow(window));
    QVERIFY(w);
    // The guardian window is emptied through its search. The other two are emptied by launching
    // the patient search.
    if (auto *g = qobject_cast<frmGuardiansMaintenance *>(w))
        searchAndEmpty(g);
    else
        QTest::mouseClick(w->findChild<QPushButton *>("cmdLaunchInpatientSearch"), Qt::LeftButton);
    auto *step = w->findChild<QPushButton *>(button);
    // The Step button is still on, so the click really reaches its handler.
    QVERIFY(step->isEnabled());
    const RecordWindow::Mode before = w->mode();
    recorder.clear();
    QTest::mouseClick(step, Qt::LeftButton);
    // Processes pending deletes so a window closed by the click would already be gone.
    flushDeletes();

    QCOMPARE(recorder.texts(), QStringList{"Please Select A Patient First!"});
    QCOMPARE(recorder.last().title, QStringLiteral("No Patient Selected!"));
    QCOMPARE(recorder.last().icon, QMessageBox::Warning);
    // The same window stays open in the same mode, no other Step window exists, and no row or room
    // booking was written.
    QCOMPARE(topLevel<RecordWindow>(window), w);
    QCOMPARE(w->mode(), before);
    for (const char *other :
         {"frmInpatientsMaintenance", "frmGuardiansMaintenance", "frmAdmitPatient"})
        if (window != QLatin1String(other))
            QVERIFY2(!topLevel<QWidget>(other), other);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Guardians_Maintenance").toInt(), 1);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Inpatients_Admission").toInt(), 0);
    QCOMPARE(db.scalar("SELECT SUM(Booked) FROM Rooms_Maintenance").toInt(), 0);
}

void tst_inpatientRoad::ownStepNeverEnabled_data()
{
    QTest::addColumn<QString>("window");
    // One character per Step button, in order Step 1, 2, 3: '1' for on, '0' for off.
    QTest::addColumn<QString>("enabled"); // Step 1, 2, 3 after the search is launched
    QTest::newRow("patient") << "frmInpatientsMaintenance"
                             << "010";
    QTest::newRow("admission") << "frmAdmitPatient"
                               << "110";
}

// Launching a search opens the buttons for the record it will show, but a window's own Step
// (and Step 3 from Step 1, which names no guardian) stays off.
void tst_inpatientRoad::ownStepNeverEnabled()
{
    QFETCH(QString, window);
    QFETCH(QString, enabled);
    TempDatabase db;
    hospital(db);
    inpatient(db, "INP0001");
    MessageRecorder recorder;
    auto *w = qobject_cast<RecordWindow *>(showWindow(window));
    QVERIFY(w);
    QCOMPARE(w->objectName(), window);
    // Builds the three-character state string in the same form as the data column.
    const auto steps = [w] {
        QString s;
        for (const char *name : {"cmdStep1", "cmdStep2", "cmdStep3"})
            s += w->findChild<QPushButton *>(name)->isEnabled() ? u'1' : u'0';
        return s;
    };
    // Every Step button is off when the window first opens.
    QCOMPARE(steps(), QStringLiteral("000"));
    QTest::mouseClick(w->findChild<QPushButton *>("cmdLaunchInpatientSearch"), Qt::LeftButton);
    QCOMPARE(steps(), enabled);
    // After the search is launched, Save is off and Update is on.
    QVERIFY(!w->cmdSave->isEnabled() && w->cmdUpdate->isEnabled());
}

// Emptying the guardian search empties and locks the boxes and Update; the Step buttons keep
// their state.
void tst_inpatientRoad::emptiedGuardianSearchKeepsStepButtons()
{
    TempDatabase db;
    inpatient(db, "INP0001");
    guardian(db, "GRD0001", "INP0001");
    MessageRecorder recorder;
    auto *g = showWindowOf<frmGuardiansMaintenance>();
    // The search labels have this exact text.
    QCOMPARE(g->lblCriteria->text(), QStringLiteral("Criteria :"));
    QCOMPARE(g->lblSearchFor->text(), QStringLiteral("Search For :"));
    searchAndEmpty(g);
    // The boxes are empty and locked and Update is off. The Step buttons keep their state and no
    // message is raised.
    QVERIFY(g->txtGuardianID->text().isEmpty() && !g->txtFirstName->isEnabled());
    QVERIFY(!g->cmdUpdate->isEnabled());
    QVERIFY(g->cmdStep1->isEnabled() && g->cmdStep3->isEnabled() && !g->cmdStep2->isEnabled());
    QVERIFY(recorder.messages().isEmpty());
}

// Last reads the guardians again: one stored meanwhile by the hand-over of another registration
// is reached.
void tst_inpatientRoad::guardianLastReadsTheTable()
{
    TempDatabase db;
    inpatient(db, "INP0001");
    inpatient(db, "INP0002");
    guardian(db, "GRD0001", "INP0001");
    MessageRecorder recorder;
    auto *g = showWindowOf<frmGuardiansMaintenance>();
    QTest::mouseClick(g->cmdLast, Qt::LeftButton);
    QCOMPARE(g->txtGuardianID->text(), QStringLiteral("GRD0001"));
    // Stored after the window first read the guardians.
    guardian(db, "GRD0002", "INP0002", QStringLiteral("Nimal"));
    QTest::mouseClick(g->cmdFirst, Qt::LeftButton);
    // Last reads the table again and reaches the new guardian, and the grid now lists both.
    QTest::mouseClick(g->cmdLast, Qt::LeftButton);
    QCOMPARE(g->txtGuardianID->text(), QStringLiteral("GRD0002"));
    QCOMPARE(g->txtFirstName->text(), QStringLiteral("Nimal"));
    QCOMPARE(g->grid->model()->rowCount(), 2);
    QVERIFY(recorder.messages().isEmpty());
}

// A new guardian or admission naming a patient or guardian that is not stored is refused at Save:
// before the question, and again inside the write when the row went while the question was open.
// Nothing is stored and the new record stays as typed.
void tst_inpatientRoad::handOverSaveRefusesUnstoredIds_data()
{
    QTest::addColumn<QString>("patientID");
    // An empty guardianID means the case adds a guardian rather than an admission.
    QTest::addColumn<QString>("guardianID"); // empty: a new guardian
    // SQL run while the save question is open. When empty, the ids are already missing before
    // Save.
    QTest::addColumn<QString>("atQuestion"); // run while the save question is open
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    const QString patient = QStringLiteral(
        "Error! Patient ID %1 Is Not Registered! Please Register The Patient In Step 1 First!");
    const QString guardianGone = QStringLiteral(
        "Error! Guardian ID %1 Is Not Registered! Please Register The Guardian In Step 2 First!");
    const QString refused = QStringLiteral("Record Not Registered!");
    QTest::newRow("guardian of no patient") << "INP0009"
                                            << ""
                                            << "" << patient.arg("INP0009") << refused;
    QTest::newRow("guardian, patient deleted meanwhile")
        << "INP0001"
        << ""
        << "DELETE FROM Inpatients_Maintenance" << patient.arg("INP0001") << refused;
    QTest::newRow("admission of no patient") << "INP0009"
                                             << "GRD0001"
                                             << "" << patient.arg("INP0009") << refused;
    QTest::newRow("admission of no guardian") << "INP0001"
                                              << "GRD0009"
                                              << "" << guardianGone.arg("GRD0009") << refused;
    QTest::newRow("admission, guardian deleted meanwhile")
        << "INP0001"
        << "GRD0001"
        << "DELETE FROM Guardians_Maintenance" << guardianGone.arg("GRD0001") << refused;
}

void tst_inpatientRoad::handOverSaveRefusesUnstoredIds()
{
    QFETCH(QString, patientID);
    QFETCH(QString, guardianID);
    QFETCH(QString, atQuestion);
    QFETCH(QString, message);
    QFETCH(QString, title);
    TempDatabase db;
    hospital(db);
    inpatient(db, "INP0001");
    guardian(db, "GRD0001", "INP0001");
    QList<RecordedMessage> seen;
    setMessageHandler([&](const QString &text, const QString &t, QMessageBox::Icon icon,
                          QMessageBox::StandardButtons, QMessageBox::StandardButton) {
        seen << RecordedMessage{text, t, icon};
        // Any box other than the save question is answered Ok. The save question runs the case's
        // SQL first, then answers Yes.
        if (t != QLatin1String("Save This Record?"))
            return QMessageBox::Ok;
        if (!atQuestion.isEmpty())
            db.scalar(atQuestion);
        return QMessageBox::Yes;
    });
    // Removes the handler when the test ends, even when a QCOMPARE returns early.
    const auto restore = qScopeGuard([] { setMessageHandler({}); });
    RecordWindow *w = nullptr;
    if (guardianID.isEmpty()) {
        QVERIFY(prepareNewGuardian(patientID));
        w = guardianWindow();
        // The new guardian would be GRD0002, the identifier checked below.
        fillGuardian(guardianWindow());
    } else {
        QVERIFY(prepareNewAdmission(patientID, guardianID));
        frmAdmitPatient *a = admissionWindow();
        w = a;
        a->cboPatientStatus->setCurrentIndex(4);
        a->txtReasonForStatus->setPlainText("Fever");
        choosePick(a->cmdAssignedDoctorWizardButton, "frmAssignedDocSelectionWizard", 0);
        choosePick(a->cmdDepartmentIDWizardButton, "frmDepartmentsSearchWizardAdmit", 0);
        choosePick(a->cmdWardIDWizardButton, "frmWardsSearchWizardAdmit", 0);
        choosePick(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
        QCOMPARE(a->txtRoomID->text(), QStringLiteral("ROM0001"));
    }
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);

    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.last().text, message);
    QCOMPARE(seen.last().title, title);
    QCOMPARE(seen.last().icon, QMessageBox::Critical);
    // One message when the refusal came before the question; two when the question was asked and
    // the write then refused.
    QCOMPARE(seen.size(), atQuestion.isEmpty() ? 1 : 2); // asked only when the ids were stored
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Guardians_Maintenance WHERE GuardianID = 'GRD0002'")
                 .toInt(),
             0);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Inpatients_Admission").toInt(), 0);
    // The room stays unbooked, the window stays in Adding, and Save stays on with the record as
    // typed.
    QCOMPARE(booked(db, "ROM0001").toInt(), 0);
    QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
    QVERIFY(w->cmdSave->isEnabled());
}

void tst_inpatientRoad::stepWindowsKeyOrder_data()
{
    // Each row carries a factory, so every case builds its own window.
    QTest::addColumn<WindowMaker>("make");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("Step 1") << WindowMaker([] { return new frmInpatientsMaintenance; })
                            << QStringList{"cmdStep1",
                                           "cmdStep2",
                                           "cmdStep3",
                                           "cmdLaunchInpatientSearch",
                                           "txtFirstName",
                                           "txtSurname",
                                           "cboGender",
                                           "dtpDateOfBirth",
                                           "txtNICNumber",
                                           "txtAddress",
                                           "txtPhoneHome",
                                           "txtPhoneMob",
                                           "txtPatientOccupation",
                                           "cboCivilStatus",
                                           "cboAccountType",
                                           "cmdCompanySearchWizard",
                                           "cmdFirst",
                                           "cmdPrevious",
                                           "cmdNext",
                                           "cmdLast",
                                           "cmdAddNew",
                                           "cmdSave",
                                           "cmdUpdate",
                                           "cmdDelete",
                                           "cmdClose"};
    // In Step 3 the Tab order reaches Close, Update and Save before the navigation buttons.
    QTest::newRow("Step 3") << WindowMaker([] { return new frmAdmitPatient; })
                            << QStringList{"cmdStep1",
                                           "cmdStep2",
                                           "cmdStep3",
                                           "cmdLaunchInpatientSearch",
                                           "cboPatientStatus",
                                           "txtReasonForStatus",
                                           "cmdReferredDoctorIDWizardButton",
                                           "cmdAssignedDoctorWizardButton",
                                           "cmdDepartmentIDWizardButton",
                                           "cmdWardIDWizardButton",
                                           "cmdRoomIDWizardButton",
                                           "txtAdditionalNotes",
                                           "cmdClose",
                                           "cmdUpdate",
                                           "cmdSave",
                                           "cmdPrevious",
                                           "cmdFirst",
                                           "cmdNext",
                                           "cmdLast"};
}

void tst_inpatientRoad::stepWindowsKeyOrder()
{
    QFETCH(WindowMaker, make);
    QFETCH(QStringList, order);
    TempDatabase db;
    // The unique_ptr deletes the window when the case ends.
    std::unique_ptr<QWidget> w(make());
    // Joined strings make a failure print both whole orders.
    QCOMPARE(tabWalk(w.get(), order).join(u' '), order.join(u' '));
}

QTEST_MAIN(tst_inpatientRoad)
#include "tst_inpatientRoad.moc"
