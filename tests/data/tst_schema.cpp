/*
 * Checks that a newly created database matches the program's schema. For every table, the stored
 * column order must equal a hand-written list and the column count of the code's table definition,
 * and the data rows cover all 24 tables. Further cases check identifier uniqueness and column
 * defaults, and confirm that database creation will not overwrite an existing file.
 */
#include "DataSupport.h"

#include "data/Database.h"
#include "data/DatabaseCreation.h"
#include "data/Schema.h"

#include <QtTest>

// Each private slot is one test; columnOrder runs once for every row columnOrder_data adds.
class tst_schema : public QObject
{
    Q_OBJECT
private slots:
    void columnOrder_data();
    void columnOrder();
    void identifiersAreUnique();
    void defaults();
    void creationRefusesExistingFile();
};

// The stored order, written out independently of the schema table in code.
void tst_schema::columnOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    // A template for the fourteen day columns: X1 and X2 are replaced per table, for example
    // MondayX1 becomes MondayStartTime in Doctors_Schedules and MondayTimeIn in
    // VisitingDoctors_VisitTimes.
    const QString week = "MondayX1,MondayX2,TuesdayX1,TuesdayX2,WednesdayX1,WednesdayX2,"
                         "ThursdayX1,ThursdayX2,FridayX1,FridayX2,SaturdayX1,SaturdayX2,"
                         "SundayX1,SundayX2";
    // Columns shared by the inpatient and outpatient tables; each table appends its own trailing
    // columns.
    const QString patient = "PatientID,FirstName,Surname,Gender,DateOfBirth,NICNumber,Address,"
                            "PhoneNoHome,PhoneNoMob,PatientOccupation,CivilStatus,AccountType,"
                            "CompanyID,CompanyName";
    // The inpatient and outpatient treatment tables of each kind share one column list.
    const QString medical = "TreatmentID,PatientID,FirstName,Surname,MedicineID,MedicineName,"
                            "DateOfIssue,UnitPrice,Qty,Total";
    const QString service = "TreatmentID,PatientID,FirstName,Surname,ServiceID,ServiceName,"
                            "ServiceCharge,TreatmentDate";
    // The data rows name 24 tables, one per table the schema declares, matching the count checked
    // in columnOrder.
    QTest::newRow("UserAccount") << "UserAccount"
                                 << "UserID,FirstName,LastName,EMail,Designation,Username,Password";
    QTest::newRow("Doctors")
        << "Doctors_Maintenance"
        << "DoctorID,FirstName,Surname,Gender,DateOfBirth,NICNumber,Addresss,"
           "PhoneNoHome,PhoneNoMob,LicenceNo,Specialization,DoctorCategory,"
           "ServiceCharges,ChannelingCharges,AppointmentDuration,ReferringCharges";
    QTest::newRow("Medicines") << "Medicines_Maintenance"
                               << "MedicineID,MedicineName,DosageForm,UnitPrice,UnitsInStock,"
                                  "ReorderLevel,AdditionalNotes";
    QTest::newRow("Services") << "Services_Maintenance"
                              << "ServiceID,ServiceName,Amount,AverageDuration,AdditionalNotes";
    QTest::newRow("Departments") << "Departments_Maintenance"
                                 << "DepartmentID,DepartmentName,RoomRate,AdditionalNotes";
    QTest::newRow("Wards") << "Wards_Maintenance"
                           << "WardID,WardNo,DepartmentID,DepartmentName,AdditionalNotes";
    QTest::newRow("Rooms") << "Rooms_Maintenance"
                           << "RoomID,RoomNo,DepartmentID,DepartmentName,WardID,WardNo,RoomCost,"
                              "AdditionalNotes,Booked";
    QTest::newRow("Companies") << "Companies_Maintenance"
                               << "CompanyID,CompanyFullName,CompanyShortName,CompanyAddress,"
                                  "ContactPerson,PhoneNumber,DiscountAllowed";
    QTest::newRow("Inpatients") << "Inpatients_Maintenance" << patient + ",ModDate";
    QTest::newRow("Guardians") << "Guardians_Maintenance"
                               << "GuardianID,PatientID,FirstName,Surname,Gender,NICNumber,Address,"
                                  "PhoneNoHome,PhoneNoMob,Occupation,RelationToPatient";
    QTest::newRow("Admission")
        << "Inpatients_Admission"
        << "AdmissionID,PatientID,GuardianID,AdmissionDate,AdmissionTime,"
           "PatientStatus,ReasonForStatus,ReferredDoctorID,ReferredDoctorName,"
           "AssignedDoctorID,AssignedDoctorName,DepartmentID,DepartmentName,"
           "WardID,WardNo,RoomID,AdditionalNotes";
    QTest::newRow("Discharge") << "Discharge_Maintenance"
                               << "DischargeID,AdmissionID,PatientID,FirstName,Surname,"
                                  "AdmissionDate,AdmissionTime,DischargeDate,DischargeTime,"
                                  "AdditionalNotes,Discharged";
    QTest::newRow("Outpatients") << "Outpatients_Maintenance"
                                 << patient + ",AssignedDoctorID,ModDate";
    QTest::newRow("Medical") << "Medical_Treatments" << medical;
    QTest::newRow("MedicalOut") << "Medical_Treatments_Out" << medical;
    QTest::newRow("Service") << "Service_Treatments" << service;
    QTest::newRow("ServiceOut") << "Service_Treatments_Out" << service;
    QTest::newRow("IPD") << "Inpatient_Payment_Details"
                         << "OverallInBillID,AdmissionID,PatientID,FirstName,Surname,AccountType,"
                            "AssignedDoctorID,DepartmentID,DepartmentName,WardNo,RoomID,"
                            "AdmissionDate,TodaysDate,LengthOfStay,DoctorsCharges,"
                            "MedicalTreatementCharges,ServiceTreatementCharges,RoomCharges,"
                            "HospitalCharges,Total,VAT,Discount,NettTotal";
    QTest::newRow("OPD") << "Outpatient_Payment_Details"
                         << "OverallOutBillID,PatientID,FirstName,Surname,AccountType,"
                            "AssignedDoctorID,DoctorsCharges,HospitalCharges,Total,VAT,Discount,"
                            "NettTotal";
    QTest::newRow("IIN")
        << "Inpatient_Billing"
        << "InvoiceID,BillDate,AdmissionID,PatientID,PatientName,AccountType,"
           "TotalCost,Discount,TotalPayable,TotalPaidSoFar,BalanceOwing,AmountPaid,"
           "BillStatus,PaymentType,ChequeNo,CardNo,BankName,TotalReceived,Balance";
    QTest::newRow("OIN") << "Outpatient_Billing"
                         << "InvoiceID,BillDate,PatientID,PatientName,AccountType,TotalCost,"
                            "Discount,TotalPayable,AmountPaid,BillStatus,PaymentType,ChequeNo,"
                            "CardNo,BankName,TotalReceived,Balance,ModDate";
    QTest::newRow("Schedules")
        << "Doctors_Schedules"
        << "ScheduleID,DoctorID," +
               QString(week).replace("X1", "StartTime").replace("X2", "EndTime");
    QTest::newRow("VisitTimes")
        << "VisitingDoctors_VisitTimes"
        << "VisitID,DoctorID," + QString(week).replace("X1", "TimeIn").replace("X2", "TimeOut");
    QTest::newRow("Appointments") << "Channeling_Appointments"
                                  << "DoctorID,ChosenDate,TokenNo,Specialization,ChannelingCharges,"
                                     "AppointmentDuration,ChosenDay,StartTime,EndTime,"
                                     "AppointmentStartTime,AppointmentEndTime,FirstName,LastName,"
                                     "ContactNo,TodaysDate";
}

void tst_schema::columnOrder()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    TempDatabase db;
    QStringList stored;
    for (const auto &row :
         db.rows(QString("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table)))
        stored << row[0].toString();
    QCOMPARE(stored.join(','), columns);
    // The table must also be known to the schema in code, with exactly as many columns as the
    // database stores.
    QVERIFY(findTable(table));
    QCOMPARE(int(findTable(table)->columns.size()), int(stored.size()));
    // Each data row checks the schema's table count as well.
    QCOMPARE(schemaTables().size(), size_t(24));
}

void tst_schema::identifiersAreUnique()
{
    TempDatabase db;
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0001"}});
    // A second row with the same DepartmentID is refused with DbError.
    QVERIFY_THROWS_EXCEPTION(DbError,
                             db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0001"}}));
    // Tables without identifiers take repeated values.
    db.insert("Channeling_Appointments", {{"DoctorID", "DOC0001"}});
    db.insert("Channeling_Appointments", {{"DoctorID", "DOC0001"}});
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Channeling_Appointments").toInt(), 2);
}

void tst_schema::defaults()
{
    TempDatabase db;
    db.insert("Rooms_Maintenance", {{"RoomID", "ROM0001"}});
    // Booked defaults to 0 when no value is given.
    QCOMPARE(db.scalar("SELECT Booked FROM Rooms_Maintenance").toInt(), 0);
    db.insert("Inpatients_Maintenance", {{"PatientID", "INP0001"}});
    // ModDate defaults to today's date in ISO form.
    QCOMPARE(db.scalar("SELECT ModDate FROM Inpatients_Maintenance").toString(),
             QDate::currentDate().toString(Qt::ISODate));
    db.insert("Doctors_Schedules", {{"DoctorID", "DOC0001"}});
    db.insert("Doctors_Schedules", {{"DoctorID", "DOC0002"}});
    // ScheduleID is numbered by the database: the second schedule gets 2.
    QCOMPARE(db.scalar("SELECT ScheduleID FROM Doctors_Schedules WHERE DoctorID='DOC0002'").toInt(),
             2);
    // The first account holds a hash, never the clear password.
    const QString stored =
        db.scalar("SELECT Password FROM UserAccount WHERE Username='admin'").toString();
    // The seeded admin password is stored in the Argon2id encoded form, which begins with this
    // prefix.
    QVERIFY(stored.startsWith("$argon2id$"));
    // The created database already holds an account whose Designation is Administrator.
    QCOMPARE(db.scalar("SELECT Designation FROM UserAccount").toString(), QString("Administrator"));
}

void tst_schema::creationRefusesExistingFile()
{
    QTemporaryDir dir;
    // An ordinary file that is not a database, placed where the database would be created.
    const QString path = dir.filePath("kvr.mdb");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();
    // Creation must refuse the existing path with DbError, and the file's bytes must be left
    // exactly as they were.
    QVERIFY_THROWS_EXCEPTION(DbError, createDatabase(path, "a", "b"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("keep me"));
}

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(tst_schema)
#include "tst_schema.moc"
