/*
 * Drives each maintenance window's Delete button against a temporary database. A row that other
 * tables still name must be refused, with a message naming the kinds of referring row, and deleted
 * once nothing names it. showFirst builds a window by name through the registry and moves to its
 * first record. MessageRecorder, or a custom message handler, captures the question and supplies
 * the answer. The last test adds a referring row from inside the confirmation, so the reference
 * check must run after Yes, within the delete's own transaction.
 */
#include "TestSupport.h"
#include "app/registerWindows.h"
#include "common/RecordWindow.h"
#include "common/WindowRegistry.h"

#include <QPushButton>
#include <QtTest>

// A reference row that stored rows still name is not deleted: the refusal names them, and the
// check runs inside the Delete's transaction.
class tst_ReferenceDelete : public QObject
{
    Q_OBJECT

    // The window showing its only record.
    static std::unique_ptr<RecordWindow> showFirst(const QString &name)
    {
        // qobject_cast gives null when the created window is not a RecordWindow, and the
        // unique_ptr then owns nothing.
        std::unique_ptr<RecordWindow> w(qobject_cast<RecordWindow *>(createWindow(name)));
        // First is clicked only when the cast succeeded; callers QVERIFY the returned pointer.
        if (w)
            w->cmdFirst->click();
        return w;
    }

private slots:
    // Registers the window factories once, before any test, so createWindow can find windows by
    // name.
    void initTestCase() { registerAllWindows(); }
    void refusedWhileReferred_data();
    void refusedWhileReferred();
    void namesEveryKindOfReferringRow();
    void referenceMadeDuringQuestionRefused();
};

void tst_ReferenceDelete::refusedWhileReferred_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("referringTable");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("named");

    // Each row is named referringTable.column, for example Wards_Maintenance.DepartmentID. It
    // records which window deletes which row and the kind name the refusal should give.
    const auto row = [](const char *window, const char *table, const char *id,
                        const char *referringTable, const char *column, const char *named) {
        QTest::addRow("%s.%s", referringTable, column)
            << window << table << id << referringTable << column << named;
    };
    const char *departments = "frmDepartmentsMaintenance", *wards = "frmWardsMaintenance",
               *rooms = "frmRoomsMaintenance", *doctors = "frmDoctorsMaintenance";
    row(departments, "Departments_Maintenance", "DEP0001", "Wards_Maintenance", "DepartmentID",
        "Ward");
    row(departments, "Departments_Maintenance", "DEP0001", "Rooms_Maintenance", "DepartmentID",
        "Room");
    row(departments, "Departments_Maintenance", "DEP0001", "Inpatients_Admission", "DepartmentID",
        "Admission");
    row(departments, "Departments_Maintenance", "DEP0001", "Inpatient_Payment_Details",
        "DepartmentID", "Bill");
    row(wards, "Wards_Maintenance", "WRD0001", "Rooms_Maintenance", "WardID", "Room");
    row(wards, "Wards_Maintenance", "WRD0001", "Inpatients_Admission", "WardID", "Admission");
    row(rooms, "Rooms_Maintenance", "ROM0001", "Inpatients_Admission", "RoomID", "Admission");
    row(rooms, "Rooms_Maintenance", "ROM0001", "Inpatient_Payment_Details", "RoomID", "Bill");
    row("frmMedicinesMaintenance", "Medicines_Maintenance", "MED0001", "Medical_Treatments",
        "MedicineID", "Inpatient Treatment");
    row("frmMedicinesMaintenance", "Medicines_Maintenance", "MED0001", "Medical_Treatments_Out",
        "MedicineID", "Outpatient Treatment");
    row("frmServicesMaintenance", "Services_Maintenance", "SER0001", "Service_Treatments",
        "ServiceID", "Inpatient Treatment");
    row("frmServicesMaintenance", "Services_Maintenance", "SER0001", "Service_Treatments_Out",
        "ServiceID", "Outpatient Treatment");
    row("frmCompaniesMaintenance", "Companies_Maintenance", "COM0001", "Inpatients_Maintenance",
        "CompanyID", "Inpatient");
    row("frmCompaniesMaintenance", "Companies_Maintenance", "COM0001", "Outpatients_Maintenance",
        "CompanyID", "Outpatient");
    row(doctors, "Doctors_Maintenance", "DOC0001", "Inpatients_Admission", "AssignedDoctorID",
        "Admission");
    // A doctor can be named from two columns of the same table, so each column gets its own row.
    row(doctors, "Doctors_Maintenance", "DOC0001", "Inpatients_Admission", "ReferredDoctorID",
        "Admission");
    row(doctors, "Doctors_Maintenance", "DOC0001", "Outpatients_Maintenance", "AssignedDoctorID",
        "Outpatient");
    row(doctors, "Doctors_Maintenance", "DOC0001", "Inpatient_Payment_Details", "AssignedDoctorID",
        "Bill");
    row(doctors, "Doctors_Maintenance", "DOC0001", "Outpatient_Payment_Details", "AssignedDoctorID",
        "Bill");
    row(doctors, "Doctors_Maintenance", "DOC0001", "Channeling_Appointments", "DoctorID",
        "Appointment");
}

void tst_ReferenceDelete::refusedWhileReferred()
{
    QFETCH(QString, window);
    QFETCH(QString, table);
    QFETCH(QString, id);
    QFETCH(QString, referringTable);
    QFETCH(QString, column);
    QFETCH(QString, named);
    TempDatabase db;
    const QString idColumn = tableDef(table).identifierColumn();
    db.insert(table, {{idColumn, id}});
    // Another record's reference, differing only in case, refers to nothing here.
    db.insert(referringTable, {{column, id.toLower()}});
    // The rowid of the exact-case reference is kept so that later this one row can be removed to
    // lift the refusal.
    const qint64 referring = db.insert(referringTable, {{column, id}});
    MessageRecorder messages;
    const auto w = showFirst(window);
    QVERIFY(w);

    // The references are asked inside the Delete's transaction, after Yes.
    messages.answer(QMessageBox::Yes);
    w->cmdDelete->click();
    // Drops the trailing "ID": for example, WardID gives Ward, which is the kind used in the
    // messages.
    const QString kind = idColumn.chopped(2);
    // Two messages, the question then the refusal, and no success message.
    QCOMPARE(messages.messages().size(), 2);
    QCOMPARE(messages.messages().first().title, QStringLiteral("Delete Record?"));
    // For the Wards_Maintenance.DepartmentID row this expects "Sorry! Department ID DEP0001 Is
    // Still Referred To By Ward Records! This Department Cannot Be Deleted!".
    QCOMPARE(messages.last().text,
             QStringLiteral("Sorry! %1 ID %2 Is Still Referred To By %3 Records! This %1 Cannot "
                            "Be Deleted!")
                 .arg(kind, id, named));
    QCOMPARE(messages.last().title, kind + QStringLiteral(" Is In Use!"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 1);
    // After the refusal the window goes back to showing the record.
    QCOMPARE(w->mode(), RecordWindow::Mode::Showing);

    // Once nothing refers to it, the question comes, with No for Enter, and Yes deletes.
    db.rows(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(referringTable), {referring});
    // Clearing the earlier messages makes first() and last() refer to this second attempt only.
    messages.clear();
    messages.answer(QMessageBox::Yes);
    w->cmdDelete->click();
    QCOMPARE(messages.messages().first().title, QStringLiteral("Delete Record?"));
    // The question's default button is No, so pressing Enter alone would not delete.
    QCOMPARE(messages.messages().first().defaultButton, QMessageBox::No);
    QCOMPARE(messages.last().text, QStringLiteral("The Record Has Been Deleted Successfully!"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0);
}

// A ward with two rooms and an admission: one refusal naming both kinds, nothing deleted.
void tst_ReferenceDelete::namesEveryKindOfReferringRow()
{
    TempDatabase db;
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0001"}});
    db.insert("Wards_Maintenance", {{"WardID", "WRD0001"}, {"DepartmentID", "DEP0001"}});
    // Two rooms name the ward, yet the refusal below names Room once: it lists kinds of row, not
    // each row.
    for (const char *room : {"ROM0001", "ROM0002"})
        db.insert("Rooms_Maintenance",
                  {{"RoomID", room}, {"WardID", "WRD0001"}, {"DepartmentID", "DEP0001"}});
    db.insert("Inpatients_Admission", {{"AdmissionID", "ADM0001"},
                                       {"WardID", "WRD0001"},
                                       {"RoomID", "ROM0001"},
                                       {"DepartmentID", "DEP0001"}});
    MessageRecorder messages;
    messages.answer(QMessageBox::Yes);
    const auto w = showFirst(QStringLiteral("frmWardsMaintenance"));
    QVERIFY(w);
    w->cmdDelete->click();
    // The kinds are joined with "And", Room before Admission.
    QCOMPARE(messages.texts(),
             (QStringList{QStringLiteral("Are You Sure You Wish To Delete Ward ID WRD0001's "
                                         "Record?"),
                          QStringLiteral("Sorry! Ward ID WRD0001 Is Still Referred To By Room And "
                                         "Admission Records! This Ward Cannot Be Deleted!")}));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Wards_Maintenance").toInt(), 1);
    // The rooms are still there, so the refusal removes nothing at all.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Rooms_Maintenance").toInt(), 2);
}

// An admission naming the doctor saved while the question was up: the Delete's transaction
// finds it, deletes nothing and says why.
void tst_ReferenceDelete::referenceMadeDuringQuestionRefused()
{
    TempDatabase db;
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0001"}, {"Surname", "Perera"}});
    db.insert("VisitingDoctors_VisitTimes", {{"DoctorID", "DOC0001"}});
    QStringList shown;
    // This handler replaces the message box. It keeps each text, and while the Delete question is
    // up it stores an admission naming the doctor before answering Yes.
    setMessageHandler([&](const QString &text, const QString &, QMessageBox::Icon,
                          QMessageBox::StandardButtons, QMessageBox::StandardButton) {
        shown << text;
        if (text.startsWith(QLatin1StringView("Are You Sure"))) {
            db.insert("Inpatients_Admission",
                      {{"AdmissionID", "ADM0001"}, {"AssignedDoctorID", "DOC0001"}});
            return QMessageBox::Yes;
        }
        return QMessageBox::Ok;
    });
    // Resets the handler when the test leaves, including an early return from a failed QCOMPARE.
    const auto restore = qScopeGuard([] { setMessageHandler({}); });
    const auto w = showFirst(QStringLiteral("frmDoctorsMaintenance"));
    QVERIFY(w);
    w->cmdDelete->click();
    QCOMPARE(shown, (QStringList{QStringLiteral("Are You Sure You Wish To Delete Doctor Perera's "
                                                "Record?"),
                                 QStringLiteral("Sorry! Doctor ID DOC0001 Is Still Referred To By "
                                                "Admission Records! This Doctor Cannot Be "
                                                "Deleted!")}));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Doctors_Maintenance").toInt(), 1);
    // The visit row survives too, so the refusal comes before any of the doctor's visiting hours
    // are removed.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM VisitingDoctors_VisitTimes").toInt(), 1);
    QCOMPARE(w->mode(), RecordWindow::Mode::Showing);
}

// QTEST_MAIN rather than the GUI-less form, because these tests create widgets.
QTEST_MAIN(tst_ReferenceDelete)
#include "tst_ReferenceDelete.moc"
