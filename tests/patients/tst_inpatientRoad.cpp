#include "PatientFixture.h"
#include "data/SharedRecordsets.h"
#include "patients/AdmissionSteps.h"
#include "patients/frmAdmitPatient.h"
#include "patients/frmGuardiansMaintenance.h"
#include "patients/frmInpatientsMaintenance.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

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
    void failedRoomWriteStoresNoAdmission();
    void updateMovesTheRoom();
    void newDepartmentEmptiesWardAndRoom();
    void wardOutsideDepartmentRefused();
    void stepButtonsFindThePatientsRecords();
    void stepButtonsStartWhatIsMissing();
    void stepButtonKeepsAPendingRecord();
    void reopenedGuardiansKeepANewGuardian();
    void admissionFitsASmallScreen();
};

namespace {
frmGuardiansMaintenance *guardianWindow()
{
    return topLevel<frmGuardiansMaintenance>("frmGuardiansMaintenance");
}

frmAdmitPatient *admissionWindow()
{
    return topLevel<frmAdmitPatient>("frmAdmitPatient");
}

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
    hospital(db);
    inpatient(db, "INP0001");
    guardian(db, "GRD0001", "INP0001");
    const bool stepped = stepToAdmission("INP0001", "GRD0001");
    if (!stepped)
        return nullptr;
    frmAdmitPatient *a = admissionWindow();
    a->cboPatientStatus->setCurrentIndex(4);
    a->txtReasonForStatus->setPlainText("Fever");
    choose(a->cmdAssignedDoctorWizardButton, "frmAssignedDocSelectionWizard", 0);
    choose(a->cmdDepartmentIDWizardButton, "frmDepartmentsSearchWizardAdmit", 0);
    choose(a->cmdWardIDWizardButton, "frmWardsSearchWizardAdmit", 0);
    return a;
}

QVariant booked(TempDatabase &db, const QString &room)
{
    return db.scalar("SELECT Booked FROM Rooms_Maintenance WHERE RoomID = ?", {room});
}
} // namespace

void tst_inpatientRoad::initTestCase()
{
    registerAllWindows();
}

void tst_inpatientRoad::init()
{
    pinClock(QDateTime(today, QTime(10, 5, 30)));
}

void tst_inpatientRoad::cleanup()
{
    pinClock({});
    closeTopLevels();
}

void tst_inpatientRoad::wholeRoad()
{
    TempDatabase db;
    hospital(db);
    MessageRecorder recorder;
    auto *p = qobject_cast<frmInpatientsMaintenance *>(showWindow("frmInpatientsMaintenance"));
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
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(p->cmdSave, Qt::LeftButton);

    frmGuardiansMaintenance *g = guardianWindow();
    QVERIFY(g);
    fillGuardian(g);
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(g->cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.last().text,
             QStringLiteral("The Record Was Saved Successfully! You Will Now Be Taken To Step 3!"));
    QCOMPARE(recorder.last().title, QStringLiteral("Succesful Save Procedure!"));
    QCOMPARE(db.rows("SELECT * FROM Guardians_Maintenance"),
             QList<QVariantList>({{"GRD0001", "INP0001", "Kamala", "Silva", "Female", "-", "Galle",
                                   "-", "0771234567", "Nurse", "Wife"}}));

    QTRY_VERIFY(!guardianWindow());
    frmAdmitPatient *a = admissionWindow();
    QVERIFY(a);
    QCOMPARE(a->mode(), RecordWindow::Mode::Adding);
    QCOMPARE(a->txtAdmissionID->text(), QStringLiteral("ADM0001"));
    QCOMPARE(a->txtPatientID->text(), QStringLiteral("INP0001"));
    QCOMPARE(a->txtGuardianID->text(), QStringLiteral("GRD0001"));
    QCOMPARE(a->txtReferredDoctorID->text(), QStringLiteral("-"));
    QCOMPARE(a->txtReferredDoctorName->text(), QStringLiteral("-"));
    QCOMPARE(a->txtAdditionalNotes->toPlainText(), QStringLiteral("-"));
    QCOMPARE(a->txtReasonForStatus->toPlainText(), QString());
    QVERIFY(!a->txtAdmissionDate->text().isEmpty() && !a->txtAdmissionTime->text().isEmpty());
    for (QPushButton *b :
         {a->cmdSave, a->cmdReferredDoctorIDWizardButton, a->cmdAssignedDoctorWizardButton,
          a->cmdDepartmentIDWizardButton, a->cmdWardIDWizardButton, a->cmdRoomIDWizardButton})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    for (QPushButton *b : {a->cmdClose, a->cmdUpdate, a->cmdFirst, a->cmdStep1, a->cmdStep2,
                           a->cmdLaunchInpatientSearch})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));

    a->cboPatientStatus->setCurrentIndex(4);
    QTest::keyClicks(a->txtReasonForStatus, "Fever");
    choose(a->cmdReferredDoctorIDWizardButton, "frmReferringDoctorWizard", 0);
    QCOMPARE(a->txtReferredDoctorName->text(), QStringLiteral("Dr.Fernando"));
    choose(a->cmdAssignedDoctorWizardButton, "frmAssignedDocSelectionWizard", 0);
    QCOMPARE(a->txtAssignedDoctorID->text(), QStringLiteral("DOC0001"));
    choose(a->cmdDepartmentIDWizardButton, "frmDepartmentsSearchWizardAdmit", 0);
    choose(a->cmdWardIDWizardButton, "frmWardsSearchWizardAdmit", 1); // ward 3 of Surgery
    QCOMPARE(a->txtWardID->text(), QStringLiteral("WRD0003"));
    choose(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    QCOMPARE(a->txtRoomID->text(), QStringLiteral("ROM0003"));
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(a->cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.last().text, QStringLiteral("The Record Was Saved Successfully! The "
                                                  "Inpatient Admission Process Is Over!"));
    QCOMPARE(
        db.rows("SELECT * FROM Inpatients_Admission"),
        QList<QVariantList>({{"ADM0001", "INP0001", "GRD0001", "2024-06-01", "10:05:30", "Ailment",
                              "Fever", "DOC0002", "Dr.Fernando", "DOC0001", "Dr.Perera", "DEP0001",
                              "Surgery", "WRD0003", 3, "ROM0003", "-"}}));
    QCOMPARE(booked(db, "ROM0003").toInt(), 1);
    QCOMPARE(booked(db, "ROM0001").toInt(), 0);
    QTRY_VERIFY(!admissionWindow());
}

void tst_inpatientRoad::guardianChecksInOrder_data()
{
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
        g->txtPhoneMob->setText("-");
        g->txtFirstName->clear(); // not reached
    } else if (change == "no relation") {
        g->txtRelationToPatient->clear();
    } else {
        g->txtNICNumber->setText("801380123");
    }
    QTest::mouseClick(g->cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.texts(), QStringList{message});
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
    QVERIFY(stepToGuardian("INP0002"));
    frmGuardiansMaintenance *g = guardianWindow();
    QCOMPARE(g->txtGuardianID->text(), QStringLiteral("GRD0002"));
    g->txtOccupation->setText("Clerk");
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
    choose(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    recorder.answer(QMessageBox::No);
    QTest::mouseClick(a->cmdSave, Qt::LeftButton);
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
    QVERIFY(prepareNewAdmission("INP0001", "GRD0001"));
    QTest::mouseClick(a->cmdSave, Qt::LeftButton);
    QCOMPARE(recorder.texts(), QStringList{compulsory});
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
    choose(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    QCOMPARE(a->txtRoomID->text(), QStringLiteral("ROM0001"));
    inpatient(db, "INP0002");
    admission(db, "ADM0009", "INP0002", "ROM0001");
    QTest::mouseClick(a->cmdSave, Qt::LeftButton);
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
    QCOMPARE(db.scalar("SELECT RoomID FROM Inpatients_Admission WHERE AdmissionID = 'ADM0001'")
                 .toString(),
             QStringLiteral("ROM0002"));
    QCOMPARE(booked(db, "ROM0002").toInt(), 1);
}

void tst_inpatientRoad::failedRoomWriteStoresNoAdmission()
{
    TempDatabase db;
    MessageRecorder recorder;
    frmAdmitPatient *a = preparedAdmission(db);
    QVERIFY(a);
    choose(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    failWrites("Rooms_Maintenance", "UPDATE");
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(a->cmdSave, Qt::LeftButton);
    QVERIFY(recorder.last().text.contains("database or disk is full"));
    QVERIFY(!recorder.texts().contains(QStringLiteral(
        "The Record Was Saved Successfully! The Inpatient Admission Process Is Over!")));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Inpatients_Admission").toInt(), 0);
    QCOMPARE(a->mode(), RecordWindow::Mode::Adding);
    QVERIFY(a->cmdSave->isEnabled());
}

void tst_inpatientRoad::updateMovesTheRoom()
{
    TempDatabase db;
    hospital(db);
    inpatient(db, "INP0001");
    inpatient(db, "INP0002");
    admission(db, "ADM0001", "INP0001", "ROM0001");
    admission(db, "ADM0002", "INP0002", "ROM0002");
    db.scalar("UPDATE Rooms_Maintenance SET Booked = 1 WHERE RoomID IN ('ROM0001','ROM0002')");
    MessageRecorder recorder;
    auto *a = qobject_cast<frmAdmitPatient *>(showWindow("frmAdmitPatient"));
    QTest::mouseClick(a->cmdFirst, Qt::LeftButton);
    QCOMPARE(a->txtAdmissionID->text(), QStringLiteral("ADM0001"));
    // The room of another open admission is refused at Update too.
    a->txtRoomID->setText("ROM0002");
    QTest::mouseClick(a->cmdUpdate, Qt::LeftButton);
    QCOMPARE(recorder.texts(), QStringList{bookedRoom});
    choose(a->cmdWardIDWizardButton, "frmWardsSearchWizardAdmit", 1);
    choose(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    QCOMPARE(a->txtRoomID->text(), QStringLiteral("ROM0003"));
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(a->cmdUpdate, Qt::LeftButton);
    QCOMPARE(recorder.texts().last(), QStringLiteral("The Record Was Updated Successfully!"));
    QCOMPARE(recorder.messages()[1].text,
             QStringLiteral("Are You Sure You Wish To Save This Record?"));
    QCOMPARE(recorder.last().title, QStringLiteral("Succesful Save Procedure!"));
    QCOMPARE(db.rows("SELECT AdmissionID, WardID, RoomID FROM Inpatients_Admission"),
             QList<QVariantList>(
                 {{"ADM0001", "WRD0003", "ROM0003"}, {"ADM0002", "WRD0001", "ROM0002"}}));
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
    choose(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    choose(a->cmdWardIDWizardButton, "frmWardsSearchWizardAdmit", 1);
    QCOMPARE(a->txtRoomID->text(), QString()); // another ward, no room
    choose(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    QCOMPARE(a->txtRoomID->text(), QStringLiteral("ROM0003"));
    choose(a->cmdDepartmentIDWizardButton, "frmDepartmentsSearchWizardAdmit", 0); // the same
    QCOMPARE(a->txtWardID->text(), QStringLiteral("WRD0003"));
    choose(a->cmdDepartmentIDWizardButton, "frmDepartmentsSearchWizardAdmit", 1);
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
    auto *a = qobject_cast<frmAdmitPatient *>(showWindow("frmAdmitPatient"));
    QTest::mouseClick(a->cmdFirst, Qt::LeftButton);
    QTest::mouseClick(a->cmdUpdate, Qt::LeftButton);
    QCOMPARE(recorder.last().text, QStringLiteral("Error! The Ward Does Not Belong To The "
                                                  "Department! Please Select The Ward Again!"));
    choose(a->cmdWardIDWizardButton, "frmWardsSearchWizardAdmit", 0);
    a->txtRoomID->setText("ROM0003");
    QTest::mouseClick(a->cmdUpdate, Qt::LeftButton);
    QCOMPARE(recorder.last().text, QStringLiteral("Error! The Room Does Not Belong To The Ward! "
                                                  "Please Select The Room Again!"));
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
    auto *p = qobject_cast<frmInpatientsMaintenance *>(showWindow("frmInpatientsMaintenance"));
    QTest::mouseClick(p->cmdLast, Qt::LeftButton);
    QCOMPARE(p->txtPatientID->text(), QStringLiteral("INP0002"));
    QTest::mouseClick(p->cmdStep2, Qt::LeftButton);
    QTRY_VERIFY(!topLevel<QWidget>("frmInpatientsMaintenance"));
    frmGuardiansMaintenance *g = guardianWindow();
    QCOMPARE(g->txtGuardianID->text(), QStringLiteral("GRD0001")); // the first of two
    QCOMPARE(g->txtFirstName->text(), QStringLiteral("Nayana"));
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
    QCOMPARE(db.rows("SELECT AdmissionID, AdditionalNotes FROM Inpatients_Admission"),
             QList<QVariantList>({{"ADM0001", "-"}, {"ADM0002", "Quiet room"}, {"ADM0003", "-"}}));

    QTest::mouseClick(a->cmdFirst, Qt::LeftButton);
    QTest::mouseClick(a->cmdNext, Qt::LeftButton);
    QCOMPARE(a->txtAdmissionID->text(), QStringLiteral("ADM0002"));
    QTest::mouseClick(a->cmdStep2, Qt::LeftButton);
    QTRY_VERIFY(!admissionWindow());
    QCOMPARE(guardianWindow()->txtGuardianID->text(), QStringLiteral("GRD0001"));
    QTest::mouseClick(guardianWindow()->cmdStep1, Qt::LeftButton);
    QTRY_VERIFY(!guardianWindow());
    p = topLevel<frmInpatientsMaintenance>("frmInpatientsMaintenance");
    QCOMPARE(p->txtFirstName->text(), QStringLiteral("Amara"));
    QVERIFY(p->cmdStep2->isEnabled() && p->cmdUpdate->isEnabled() && !p->cmdFirst->isEnabled());
}

void tst_inpatientRoad::stepButtonsStartWhatIsMissing()
{
    TempDatabase db;
    hospital(db);
    inpatient(db, "INP0001");
    guardian(db, "GRD0001", "INP0009");
    guardian(db, "GRD0002", "INP0009");
    MessageRecorder recorder;
    // Step 2 declined earlier: the Step 2 button starts the missing guardian.
    QVERIFY(stepToGuardian("INP0001"));
    frmGuardiansMaintenance *g = guardianWindow();
    QCOMPARE(g->mode(), RecordWindow::Mode::Adding);
    QCOMPARE(g->txtGuardianID->text(), QStringLiteral("GRD0003"));
    QCOMPARE(g->txtPatientID->text(), QStringLiteral("INP0001"));
    fillGuardian(g);
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(g->cmdSave, Qt::LeftButton);
    QTRY_VERIFY(!guardianWindow());
    QCOMPARE(admissionWindow()->txtGuardianID->text(), QStringLiteral("GRD0003"));
    QCOMPARE(admissionWindow()->txtPatientID->text(), QStringLiteral("INP0001"));
    closeTopLevels();

    // A patient who was discharged comes back: Step 3 starts a new admission.
    admission(db, "ADM0001", "INP0001", "ROM0001");
    discharge(db, "DIS0001", "ADM0001", "INP0001");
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
    QVERIFY(!stepToGuardian("INP0002"));
    QCOMPARE(recorder.last().text,
             QStringLiteral("A New Record Has Not Been Saved Yet! Do You Wish To Drop It?"));
    QCOMPARE(g->mode(), RecordWindow::Mode::Adding);
    QCOMPARE(g->txtFirstName->text(), QStringLiteral("Pending"));
    QCOMPARE(g->txtPatientID->text(), QStringLiteral("INP0001"));
    // Answered Yes: the stored guardian is shown and nothing was written.
    recorder.answer(QMessageBox::Yes);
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
    openGuardians();
    g->showReopenedRows(rsGuardians);
    QCOMPARE(g->mode(), RecordWindow::Mode::Adding);
    recorder.answer(QMessageBox::Yes);
    QTest::mouseClick(g->cmdSave, Qt::LeftButton);
    QCOMPARE(db.scalar("SELECT PatientID FROM Guardians_Maintenance").toString(),
             QStringLiteral("INP0001"));
}

// Step 3 fits the child area of a 1366x768 screen (beside the side panel, under the menus)
// without scrolling: its boxes stand in two columns.
void tst_inpatientRoad::admissionFitsASmallScreen()
{
    TempDatabase db;
    frmAdmitPatient w;
    const QSize needed = w.minimumSizeHint();
    QVERIFY2(needed.width() <= 1150 && needed.height() <= 620,
             qPrintable(QStringLiteral("%1x%2").arg(needed.width()).arg(needed.height())));
    w.resize(1150, 620);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.txtReferredDoctorID->mapTo(&w, QPoint()).x() >
            w.txtReasonForStatus->mapTo(&w, QPoint()).x() + w.txtReasonForStatus->width());
}

QTEST_MAIN(tst_inpatientRoad)
#include "tst_inpatientRoad.moc"
