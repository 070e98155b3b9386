/*
 * Checks how record identifiers are made and counted, and how a typed password is matched against
 * what is stored. generateNextID joins a prefix to a four-digit number. nextIdentifier gives one
 * past the highest number a table has ever saved, so deleted rows never free a number, while rows
 * rolled back use none. insertWithNextId reads that identifier and writes its row in one
 * transaction. Tests that touch tables open their own TempDatabase and reach it through
 * dbConnection, so they share no rows.
 */
#include "DataSupport.h"

#include "data/NextIdInsert.h"
#include "data/Passwords.h"
#include "data/RecordIds.h"
#include "data/Schema.h"

#include <QtTest>

// Record identifiers and the stored password form.
class tst_identity : public QObject
{
    Q_OBJECT
private slots:
    void generateNextID_data();
    void generateNextID();
    void nextAfterRows_data();
    void nextAfterRows();
    void neverRepeatsAfterDelete();
    void highestSavedOutlivesItsRow();
    void insertWithNextId();
    void passwords_data();
    void passwords();
    void hashesAreSaltedAndNamed();
};

void tst_identity::generateNextID_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("id");
    QTest::newRow("first") << 1 << "DEP0001";
    QTest::newRow("10") << 10 << "DEP0010";
    QTest::newRow("100") << 100 << "DEP0100";
    QTest::newRow("1000") << 1000 << "DEP1000";
    QTest::newRow("9999") << 9999 << "DEP9999";
    // Zero, and numbers past four digits, give no identifier; value_or turns that empty result
    // into a null QString so the row can state it as an empty id.
    QTest::newRow("over the limit") << 10000 << QString();
    QTest::newRow("zero") << 0 << QString();
}

void tst_identity::generateNextID()
{
    QFETCH(int, n);
    QFETCH(QString, id);
    QCOMPARE(::generateNextID("DEP", n).value_or(QString()), id);
}

void tst_identity::nextAfterRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("next");
    // Each row count n expects the identifier n + 1, so 9999 stored rows use the last four-digit
    // number and leave none to give.
    QTest::newRow("empty") << 0 << "WRD0001";
    QTest::newRow("9 rows") << 9 << "WRD0010";
    QTest::newRow("99 rows") << 99 << "WRD0100";
    QTest::newRow("999 rows") << 999 << "WRD1000";
    QTest::newRow("9998 rows") << 9998 << "WRD9999";
    QTest::newRow("9999 rows") << 9999 << QString();
}

void tst_identity::nextAfterRows()
{
    QFETCH(int, rows);
    QFETCH(QString, next);
    TempDatabase db;
    {
        // All rows go in under one transaction, committed before the next identifier is read.
        Transaction t(*dbConnection);
        Statement st(*dbConnection, "INSERT INTO Wards_Maintenance (WardID, WardNo) VALUES (?, ?)");
        for (int i = 1; i <= rows; ++i) {
            // The one prepared statement is reset before each rebinding so it can run again for
            // the next row.
            st.reset();
            st.bind(1, *::generateNextID("WRD", i));
            st.bind(2, i);
            st.run();
        }
        t.commit();
    }
    const auto id = nextIdentifier(*dbConnection, tableDef(u"Wards_Maintenance"));
    // When no identifier is left, a null QString stands for it so the two cases compare alike.
    QCOMPARE(id ? id->id : QString(), next);
    if (id)
        QCOMPARE(id->number, rows + 1); // a new ward's number is the identifier's number
}

void tst_identity::neverRepeatsAfterDelete()
{
    TempDatabase db;
    for (int i = 1; i <= 5; ++i)
        db.insert("Departments_Maintenance", {{"DepartmentID", *::generateNextID("DEP", i)}});
    // Deleting a middle row does not free its number: the next is still one past the highest,
    // DEP0006.
    db.rows("DELETE FROM Departments_Maintenance WHERE DepartmentID='DEP0002'");
    const TableDef &t = tableDef(u"Departments_Maintenance");
    QCOMPARE(nextIdentifier(*dbConnection, t)->id, QString("DEP0006"));
    // Asking twice without saving gives the same identifier.
    QCOMPARE(nextIdentifier(*dbConnection, t)->id, QString("DEP0006"));
    // Text that is not an identifier of the prefix does not move the count.
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP12345"}});
    // XYZ0100 belongs to another prefix, and DEP12345 has five digits, so neither counts.
    db.insert("Departments_Maintenance", {{"DepartmentID", "XYZ0100"}});
    QCOMPARE(nextIdentifier(*dbConnection, t)->id, QString("DEP0006"));
    // The first account made by the creation tool counts for user accounts.
    QCOMPARE(nextIdentifier(*dbConnection, tableDef(u"UserAccount"))->id, QString("EMP0002"));
}

// The identifier is read and written in one transaction: consecutive rows take consecutive
// numbers, a write that fails takes none, and a used-up prefix writes nothing.
void tst_identity::insertWithNextId()
{
    TempDatabase db;
    Database &d = *dbConnection;
    // The columns are given as a map; the result carries the new identifier and the rowid of the
    // row written.
    const auto first = ::insertWithNextId(d, "Departments_Maintenance",
                                          {{"DepartmentName", "Radiology"}, {"RoomRate", "150"}});
    QVERIFY(first);
    QCOMPARE(first->id, QString("DEP0001"));
    QCOMPARE(db.scalar("SELECT DepartmentName || ' ' || RoomRate FROM Departments_Maintenance "
                       "WHERE rowid = ?",
                       {first->rowId}),
             QVariant("Radiology 150"));

    const TableDef &t = tableDef(u"Departments_Maintenance");
    // The callback gets the identifier, writes a row, then throws; the transaction is undone, so
    // the count stays at 1 and the next call still gets DEP0002.
    QVERIFY_THROWS_EXCEPTION(DbError, ::insertWithNextId(d, t, [&](const QString &id) {
                                 db.insert("Departments_Maintenance", {{"DepartmentID", id}});
                                 throw DbError(QStringLiteral("disk full"));
                             }));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 1);
    QCOMPARE(::insertWithNextId(d, "Departments_Maintenance", {})->id, QString("DEP0002"));

    // A name that is not a column of the table is refused before anything is written.
    QVERIFY_THROWS_EXCEPTION(DbError,
                             ::insertWithNextId(d, "Departments_Maintenance", {{"Nope", "1"}}));

    // Once DEP9999 is saved the prefix is used up: the callback is never called and nothing is
    // written, leaving DEP0001, DEP0002 and DEP9999, three rows.
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP9999"}});
    bool called = false;
    QVERIFY(!::insertWithNextId(d, t, [&](const QString &) { called = true; }));
    QVERIFY(!called);
    QVERIFY(!::insertWithNextId(d, "Departments_Maintenance", {}));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 3);
}

void tst_identity::highestSavedOutlivesItsRow()
{
    TempDatabase db;
    const TableDef &t = tableDef(u"Doctors_Maintenance");
    // The optional is dereferenced unchecked, so next() is only called while a number remains.
    const auto next = [&t] { return nextIdentifier(*dbConnection, t)->id; };
    for (int i = 1; i <= 5; ++i)
        db.insert("Doctors_Maintenance", {{"DoctorID", *::generateNextID("DOC", i)}});
    // The row holding the highest identifier goes, then every row: its number stays used.
    db.rows("DELETE FROM Doctors_Maintenance WHERE DoctorID='DOC0005'");
    QCOMPARE(next(), QString("DOC0006"));
    db.rows("DELETE FROM Doctors_Maintenance");
    QCOMPARE(next(), QString("DOC0006"));
    // A save that rolls back uses up nothing.
    {
        // tx leaves scope without commit, so the DOC0009 insert rolls back and the count returns
        // to DOC0006.
        Transaction tx(*dbConnection);
        db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0009"}});
        QCOMPARE(next(), QString("DOC0010"));
    }
    QCOMPARE(next(), QString("DOC0006"));
    // Rows brought in from elsewhere, or an identifier changed, count as saved.
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0042"}});
    db.rows("DELETE FROM Doctors_Maintenance WHERE DoctorID='DOC0042'");
    QCOMPARE(next(), QString("DOC0043"));
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0001"}});
    // After DOC0001 is changed to DOC0050 and every row deleted, 50 counts as saved, so the next
    // is DOC0051.
    db.rows("UPDATE Doctors_Maintenance SET DoctorID='DOC0050'");
    db.rows("DELETE FROM Doctors_Maintenance");
    QCOMPARE(next(), QString("DOC0051"));
    // Prefixes are counted apart; text that is no identifier of the prefix moves nothing.
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC12345"}});
    QCOMPARE(next(), QString("DOC0051"));
    QCOMPARE(nextIdentifier(*dbConnection, tableDef(u"Wards_Maintenance"))->id, QString("WRD0001"));
    // The last number ever saved leaves no room.
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC9999"}});
    db.rows("DELETE FROM Doctors_Maintenance WHERE DoctorID='DOC9999'");
    // DOC9999 saved once, even though deleted, leaves no number to give, so nextIdentifier returns
    // nothing.
    QVERIFY(!nextIdentifier(*dbConnection, t));
}

void tst_identity::passwords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("matches");
    // One hash is made up front so every hashed row checks against the same stored text.
    const QString hash = makePasswordHash("Secret1");
    QTest::newRow("hash, right") << "Secret1" << QVariant(hash) << true;
    QTest::newRow("hash, letter case") << "secret1" << QVariant(hash) << false;
    QTest::newRow("hash, empty") << "" << QVariant(hash) << false;
    QTest::newRow("clear, right") << "Secret1" << QVariant("Secret1") << true;
    QTest::newRow("clear, letter case") << "SECRET1" << QVariant("Secret1") << false;
    QTest::newRow("clear, prefix") << "Secret" << QVariant("Secret1") << false;
    // Typing the hash text itself fails, so a stored hash is never compared as plain text.
    QTest::newRow("clear hash text is not a password") << hash << QVariant(hash) << false;
    // A null stored value matches nothing, even an empty typed password, while an empty stored
    // text matches an empty one.
    QTest::newRow("null") << "" << QVariant() << false;
    QTest::newRow("empty stored, empty typed") << "" << QVariant("") << true;
    QTest::newRow("empty password hashed") << "" << QVariant(makePasswordHash("")) << true;
}

void tst_identity::passwords()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(bool, matches);
    QCOMPARE(passwordMatches(typed, stored), matches);
}

void tst_identity::hashesAreSaltedAndNamed()
{
    const QString a = makePasswordHash("same");
    const QString b = makePasswordHash("same");
    // Two hashes of the same password differ, which shows each gets its own salt.
    QVERIFY(a != b);
    QVERIFY(a.startsWith("$argon2id$v=19$m="));
    QVERIFY(isPasswordHash(a));
    QVERIFY(!isPasswordHash("same"));
}

QTEST_GUILESS_MAIN(tst_identity)
#include "tst_identity.moc"
