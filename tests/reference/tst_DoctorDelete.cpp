/*
 * Checks that deleting a doctor through the doctors recordset also removes that doctor's
 * visiting-hours rows, and that a failed delete removes neither. Each test builds a TempDatabase,
 * opens the shared doctors recordset, positions it and then calls deleteDoctorWithVisitTimes with
 * the doctor's id.
 */
#include "TestSupport.h"
#include "data/SharedRecordsets.h"
#include "data/WeeklyHours.h"

#include <QtTest>

// The doctor and the doctor's visiting hours go together or not at all.
class tst_DoctorDelete : public QObject
{
    Q_OBJECT
private slots:
    void deletesDoctorAndVisitingRows();
    void failureLeavesBoth();
};

void tst_DoctorDelete::deletesDoctorAndVisitingRows()
{
    TempDatabase db;
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0001"}});
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0002"}});
    db.insert("VisitingDoctors_VisitTimes", {{"DoctorID", "DOC0002"}, {"MondayTimeIn", "8:0:0"}});
    db.insert("VisitingDoctors_VisitTimes", {{"DoctorID", "DOC0002"}});
    db.insert("VisitingDoctors_VisitTimes", {{"DoctorID", "DOC0001"}});
    // This id differs from DOC0002 only in letter case, and the expected result keeps it, so visit
    // rows are matched on the exact id.
    db.insert("VisitingDoctors_VisitTimes", {{"DoctorID", "doc0002"}});
    openDoctors();
    RecordsetPtr doctors = rsDoctors;
    // Positions the recordset on its last doctor row before the delete.
    doctors->moveLast();
    deleteDoctorWithVisitTimes(*doctors, "DOC0002");
    QCOMPARE(db.rows("SELECT DoctorID FROM Doctors_Maintenance"),
             QList<QVariantList>({{"DOC0001"}}));
    QCOMPARE(db.rows("SELECT DoctorID FROM VisitingDoctors_VisitTimes ORDER BY VisitID"),
             QList<QVariantList>({{"DOC0001"}, {"doc0002"}}));
    // The open recordset must drop the deleted row as well, not just the table.
    QCOMPARE(doctors->recordCount(), 1);
}

void tst_DoctorDelete::failureLeavesBoth()
{
    TempDatabase db;
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0001"}});
    db.insert("VisitingDoctors_VisitTimes", {{"DoctorID", "DOC0001"}});
    openDoctors();
    RecordsetPtr doctors = rsDoctors;
    doctors->moveNext(); // past the last row: no doctor to delete
    // The thrown DbError must leave both tables as they were, so the doctor and visit deletes
    // succeed or fail together.
    QVERIFY_THROWS_EXCEPTION(DbError, deleteDoctorWithVisitTimes(*doctors, "DOC0001"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Doctors_Maintenance").toInt(), 1);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM VisitingDoctors_VisitTimes").toInt(), 1);
}

QTEST_GUILESS_MAIN(tst_DoctorDelete)
#include "tst_DoctorDelete.moc"
