#include "TestSupport.h"

#include "common/RecordsetModel.h"
#include "data/SharedRecordsets.h"
#include "data/Values.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTableView>
#include <QtTest>

class tst_recordset : public QObject
{
    Q_OBJECT
private slots:
    void movesAndEnds();
    void filterValueIsBound_data();
    void filterValueIsBound();
    void doctorCategoriesSplitTheLists_data();
    void doctorCategoriesSplitTheLists();
    void prefixFilterIsLiteral_data();
    void prefixFilterIsLiteral();
    void narrowedSearchShowsWhatAFullScanShows_data();
    void narrowedSearchShowsWhatAFullScanShows();
    void reopenKeepsOldSnapshot();
    void laterOpenKeepsTheConnection();
    void writesHitTheirOwnRow();
    void updateWritesOnlyWhatChanged();
    void currentRowAsStoredSeesAnyChange_data();
    void currentRowAsStoredSeesAnyChange();
    void addNewReadsBackDefaults();
    void cancelledAddWritesNothing();
    void numberAndDateStorage();
    void failedWriteKeepsState();
    void modelIsSound();
    void writesAreToldAsTheirRowOnly();
    void seekFindsRowsByRowId();
    void readAddedBringsOnlyNewRows();
    void removalsKeepEveryOtherRowInPlace_data();
    void removalsKeepEveryOtherRowInPlace();
    void gridRowNumbersFollowRemovals();
};

void tst_recordset::movesAndEnds()
{
    TempDatabase db;
    for (const char *id : {"DEP0001", "DEP0002", "DEP0003"})
        db.insert("Departments_Maintenance", {{"DepartmentID", id}});
    openDepartments();
    RecordsetPtr rs = rsDepartments;
    QCOMPARE(rs->recordCount(), 3);
    QCOMPARE(rs->text(0), QString("DEP0001"));
    rs->movePrevious();
    QVERIFY(rs->bof());
    rs->movePrevious();
    QVERIFY(rs->bof()); // stays before the first row
    rs->moveLast();
    QCOMPARE(rs->text(0), QString("DEP0003"));
    rs->moveNext();
    QVERIFY(rs->eof());
    QVERIFY_THROWS_EXCEPTION(DbError, rs->text(0));
    rs->moveFirst();
    rs->moveNext();
    QCOMPARE(rs->text("departmentid"), QString("DEP0002"));

    openDepartments();
    rsDepartments->setFilter(0, "zzz");
    QCOMPARE(rsDepartments->recordCount(), 0);
    QVERIFY(rsDepartments->bof() && rsDepartments->eof());
}

void tst_recordset::filterValueIsBound_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rows");
    QTest::newRow("exact") << "DEP'1" << 1;
    QTest::newRow("quote injection") << "x' OR '1'='1" << 0;
    QTest::newRow("empty") << "" << 1; // the one ward whose department is empty
    QTest::newRow("case counts") << "dep'1" << 0;
}

void tst_recordset::filterValueIsBound()
{
    QFETCH(QString, value);
    QFETCH(int, rows);
    TempDatabase db;
    db.insert("Wards_Maintenance", {{"WardID", "WRD0001"}, {"DepartmentID", "DEP'1"}});
    db.insert("Wards_Maintenance", {{"WardID", "WRD0002"}, {"DepartmentID", "DEP2"}});
    db.insert("Wards_Maintenance", {{"WardID", "WRD0003"}, {"DepartmentID", ""}});
    openWardsOfDepartment(value);
    QCOMPARE(rsWardsOfDepartment->recordCount(), rows);
    openWardsOfAdmissionDepartment("DEP2");
    QCOMPARE(rsWardsOfAdmissionDepartment->recordCount(), 1);
    QCOMPARE(rsWardsOfDepartment->recordCount(), rows); // the two ward lists stay apart
}

// The assigned-doctor lists (admission and outpatients) offer every doctor who is not a
// referring one; a doctor with no category is in neither list.
void tst_recordset::doctorCategoriesSplitTheLists_data()
{
    QTest::addColumn<QVariant>("category");
    QTest::addColumn<bool>("assigned");
    QTest::addColumn<bool>("referring");
    QTest::newRow("permanent") << QVariant("Permanent") << true << false;
    QTest::newRow("visiting") << QVariant("Visiting") << true << false;
    QTest::newRow("referring") << QVariant("Referring") << false << true;
    QTest::newRow("empty") << QVariant("") << false << false;
    QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << false << false;
}

void tst_recordset::doctorCategoriesSplitTheLists()
{
    QFETCH(QVariant, category);
    QFETCH(bool, assigned);
    QFETCH(bool, referring);
    TempDatabase db;
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0001"}, {"DoctorCategory", "Permanent"}});
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0002"}, {"DoctorCategory", category}});
    QCOMPARE(db.scalar("SELECT DoctorCategory IS NULL FROM Doctors_Maintenance WHERE DoctorID = "
                       "'DOC0002'")
                 .toBool(),
             category.isNull());
    openNonReferringDoctors();
    QCOMPARE(rsNonReferringDoctors->recordCount(), assigned ? 2 : 1);
    openReferringDoctors();
    QCOMPARE(rsReferringDoctors->recordCount(), referring ? 1 : 0);
}

void tst_recordset::prefixFilterIsLiteral_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("case ignored") << "card" << QStringList{"DEP0001", "DEP0002"};
    QTest::newRow("quote") << "O'B" << QStringList{"DEP0003"};
    QTest::newRow("percent is literal") << "50%" << QStringList{"DEP0004"};
    QTest::newRow("percent matches nothing else") << "%" << QStringList{};
    QTest::newRow("underscore is literal") << "A_" << QStringList{"DEP0005"};
    QTest::newRow("non-ascii case") << "ÉC" << QStringList{"DEP0006"};
    QTest::newRow("empty shows all")
        << ""
        << QStringList{"DEP0001", "DEP0002", "DEP0003", "DEP0004", "DEP0005", "DEP0006", "DEP0007"};
}

void tst_recordset::prefixFilterIsLiteral()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, ids);
    TempDatabase db;
    const QStringList names{"Cardiology", "CARDIAC", "O'Brien", "50% ward", "A_B", "école", "AB"};
    for (int i = 0; i < names.size(); ++i)
        db.insert("Departments_Maintenance",
                  {{"DepartmentID", QString("DEP%1").arg(i + 1, 4, 10, QChar('0'))},
                   {"DepartmentName", names[i]}});
    openDepartments();
    rsDepartments->setFilter(1, prefix);
    QStringList got;
    for (rsDepartments->moveFirst(); !rsDepartments->eof(); rsDepartments->moveNext())
        got << rsDepartments->text(0);
    QCOMPARE(got, ids);
}

void tst_recordset::reopenKeepsOldSnapshot()
{
    TempDatabase db;
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0001"}});
    openDepartments();
    RecordsetPtr mine = rsDepartments;
    RecordsetModel model;
    model.setRecordset(mine);
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0002"}});
    openDepartments();
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(mine->recordCount(), 1);
    QCOMPARE(rsDepartments->recordCount(), 2);
    QVERIFY(mine != rsDepartments);
}

void tst_recordset::laterOpenKeepsTheConnection()
{
    TempDatabase db;
    openConnection();
    openDepartments();
    RecordsetPtr first = rsDepartments;
    auto firstConnection = dbConnection;
    openConnection();
    QCOMPARE(firstConnection, dbConnection); // one connection for the whole run
    setDatabasePath(db.path() + "-other");
    QVERIFY_THROWS_EXCEPTION(DbError, openConnection());
    setDatabasePath(db.path());
    first->addNew();
    first->setValue(0, "DEP0001");
    first->update();
    openDepartments();
    QCOMPARE(rsDepartments->recordCount(), 1);
}

// Rows are found by their database key, so equal visible values never confuse a write.
void tst_recordset::writesHitTheirOwnRow()
{
    TempDatabase db;
    for (int i = 0; i < 3; ++i)
        db.insert("Channeling_Appointments",
                  {{"DoctorID", "DOC0001"}, {"TokenNo", i + 1}, {"FirstName", "Same"}});
    RecordsetPtr rs =
        Recordset::openTable(currentConnection(), tableDef(u"Channeling_Appointments"));
    rs->moveTo(1);
    rs->setValue("FirstName", "Second");
    rs->update();
    QCOMPARE(db.rows("SELECT TokenNo FROM Channeling_Appointments WHERE FirstName='Second'"),
             (QList<QVariantList>{{2}}));
    rs->moveTo(2);
    rs->deleteCurrent();
    QCOMPARE(db.rows("SELECT TokenNo FROM Channeling_Appointments ORDER BY rowid"),
             (QList<QVariantList>{{1}, {2}}));
    QVERIFY(rs->eof());
    QCOMPARE(rs->recordCount(), 2);

    // A row deleted behind the snapshot's back is reported, not silently "updated".
    rs->moveFirst();
    db.rows("DELETE FROM Channeling_Appointments WHERE TokenNo=1");
    rs->setValue("FirstName", "Ghost");
    QVERIFY_THROWS_EXCEPTION(DbError, rs->update());
}

// A change writes the columns that differ from the row shown and no others: an unchanged key
// costs no index write, and a change of nothing writes nothing.
void tst_recordset::updateWritesOnlyWhatChanged()
{
    TempDatabase db;
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0001"},
                                          {"DepartmentName", "Surgery"},
                                          {"RoomRate", 100},
                                          {"AdditionalNotes", "-"}});
    db.rows("CREATE TABLE Written (What TEXT)");
    for (const char *column : {"DepartmentID", "DepartmentName", "RoomRate", "AdditionalNotes"})
        db.rows(QStringLiteral("CREATE TRIGGER \"w%1\" AFTER UPDATE OF %1 ON "
                               "Departments_Maintenance BEGIN INSERT INTO Written VALUES ('%1'); "
                               "END")
                    .arg(QLatin1String(column)));
    RecordsetPtr rs =
        Recordset::openTable(currentConnection(), tableDef(u"Departments_Maintenance"));
    rs->moveFirst();
    const auto write = [&](const QString &name, const QVariant &rate) {
        db.rows("DELETE FROM Written");
        for (const auto &[column, value] :
             {std::pair<const char *, QVariant>{"DepartmentID", "DEP0001"},
              {"DepartmentName", name},
              {"RoomRate", rate},
              {"AdditionalNotes", "-"}})
            rs->setValue(column, value);
        rs->update();
        QStringList written;
        for (const QVariantList &row : db.rows("SELECT What FROM Written ORDER BY What"))
            written << row.first().toString();
        return written;
    };
    QCOMPARE(write("Cardiology", 100), QStringList{"DepartmentName"});
    QCOMPARE(write("Cardiology", "100"), QStringList()); // the same figure typed as text
    QCOMPARE(write("Cardiology", 175), QStringList{"RoomRate"});
    QCOMPARE(db.rows("SELECT DepartmentID, DepartmentName, RoomRate FROM Departments_Maintenance"),
             (QList<QVariantList>{{"DEP0001", "Cardiology", 175}}));
    QCOMPARE(rs->text(1), QStringLiteral("Cardiology"));
}

// Whatever another writer did to the row shown since it was read, the check before a change
// notices it; a value written again as it was is no change.
void tst_recordset::currentRowAsStoredSeesAnyChange_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("asStored");
    const QString set = QStringLiteral("UPDATE Departments_Maintenance SET %1");
    QTest::newRow("nothing") << QString() << true;
    QTest::newRow("same text again") << set.arg("DepartmentName = 'Surgery'") << true;
    QTest::newRow("text") << set.arg("AdditionalNotes = 'Second floor '") << false;
    QTest::newRow("number") << set.arg("RoomRate = 101") << false;
    QTest::newRow("number to fraction") << set.arg("RoomRate = 100.5") << false;
    QTest::newRow("empty to null") << set.arg("DepartmentID = NULL") << false;
    QTest::newRow("left the rows") << set.arg("DepartmentName = 'Eye'") << false;
    QTest::newRow("deleted") << QStringLiteral("DELETE FROM Departments_Maintenance") << false;
}

void tst_recordset::currentRowAsStoredSeesAnyChange()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, asStored);
    TempDatabase db;
    db.insert("Departments_Maintenance", {{"DepartmentID", ""},
                                          {"DepartmentName", "Surgery"},
                                          {"RoomRate", 100},
                                          {"AdditionalNotes", "Second floor"}});
    RecordsetPtr rs =
        Recordset::openTable(currentConnection(), tableDef(u"Departments_Maintenance"),
                             QStringLiteral("DepartmentName"), QStringLiteral("Surgery"));
    rs->moveFirst();
    QVERIFY(rs->currentRowAsStored());
    if (!meanwhile.isEmpty())
        db.rows(meanwhile);
    QCOMPARE(rs->currentRowAsStored(), asStored);
    rs->moveNext(); // past the last row: nothing shown to compare
    QVERIFY(!rs->currentRowAsStored());
}

void tst_recordset::addNewReadsBackDefaults()
{
    TempDatabase db;
    openRooms();
    RecordsetPtr rs = rsRooms;
    rs->addNew();
    QVERIFY(rs->isAdding());
    rs->setValue(0, "ROM0001");
    rs->setValue("Booked", true);
    rs->update();
    QCOMPARE(rs->recordCount(), 1);
    QCOMPARE(rs->text(0), QString("ROM0001"));
    QCOMPARE(rs->text("Booked"), QString("True"));
    openInpatients();
    rsInpatients->addNew();
    rsInpatients->setValue(0, "INP0001");
    rsInpatients->setValue("ModDate", QDate(2000, 1, 1)); // the database owns it
    rsInpatients->update();
    QCOMPARE(rsInpatients->text("ModDate"), dateText(QDate::currentDate()));
}

void tst_recordset::cancelledAddWritesNothing()
{
    TempDatabase db;
    openCompanies();
    rsCompanies->addNew();
    rsCompanies->setValue(0, "COM0001");
    rsCompanies->cancelUpdate();
    QVERIFY(!rsCompanies->isAdding());
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Companies_Maintenance").toInt(), 0);
}

void tst_recordset::numberAndDateStorage()
{
    TempDatabase db;
    openMedicines();
    rsMedicines->addNew();
    rsMedicines->setValue(0, "MED0001");
    rsMedicines->setValue("UnitPrice", "1 0"); // blanks in a digits box
    rsMedicines->setValue("UnitsInStock", "   ");
    rsMedicines->setValue("ReorderLevel", "-");
    rsMedicines->update();
    QCOMPARE(db.rows("SELECT UnitPrice, typeof(UnitPrice), UnitsInStock, ReorderLevel FROM "
                     "Medicines_Maintenance"),
             (QList<QVariantList>{{10, "integer", 0, "-"}}));

    openDoctors();
    rsDoctors->addNew();
    rsDoctors->setValue(0, "DOC0001");
    rsDoctors->setValue("DateOfBirth", QDate(1970, 3, 9));
    rsDoctors->update();
    QCOMPARE(db.scalar("SELECT DateOfBirth FROM Doctors_Maintenance").toString(),
             QString("1970-03-09"));
    QCOMPARE(rsDoctors->text("DateOfBirth"), dateText(QDate(1970, 3, 9)));

    // Date text from a window is stored as ISO, so the database compares it as a date.
    openAdmissions();
    rsAdmissions->addNew();
    rsAdmissions->setValue(0, "ADM0001");
    rsAdmissions->setValue("AdmissionDate", dateText(QDate(2026, 12, 14)));
    rsAdmissions->setValue("AdmissionTime", timeText(QTime(9, 5, 0)));
    rsAdmissions->update();
    QCOMPARE(db.rows("SELECT AdmissionDate, AdmissionTime FROM Inpatients_Admission"),
             (QList<QVariantList>{{"2026-12-14", "09:05:00"}}));
    QCOMPARE(rsAdmissions->text("AdmissionDate"), dateText(QDate(2026, 12, 14)));
    QVERIFY(rsAdmissions->text("AdmissionDate").contains("2026")); // never a two-digit year
    QCOMPARE(hmsText(QTime(9, 5, 0)), QString("9:5:0"));
}

void tst_recordset::failedWriteKeepsState()
{
    TempDatabase db;
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0001"}});
    openDepartments();
    RecordsetPtr rs = rsDepartments;
    rs->addNew();
    rs->setValue(0, "DEP0001"); // a repeated identifier is refused by the database
    QVERIFY_THROWS_EXCEPTION(DbError, rs->update());
    QVERIFY(rs->isAdding()); // the pending row is still there to correct
    QCOMPARE(rs->recordCount(), 1);
    rs->setValue(0, "DEP0002");
    rs->update();
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 2);
}

void tst_recordset::modelIsSound()
{
    TempDatabase db;
    for (int i = 1; i <= 5; ++i)
        db.insert("Departments_Maintenance", {{"DepartmentID", QString("DEP000%1").arg(i)},
                                              {"DepartmentName", i % 2 ? "Odd" : "Even"}});
    openDepartments();
    RecordsetModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setRecordset(rsDepartments);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QString("DepartmentName"));
    rsDepartments->setFilter(1, "ev");
    QCOMPARE(model.rowCount(), 2);
    model.makeCurrent(1);
    QCOMPARE(rsDepartments->text(0), QString("DEP0004"));
    rsDepartments->deleteCurrent();
    QCOMPARE(model.rowCount(), 1);
    rsDepartments->clearFilter();
    QCOMPARE(model.rowCount(), 4);
    rsDepartments->moveFirst();
    rsDepartments->setValue(1, "Renamed");
    rsDepartments->update();
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString("Renamed"));
    rsDepartments->requery();
    QCOMPARE(model.rowCount(), 4);
}

// A grid is told of a write as the one row written, at its visible position, never as all rows
// read afresh; a row the search hides changes nothing shown.
void tst_recordset::writesAreToldAsTheirRowOnly()
{
    TempDatabase db;
    for (int i = 1; i <= 5; ++i)
        db.insert("Departments_Maintenance", {{"DepartmentID", QString("DEP000%1").arg(i)},
                                              {"DepartmentName", i % 2 ? "Odd" : "Even"}});
    openDepartments();
    RecordsetPtr rs = rsDepartments;
    RecordsetModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setRecordset(rs);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const auto rowsOf = [](const QSignalSpy &spy) {
        QList<QPair<int, int>> out;
        for (const QList<QVariant> &args : spy)
            out << QPair<int, int>{args[1].toInt(), args[2].toInt()};
        return out;
    };

    rs->addNew();
    rs->setValue(0, "DEP0006");
    rs->setValue(1, "Even");
    rs->update();
    QCOMPARE(rowsOf(inserted), (QList<QPair<int, int>>{{5, 5}}));
    QCOMPARE(model.data(model.index(5, 0)).toString(), QString("DEP0006"));

    rs->moveTo(2);
    rs->setValue(1, "Renamed");
    rs->update();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].value<QModelIndex>(), model.index(2, 0));
    QCOMPARE(changed[0][1].value<QModelIndex>(), model.index(2, model.columnCount() - 1));

    rs->setFilter(1, "ev"); // DEP0002, DEP0004, DEP0006
    resets.clear();
    rs->moveTo(1);
    rs->deleteCurrent();
    QCOMPARE(rowsOf(removed), (QList<QPair<int, int>>{{1, 1}}));
    QCOMPARE(model.data(model.index(1, 0)).toString(), QString("DEP0006"));

    // Gone from the database while hidden by the search: nothing shown changes.
    const qint64 hidden = db.scalar("SELECT rowid FROM Departments_Maintenance WHERE "
                                    "DepartmentID = 'DEP0001'")
                              .toLongLong();
    db.rows("DELETE FROM Departments_Maintenance WHERE DepartmentID = 'DEP0001'");
    QVERIFY(!rs->adoptRow(hidden));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(resets.size(), 0);
    rs->clearFilter();
    QCOMPARE(model.rowCount(), 4);
}

// Rows are found by rowid whatever order they came in: read in order, brought in later with a
// lower rowid, after a delete, and under a search.
void tst_recordset::seekFindsRowsByRowId()
{
    TempDatabase db;
    QList<qint64> ids;
    for (int i = 1; i <= 4; ++i)
        ids << db.insert("Channeling_Appointments", {{"DoctorID", i == 2 ? "DOC0002" : "DOC0001"},
                                                     {"TokenNo", i},
                                                     {"FirstName", i % 2 ? "Ann" : "Bob"}});
    openAppointmentsOfDoctor("DOC0001");
    RecordsetPtr rs = rsAppointmentsOfDoctor;
    const auto shown = [&rs] {
        QList<int> tokens;
        for (int p = 0; p < rs->recordCount(); ++p)
            tokens << rs->textAt(p, rs->columnIndex("TokenNo")).toInt();
        return tokens;
    };
    const auto positionOf = [&rs](qint64 id) {
        return rs->seekRowId(id) ? rs->absolutePosition() : -1;
    };
    QCOMPARE(shown(), (QList<int>{1, 3, 4}));
    QCOMPARE(positionOf(ids[2]), 1);
    QCOMPARE(positionOf(ids[2]), 1); // the current row itself
    QCOMPARE(positionOf(ids[1]), -1);
    QCOMPARE(rs->absolutePosition(), 1); // a failed seek leaves the position

    // The second row joins the doctor's rows elsewhere and is brought in after the others.
    db.rows("UPDATE Channeling_Appointments SET DoctorID = 'DOC0001' WHERE TokenNo = 2");
    QVERIFY(rs->adoptRow(ids[1]));
    QCOMPARE(shown(), (QList<int>{1, 3, 4, 2}));
    for (int i : {0, 1, 2, 3})
        QCOMPARE(positionOf(ids[i]), QList<int>({0, 3, 1, 2})[i]);

    rs->moveTo(1);
    rs->deleteCurrent(); // token 3
    QCOMPARE(shown(), (QList<int>{1, 4, 2}));
    QCOMPARE(positionOf(ids[2]), -1);
    QCOMPARE(positionOf(ids[1]), 2);
    QCOMPARE(positionOf(ids[3]), 1);

    rs->setFilter(rs->columnIndex("FirstName"), "b"); // tokens 4 and 2
    QCOMPARE(shown(), (QList<int>{4, 2}));
    QCOMPARE(positionOf(ids[0]), -1);
    QCOMPARE(positionOf(ids[1]), 1);
    QCOMPARE(positionOf(ids[3]), 0);
}

// Rows stored elsewhere since the read come in after the others, within the recordset's
// condition and under its search; rows written through it are not brought in twice.
void tst_recordset::readAddedBringsOnlyNewRows()
{
    TempDatabase db;
    const auto add = [&db](const char *doctor, int token, const char *name) {
        return db.insert("Channeling_Appointments",
                         {{"DoctorID", doctor}, {"TokenNo", token}, {"FirstName", name}});
    };
    add("DOC0001", 1, "Ann");
    add("DOC0001", 2, "Bob");
    openAppointmentsOfDoctor("DOC0001");
    RecordsetPtr rs = rsAppointmentsOfDoctor;
    RecordsetModel model;
    model.setRecordset(rs);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    const int name = rs->columnIndex("FirstName");
    const auto shown = [&rs, name] {
        QStringList out;
        for (int p = 0; p < rs->recordCount(); ++p)
            out << rs->textAt(p, rs->columnIndex("TokenNo")) + rs->textAt(p, name);
        return out;
    };
    QCOMPARE(rs->readAdded(), 0);

    rs->addNew(); // written through the recordset: held already
    rs->setValue("DoctorID", "DOC0001");
    rs->setValue("TokenNo", 3);
    rs->setValue(name, "Bea");
    rs->update();
    add("DOC0002", 4, "Bill"); // another doctor's
    add("DOC0001", 5, "Cal");
    add("DOC0001", 6, "Ben");
    rs->setFilter(name, "b");
    rs->moveTo(1);
    inserted.clear();
    QCOMPARE(rs->readAdded(), 2);
    QCOMPARE(shown(), (QStringList{"2Bob", "3Bea", "6Ben"}));
    QCOMPARE(rs->absolutePosition(), 1); // the current row stays current
    QCOMPARE(inserted.size(), 1);        // told as the one row shown
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(resets.size(), 1); // the search's own
    QCOMPARE(rs->readAdded(), 0);
    rs->clearFilter();
    QCOMPARE(shown(), (QStringList{"1Ann", "2Bob", "3Bea", "5Cal", "6Ben"}));
}

namespace {
// That many departments, DEP0001 onwards, as rowids 1 onwards; odd ones named "Odd".
void addNumberedDepartments(TempDatabase &db, int count)
{
    db.rows("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO Departments_Maintenance (DepartmentID, DepartmentName) "
            "SELECT printf('DEP%04d', i), CASE i % 2 WHEN 1 THEN 'Odd' ELSE 'Even' END FROM n",
            {count});
}

QStringList shownIds(const Recordset &rs)
{
    QStringList ids;
    for (int p = 0; p < rs.recordCount(); ++p)
        ids << rs.textAt(p, 0);
    return ids;
}
} // namespace

void tst_recordset::narrowedSearchShowsWhatAFullScanShows_data()
{
    // Steps, in order: "?text" types the search text; "+Name" is a row stored meanwhile and read
    // in; "*Name" a row saved through the recordset; "^Old=New@text" renames a shown row in a
    // transaction during which the text is typed, hiding it; "&Old=New" a row renamed meanwhile
    // and shown again by its key.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("typing") << QStringList{"?c",     "?ca",       "?car",        "?card",
                                           "?cardi", "?cardiolo", "?cardiology", "?cardiology "};
    QTest::newRow("letter case changes while typing") << QStringList{"?c", "?CA", "?cAr", "?CARD"};
    QTest::newRow("backspace") << QStringList{"?card", "?car", "?ca", "?c", "?ca"};
    QTest::newRow("edit in the middle") << QStringList{"?ca", "?cat", "?cart", "?cat", "?ct"};
    QTest::newRow("another column") << QStringList{"?ca", "?ca!0", "?cad"};
    QTest::newRow("letters beyond ASCII")
        << QStringList{"?k", "?ke", "?kel", "?é", "?éc", "?É", "?ÉCO"};
    QTest::newRow("row stored meanwhile") << QStringList{"?ca", "+Cave", "?cav", "+Carve", "?car"};
    QTest::newRow("row saved through the recordset")
        << QStringList{"?ca", "*Castle", "?cas", "*Dome", "?cast"};
    QTest::newRow("hidden row renamed") << QStringList{"?", "^Dental=Carbon@ca", "?car", "?carb"};
    QTest::newRow("row renamed and shown again")
        << QStringList{"?ca", "&Dental=Cargo", "?car", "?carg", "&cart=Dental", "?c"};
}

// A search typed on from its last text looks only at the rows that text kept: what it shows must
// be what a search over every row shows, whatever came between the keystrokes.
void tst_recordset::narrowedSearchShowsWhatAFullScanShows()
{
    QFETCH(QStringList, steps);
    TempDatabase db;
    const QStringList names{"Cardiology", "CARDIAC", "Carpentry", "cart",        "Caring",
                            "Dental",     "car",     "école",     "\u212Aelvin", "Cat ward"};
    int next = 1;
    const auto id = [&next] { return QString("DEP%1").arg(next++, 4, 10, QChar('0')); };
    for (const QString &name : names)
        db.insert("Departments_Maintenance", {{"DepartmentID", id()}, {"DepartmentName", name}});
    openDepartments();
    RecordsetPtr rs = rsDepartments;
    RecordsetModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setRecordset(rs);
    const auto rowIdOf = [&db](const QString &name) {
        return db
            .scalar("SELECT rowid FROM Departments_Maintenance WHERE DepartmentName = ?", {name})
            .toLongLong();
    };
    for (const QString &step : std::as_const(steps)) {
        const QString what = step.mid(1);
        if (step.startsWith(u'?')) {
            // "text!0" searches the identifier column instead.
            const int col = what.endsWith("!0") ? 0 : 1;
            const QString text = col == 0 ? what.chopped(2) : what;
            rs->setFilter(col, text);
            // Every stored row, looked at here as the search says.
            QStringList expected;
            for (const QVariantList &row : db.rows("SELECT DepartmentID, DepartmentName FROM "
                                                   "Departments_Maintenance ORDER BY rowid"))
                if (row[col].toString().startsWith(text, Qt::CaseInsensitive))
                    expected << row[0].toString();
            QCOMPARE(shownIds(*rs), expected);
            QCOMPARE(model.rowCount(), rs->recordCount());
        } else if (step.startsWith(u'+')) {
            db.insert("Departments_Maintenance",
                      {{"DepartmentID", id()}, {"DepartmentName", what}});
            QCOMPARE(rs->readAdded(), 1);
        } else if (step.startsWith(u'*')) {
            rs->addNew();
            rs->setValue(0, id());
            rs->setValue(1, what);
            rs->update();
        } else if (step.startsWith(u'^')) {
            const qint64 row = rowIdOf(what.section('=', 0, 0));
            QVERIFY(rs->seekRowId(row));
            Transaction t(*rs->database());
            rs->setValue(1, what.section('=', 1).section('@', 0, 0));
            rs->update();
            rs->setFilter(1, what.section('@', 1));
            QVERIFY(!rs->seekRowId(row)); // hidden, as the row it was
            t.commit();
        } else if (step.startsWith(u'&')) {
            const QString from = what.section('=', 0, 0);
            const qint64 row = rowIdOf(from);
            db.rows("UPDATE Departments_Maintenance SET DepartmentName = ? WHERE rowid = ?",
                    {what.section('=', 1), row});
            QVERIFY(rs->adoptRow(row));
        }
    }
}

void tst_recordset::removalsKeepEveryOtherRowInPlace_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("removed"); // rows removed in one transaction, spread out
    QTest::newRow("a few") << QString() << 7;
    QTest::newRow("most, in one go") << QString() << 330;
    QTest::newRow("a few under a search") << QString("ev") << 7;
    QTest::newRow("most under a search") << QString("ev") << 290;
}

// Rows removed anywhere, many of them at once, the last among them: every other row keeps its
// order, is found at its new position by rowid, and the rows shown are those the database holds.
void tst_recordset::removalsKeepEveryOtherRowInPlace()
{
    QFETCH(QString, search);
    QFETCH(int, removed);
    TempDatabase db;
    addNumberedDepartments(db, 600);
    openDepartments();
    RecordsetPtr rs = rsDepartments;
    RecordsetModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setRecordset(rs);
    if (!search.isEmpty())
        rs->setFilter(1, search);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QStringList expected = shownIds(*rs);
    // The last row, the first, then rows spread over the rest (7 shares no factor with their
    // count). The snapshot shows no removal until the transaction commits, so positions are
    // those of the rows as read.
    const int count = int(expected.size());
    QList<int> positions{count - 1, 0};
    for (int i = 0; positions.size() < removed; ++i)
        positions << 1 + i * 7 % (count - 2);
    {
        Transaction t(*rs->database());
        for (int p : std::as_const(positions)) {
            rs->moveTo(p);
            rs->deleteCurrent();
        }
        t.commit();
    }
    QStringList gone;
    for (int p : std::as_const(positions))
        gone << expected[p];
    for (const QString &id : std::as_const(gone))
        expected.removeOne(id);
    QCOMPARE(removals.size(), gone.size());
    QCOMPARE(shownIds(*rs), expected);
    for (int p = 0; p < expected.size(); ++p) {
        QVERIFY(rs->seekRowId(expected[p].mid(3).toLongLong()));
        QCOMPARE(rs->absolutePosition(), p);
    }
    for (const QString &id : std::as_const(gone))
        QVERIFY(!rs->seekRowId(id.mid(3).toLongLong()));

    // What the database holds, found alike by a search typed afresh and by a new read.
    const QString pattern = search + "%";
    QStringList stored;
    for (const QVariantList &row :
         db.rows("SELECT DepartmentID FROM Departments_Maintenance WHERE DepartmentName LIKE ? "
                 "ORDER BY rowid",
                 {pattern}))
        stored << row[0].toString();
    QCOMPARE(expected, stored);
    rs->setFilter(1, search);
    QCOMPARE(shownIds(*rs), stored);
    rs->clearFilter();
    const QStringList all = shownIds(*rs);
    rs->requery();
    QCOMPARE(shownIds(*rs), all);
}

// The numbers beside a grid follow its rows whichever row goes, down to none, and every row
// still lies where its number is.
void tst_recordset::gridRowNumbersFollowRemovals()
{
    TempDatabase db;
    addNumberedDepartments(db, 6);
    openDepartments();
    RecordsetPtr rs = rsDepartments;
    RecordsetModel model;
    QTableView grid;
    bindGrid(&grid, &model);
    model.setRecordset(rs);
    const QHeaderView *numbers = grid.verticalHeader();
    const int height = numbers->defaultSectionSize();
    for (int p : {2, 0, 3, 1, 0, 0}) {
        rs->moveTo(p);
        rs->deleteCurrent();
        const int rows = rs->recordCount();
        QCOMPARE(numbers->count(), rows);
        QCOMPARE(numbers->length(), rows * height);
        for (int r = 0; r < rows; ++r)
            QCOMPARE(numbers->sectionPosition(r), r * height);
    }
    QCOMPARE(numbers->count(), 0);
    rs->addNew();
    rs->setValue(0, "DEP0007");
    rs->update();
    QCOMPARE(numbers->count(), 1);
    QCOMPARE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), 1);
}

QTEST_MAIN(tst_recordset)
#include "tst_recordset.moc"
