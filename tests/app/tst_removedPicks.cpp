/*
 * Checks that a write whose picked row disappears while Save's question is up is refused by name
 * and stores nothing. Each data row gives a Fill function that opens a window, fills it through
 * its pick lists and returns the button that writes. It also gives a DELETE to run, the kind of
 * row the refusal must name, and the table the write would add to. refusedByName seeds the
 * database before filling, so each list has a row to pick. It then runs the DELETE during the
 * question, answers Yes and checks the messages and the row count.
 */
#include "TestSupport.h"
#include "app/registerWindows.h"
#include "common/RecordWindow.h"
#include "common/Texts.h"
#include "data/Clock.h"
#include "patients/AdmissionSteps.h"
#include "patients/frmAdmitPatient.h"
#include "reference/frmRoomsMaintenance.h"
#include "reference/frmWardsMaintenance.h"
#include "treatments/frmAddMedicalTreatments.h"
#include "treatments/frmAddServiceTreatments.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

// A row chosen from a list and removed by another program while Save's question is up: the
// write is refused naming the kind of row, and stores nothing.
class tst_removedPicks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }
    void cleanup() { closeLeftoverWindows(); }
    void refusedByName_data();
    void refusedByName();
};

namespace {
// One of each row the windows pick: a department with its ward and room, a doctor, an inpatient
// with a guardian, an outpatient, a medicine and a service.
void seed(TempDatabase &db)
{
    pinClock(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    // Each picked table gets exactly one row, so row 0 of every list is that row, and a DELETE
    // with no WHERE removes exactly the row that was picked.
    db.insert("Departments_Maintenance",
              {{"DepartmentID", "DEP0001"}, {"DepartmentName", "Surgery"}, {"RoomRate", 1500}});
    db.insert("Wards_Maintenance", {{"WardID", "WRD0001"},
                                    {"WardNo", 1},
                                    {"DepartmentID", "DEP0001"},
                                    {"DepartmentName", "Surgery"}});
    db.insert("Rooms_Maintenance", {{"RoomID", "ROM0001"},
                                    {"RoomNo", 1},
                                    {"DepartmentID", "DEP0001"},
                                    {"WardID", "WRD0001"},
                                    {"WardNo", 1},
                                    {"RoomCost", 1500},
                                    {"Booked", 0}});
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0001"},
                                      {"FirstName", "Nimal"},
                                      {"Surname", "Perera"},
                                      {"DoctorCategory", "Permanent"},
                                      {"ServiceCharges", 1500}});
    db.insert("Inpatients_Maintenance",
              {{"PatientID", "INP0001"}, {"FirstName", "Sunil"}, {"Surname", "Silva"}});
    // The guardian belongs to INP0001, the pair the admission steps are given below.
    db.insert("Guardians_Maintenance",
              {{"GuardianID", "GRD0001"}, {"PatientID", "INP0001"}, {"FirstName", "Kamala"}});
    db.insert("Outpatients_Maintenance",
              {{"PatientID", "OUT0001"}, {"FirstName", "Nimal"}, {"Surname", "Fernando"}});
    db.insert("Medicines_Maintenance",
              {{"MedicineID", "MED0001"}, {"MedicineName", "Panadol"}, {"UnitPrice", 250}});
    db.insert("Services_Maintenance",
              {{"ServiceID", "SER0001"}, {"ServiceName", "X-Ray"}, {"Amount", 500}});
}

// Fills a window as a clerk would, every pick from its list; gives the button that writes.
using Fill = std::function<QPushButton *()>;
} // namespace
// Q_DECLARE_METATYPE must stand at global scope, hence the anonymous namespace is closed around
// it; it lets a std::function travel as a QTest data column.
Q_DECLARE_METATYPE(Fill)
namespace {

QPushButton *admission()
{
    // Returning null here makes the QVERIFY in refusedByName fail instead of dereferencing a
    // window that never opened.
    if (!stepToAdmission("INP0001", "GRD0001"))
        return nullptr;
    auto *a = topLevel<frmAdmitPatient>("frmAdmitPatient");
    // The status and reason are given values so the admission is complete apart from its picks.
    a->cboPatientStatus->setCurrentIndex(0);
    a->txtReasonForStatus->setPlainText("Fever");
    // Picks go doctor, department, ward, room, each taking row 0 of the named list, which is the
    // single seeded row.
    choosePick(a->cmdAssignedDoctorWizardButton, "frmAssignedDocSelectionWizard", 0);
    choosePick(a->cmdDepartmentIDWizardButton, "frmDepartmentsSearchWizardAdmit", 0);
    choosePick(a->cmdWardIDWizardButton, "frmWardsSearchWizardAdmit", 0);
    choosePick(a->cmdRoomIDWizardButton, "frmRoomsSearchWizard", 0);
    return a->cmdSave;
}

// The window is top-level and deletes itself when closed, so the cleanup's closing of leftover
// windows also frees it.
template <class W> W *shown()
{
    auto *w = new W;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

QPushButton *ward()
{
    auto *w = shown<frmWardsMaintenance>();
    w->cmdAddNew->click();
    choosePick(w->cmdDepartmentSearchWizard, "frmDepartmentSearchWizardWards", 0);
    return w->cmdSave;
}

QPushButton *room()
{
    auto *w = shown<frmRoomsMaintenance>();
    w->cmdAddNew->click();
    choosePick(w->cmdDepartmentSearchWizard, "frmDepartmentSearchWizardRooms", 0);
    choosePick(w->cmdWardSearchWizard, "frmWardSearchWizard", 0);
    return w->cmdSave;
}

QPushButton *medicine()
{
    auto *w = shown<frmAddMedicalTreatmentsOut>();
    choosePick(w->cmdPatientSearchWizard, "frmOutpatientSearchMeds", 0);
    choosePick(w->cmdMedicineSearchWizard, "frmMedicinesWizardOut", 0);
    // The quantity is typed as key presses, so it passes through the box's own key handling.
    QTest::keyClicks(w->txtQty, "2");
    // These treatment windows write with Add, not Save.
    return w->cmdAdd;
}

QPushButton *service()
{
    auto *w = shown<frmAddServiceTreatmentsOut>();
    choosePick(w->cmdPatientSearchWizard, "frmOutpatientsSearchAndFind", 0);
    choosePick(w->cmdServiceSearchWizard, "frmServicesSearchNFind", 0);
    return w->cmdAdd;
}
} // namespace

void tst_removedPicks::refusedByName_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("removal"); // what the other program runs
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("stored"); // the table the write would have added to
    const QString admissions = "Inpatients_Admission";
    QTest::newRow("admission's doctor") << Fill(admission) << "DELETE FROM Doctors_Maintenance"
                                        << "Doctor" << admissions;
    QTest::newRow("admission's department")
        << Fill(admission) << "DELETE FROM Departments_Maintenance"
        << "Department" << admissions;
    QTest::newRow("admission's ward") << Fill(admission) << "DELETE FROM Wards_Maintenance"
                                      << "Ward" << admissions;
    QTest::newRow("admission's room") << Fill(admission) << "DELETE FROM Rooms_Maintenance"
                                      << "Room" << admissions;
    QTest::newRow("ward's department") << Fill(ward) << "DELETE FROM Departments_Maintenance"
                                       << "Department"
                                       << "Wards_Maintenance";
    QTest::newRow("room's ward") << Fill(room) << "DELETE FROM Wards_Maintenance"
                                 << "Ward"
                                 << "Rooms_Maintenance";
    QTest::newRow("treatment's medicine") << Fill(medicine) << "DELETE FROM Medicines_Maintenance"
                                          << "Medicine"
                                          << "Medical_Treatments_Out";
    // This row removes the patient rather than the service, so the outpatient pick is the one
    // refused.
    QTest::newRow("treatment's patient") << Fill(service) << "DELETE FROM Outpatients_Maintenance"
                                         << "Patient"
                                         << "Service_Treatments_Out";
}

void tst_removedPicks::refusedByName()
{
    QFETCH(Fill, fill);
    QFETCH(QString, removal);
    QFETCH(QString, kind);
    QFETCH(QString, stored);
    TempDatabase db;
    seed(db);
    MessageRecorder messages;
    // Counted after seeding and before the window is filled, so only the write itself can change
    // the count.
    const int before = db.scalar("SELECT COUNT(*) FROM " + stored).toInt();
    QPushButton *write = fill();
    // A null button or a disabled one means the filling failed, and the case stops here.
    QVERIFY(write && write->isEnabled());
    messages.clear();
    // The removal runs while the question is shown, after the picks were made but before the write
    // that Yes leads to.
    messages.duringNextQuestion([&] { db.rows(removal); });
    messages.answer(QMessageBox::Yes);
    QTest::mouseClick(write, Qt::LeftButton);
    // Exactly two messages: a missing refusal, or any further message such as a database error,
    // fails here.
    QCOMPARE(messages.texts().size(), 2); // the question, then the refusal
    // The expected wording comes from removedPickText, the same source the program's refusal is
    // checked against, so kind alone decides it.
    QCOMPARE(messages.last().text, removedPickText(kind));
    QCOMPARE(messages.last().title, removedPickTitle(kind));
    // An unchanged count shows the refused write added no row to the table it targets.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM " + stored).toInt(), before);
}

// Q_OBJECT sits in this .cpp file, so its moc output must be included here for the slots to exist.
QTEST_MAIN(tst_removedPicks)
#include "tst_removedPicks.moc"
