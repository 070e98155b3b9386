/*
 * Qt Test cases for the recordset layer, each run against its own TempDatabase that is seeded with
 * db.insert. Most tests open a shared recordset through an open* call, which fills a global such
 * as rsDepartments, or call Recordset::openTable directly. They then move, filter, edit or add
 * rows through it and compare the outcome with raw SQL read back through db.scalar and db.rows.
 * Together the cases pin down navigation ends, value binding in filters, literal prefix matching,
 * the single shared connection, key-based writes, column-minimal updates, change detection,
 * defaults on insert, number and date storage, recovery from a refused write, and rowid seeking.
 */
#include "DataSupport.h"

#include "data/SharedRecordsets.h"
#include "data/Values.h"

#include <QtTest>

// Each private slot is one test; a slot with a _data twin runs once for every row that twin adds,
// reading the row's columns with QFETCH.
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
    void laterOpenKeepsTheConnection();
    void writesHitTheirOwnRow();
    void updateWritesOnlyWhatChanged();
    void currentRowAsStoredSeesAnyChange_data();
    void currentRowAsStoredSeesAnyChange();
    void addNewReadsBackDefaults();
    void cancelledAddWritesNothing();
    void numberAndDateStorage();
    void failedWriteKeepsState();
    void seekFindsRowsByRowId();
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
    // From the first row, stepping back moves before it and sets bof; a second step back keeps
    // that position instead of wrapping to the last row.
    rs->movePrevious();
    QVERIFY(rs->bof());
    rs->movePrevious();
    QVERIFY(rs->bof()); // stays before the first row
    rs->moveLast();
    QCOMPARE(rs->text(0), QString("DEP0003"));
    // Stepping past the last row sets eof, and reading a field there must throw DbError instead of
    // returning a value.
    rs->moveNext();
    QVERIFY(rs->eof());
    QVERIFY_THROWS_EXCEPTION(DbError, rs->text(0));
    rs->moveFirst();
    rs->moveNext();
    // Column lookup by name ignores case: "departmentid" finds DepartmentID, here on the second
    // row.
    QCOMPARE(rs->text("departmentid"), QString("DEP0002"));

    // Reopening replaces rsDepartments; a filter on column 0 that matches nothing leaves zero rows
    // with bof and eof both true.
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
    // Pasted into SQL text, this value would make the condition true for every row; bound as a
    // value it matches no ward.
    QTest::newRow("quote injection") << "x' OR '1'='1" << 0;
    QTest::newRow("empty") << "" << 1; // the one ward whose department is empty
    // Lower-case "dep'1" finds nothing, so this department filter compares case-sensitively,
    // unlike the name prefix filter tested below.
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
    // Opening the admission ward list must neither replace nor refilter rsWardsOfDepartment, so
    // that list's count is checked again afterwards.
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
    // A QVariant typed as QString but holding no value, so the insert stores NULL instead of an
    // empty string.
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
    // Confirms the two last cases really differ in the database: only the null row reads back as
    // NULL there.
    QCOMPARE(db.scalar("SELECT DoctorCategory IS NULL FROM Doctors_Maintenance WHERE DoctorID = "
                       "'DOC0002'")
                 .toBool(),
             category.isNull());
    openNonReferringDoctors();
    // DOC0001 is always Permanent, so the non-referring list holds that one row plus DOC0002 only
    // when its category is Permanent or Visiting.
    QCOMPARE(rsNonReferringDoctors->recordCount(), assigned ? 2 : 1);
    openReferringDoctors();
    QCOMPARE(rsReferringDoctors->recordCount(), referring ? 1 : 0);
}

void tst_recordset::prefixFilterIsLiteral_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("ids");
    // "card" matches both Cardiology and CARDIAC, so case is ignored in the prefix match.
    QTest::newRow("case ignored") << "card" << QStringList{"DEP0001", "DEP0002"};
    QTest::newRow("quote") << "O'B" << QStringList{"DEP0003"};
    QTest::newRow("percent is literal") << "50%" << QStringList{"DEP0004"};
    // No name begins with a literal percent sign, so "%" must match nothing instead of acting as a
    // wildcard.
    QTest::newRow("percent matches nothing else") << "%" << QStringList{};
    // "A_" matches "A_B" but not "AB", so the underscore is not a single-character wildcard.
    QTest::newRow("underscore is literal") << "A_" << QStringList{"DEP0005"};
    // "ÉC" matches "école", so case folding covers letters beyond ASCII.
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
    // Column 1 is DepartmentName.
    rsDepartments->setFilter(1, prefix);
    QStringList got;
    for (rsDepartments->moveFirst(); !rsDepartments->eof(); rsDepartments->moveNext())
        got << rsDepartments->text(0);
    QCOMPARE(got, ids);
}

void tst_recordset::laterOpenKeepsTheConnection()
{
    TempDatabase db;
    openConnection();
    openDepartments();
    RecordsetPtr first = rsDepartments;
    auto firstConnection = dbConnection;
    // A second openConnection must keep the same dbConnection object.
    openConnection();
    QCOMPARE(firstConnection, dbConnection); // one connection for the whole run
    // With the path pointed at a file that does not exist, openConnection throws; the path is then
    // restored.
    setDatabasePath(db.path() + "-other");
    QVERIFY_THROWS_EXCEPTION(DbError, openConnection());
    setDatabasePath(db.path());
    // The recordset opened before the failed open still writes through the original connection,
    // and a fresh open sees the new row.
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
    // The three rows differ only in TokenNo, and this table accepts repeated values, so only the
    // database key tells them apart.
    for (int i = 0; i < 3; ++i)
        db.insert("Channeling_Appointments",
                  {{"DoctorID", "DOC0001"}, {"TokenNo", i + 1}, {"FirstName", "Same"}});
    RecordsetPtr rs =
        Recordset::openTable(currentConnection(), tableDef(u"Channeling_Appointments"));
    // Positions are zero-based: position 1 is the row with TokenNo 2, and only that row may be
    // renamed.
    rs->moveTo(1);
    rs->setValue("FirstName", "Second");
    rs->update();
    QCOMPARE(db.rows("SELECT TokenNo FROM Channeling_Appointments WHERE FirstName='Second'"),
             (QList<QVariantList>{{2}}));
    rs->moveTo(2);
    // Deleting the last row, TokenNo 3, leaves the cursor at eof with two rows counted.
    rs->deleteCurrent();
    QCOMPARE(db.rows("SELECT TokenNo FROM Channeling_Appointments ORDER BY rowid"),
             (QList<QVariantList>{{1}, {2}}));
    QVERIFY(rs->eof());
    QCOMPARE(rs->recordCount(), 2);

    // A row deleted behind the snapshot's back is reported, not silently "updated".
    rs->moveFirst();
    // The row is deleted outside the recordset, so the following update has no stored row to
    // change and must throw.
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
    // Table Written, together with one AFTER UPDATE OF trigger per column, records which columns
    // an UPDATE statement named.
    db.rows("CREATE TABLE Written (What TEXT)");
    for (const char *column : {"DepartmentID", "DepartmentName", "RoomRate", "AdditionalNotes"})
        db.rows(QStringLiteral("CREATE TRIGGER \"w%1\" AFTER UPDATE OF %1 ON "
                               "Departments_Maintenance BEGIN INSERT INTO Written VALUES ('%1'); "
                               "END")
                    .arg(QLatin1String(column)));
    RecordsetPtr rs =
        Recordset::openTable(currentConnection(), tableDef(u"Departments_Maintenance"));
    rs->moveFirst();
    // Sets all four columns, only some of them to new values, saves, and returns the sorted names
    // that the triggers logged for that save.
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
    // Only the name changes, from Surgery to Cardiology; DepartmentID, RoomRate and
    // AdditionalNotes are set to what they already hold.
    QCOMPARE(write("Cardiology", 100), QStringList{"DepartmentName"});
    QCOMPARE(write("Cardiology", "100"), QStringList()); // the same figure typed as text
    // 175 differs from the stored 100, so RoomRate alone is written.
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
    // Only a trailing space is added, and that still counts as a change.
    QTest::newRow("text") << set.arg("AdditionalNotes = 'Second floor '") << false;
    QTest::newRow("number") << set.arg("RoomRate = 101") << false;
    QTest::newRow("number to fraction") << set.arg("RoomRate = 100.5") << false;
    // DepartmentID was stored as an empty string, so setting it to NULL is a change even though
    // both look blank.
    QTest::newRow("empty to null") << set.arg("DepartmentID = NULL") << false;
    // The new name also takes the row out of the DepartmentName = 'Surgery' filter the recordset
    // was opened with.
    QTest::newRow("left the rows") << set.arg("DepartmentName = 'Eye'") << false;
    QTest::newRow("deleted") << QStringLiteral("DELETE FROM Departments_Maintenance") << false;
}

void tst_recordset::currentRowAsStoredSeesAnyChange()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, asStored);
    TempDatabase db;
    // DepartmentID is stored empty so that the "empty to null" case has something to change.
    db.insert("Departments_Maintenance", {{"DepartmentID", ""},
                                          {"DepartmentName", "Surgery"},
                                          {"RoomRate", 100},
                                          {"AdditionalNotes", "Second floor"}});
    RecordsetPtr rs =
        Recordset::openTable(currentConnection(), tableDef(u"Departments_Maintenance"),
                             QStringLiteral("DepartmentName"), QStringLiteral("Surgery"));
    rs->moveFirst();
    // A row just read must match what is stored.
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
    // Booked is a boolean column; true reads back as the text "True".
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
    // ModDate shows today's date, so the value set is not stored and the database's own default is
    // read back.
    QCOMPARE(rsInpatients->text("ModDate"), dateText(QDate::currentDate()));
}

void tst_recordset::cancelledAddWritesNothing()
{
    TempDatabase db;
    openCompanies();
    rsCompanies->addNew();
    rsCompanies->setValue(0, "COM0001");
    // Cancelling ends adding mode, and the pending row never reaches the table.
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
    // "1 0" is stored as the integer 10, blanks as 0, and "-" as the text "-".
    QCOMPARE(db.rows("SELECT UnitPrice, typeof(UnitPrice), UnitsInStock, ReorderLevel FROM "
                     "Medicines_Maintenance"),
             (QList<QVariantList>{{10, "integer", 0, "-"}}));

    openDoctors();
    rsDoctors->addNew();
    rsDoctors->setValue(0, "DOC0001");
    rsDoctors->setValue("DateOfBirth", QDate(1970, 3, 9));
    rsDoctors->update();
    // A QDate is stored as ISO text, for example 1970-03-09, and shown through dateText.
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
    // The display-form date and time are stored as "2026-12-14" and zero-padded "09:05:00".
    QCOMPARE(db.rows("SELECT AdmissionDate, AdmissionTime FROM Inpatients_Admission"),
             (QList<QVariantList>{{"2026-12-14", "09:05:00"}}));
    QCOMPARE(rsAdmissions->text("AdmissionDate"), dateText(QDate(2026, 12, 14)));
    QVERIFY(rsAdmissions->text("AdmissionDate").contains("2026")); // never a two-digit year
    // hmsText does not pad its fields: 9:05:00 gives "9:5:0".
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
    // The database refuses the duplicate identifier, so update throws.
    QVERIFY_THROWS_EXCEPTION(DbError, rs->update());
    QVERIFY(rs->isAdding()); // the pending row is still there to correct
    // The refused insert adds no row to the recordset's count.
    QCOMPARE(rs->recordCount(), 1);
    rs->setValue(0, "DEP0002");
    rs->update();
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 2);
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
    // Reads TokenNo at every position with textAt, so listing the rows does not move the cursor.
    const auto shown = [&rs] {
        QList<int> tokens;
        for (int p = 0; p < rs->recordCount(); ++p)
            tokens << rs->textAt(p, rs->columnIndex("TokenNo")).toInt();
        return tokens;
    };
    // Returns the new position after a successful seek, or -1 when no row has that rowid.
    const auto positionOf = [&rs](qint64 id) {
        return rs->seekRowId(id) ? rs->absolutePosition() : -1;
    };
    QCOMPARE(shown(), (QList<int>{1, 3, 4}));
    // ids[2] is token 3, position 1 in {1, 3, 4}.
    QCOMPARE(positionOf(ids[2]), 1);
    QCOMPARE(positionOf(ids[2]), 1); // the current row itself
    QCOMPARE(positionOf(ids[1]), -1);
    QCOMPARE(rs->absolutePosition(), 1); // a failed seek leaves the position

    // The second row joins the doctor's rows elsewhere and is brought in after the others.
    db.rows("UPDATE Channeling_Appointments SET DoctorID = 'DOC0001' WHERE TokenNo = 2");
    // adoptRow brings the now-matching row in at the end, so positions become token 1 at 0, token
    // 3 at 1, token 4 at 2 and token 2 at 3.
    QVERIFY(rs->adoptRow(ids[1]));
    QCOMPARE(shown(), (QList<int>{1, 3, 4, 2}));
    for (int i : {0, 1, 2, 3})
        QCOMPARE(positionOf(ids[i]), QList<int>({0, 3, 1, 2})[i]);

    rs->moveTo(1);
    rs->deleteCurrent(); // token 3
    QCOMPARE(shown(), (QList<int>{1, 4, 2}));
    // Deleting position 1, token 3, shifts token 4 to position 1 and token 2 to position 2.
    QCOMPARE(positionOf(ids[2]), -1);
    QCOMPARE(positionOf(ids[1]), 2);
    QCOMPARE(positionOf(ids[3]), 1);

    // The "b" prefix matches only the Bob rows; positions are counted within the filtered rows, so
    // token 4 is at 0 and token 2 at 1.
    rs->setFilter(rs->columnIndex("FirstName"), "b"); // tokens 4 and 2
    QCOMPARE(shown(), (QList<int>{4, 2}));
    QCOMPARE(positionOf(ids[0]), -1);
    QCOMPARE(positionOf(ids[1]), 1);
    QCOMPARE(positionOf(ids[3]), 0);
}

QTEST_MAIN(tst_recordset)
#include "tst_recordset.moc"
