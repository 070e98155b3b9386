#include "DataSupport.h"

#include "data/SharedRecordsets.h"

#include <QtTest>
#include <sqlite3.h>

// Writes that span several tables commit together; a recordset shows a write only once it is
// committed, reads back only the row it touched, and the whole run shares one connection.
class tst_transactions : public QObject
{
    Q_OBJECT
private slots:
    void snapshotChangesOnlyAtOutermostCommit();
    void nestedRollbackUndoesOnlyItsOwn();
    void failedRecordWriteStopsTheOuterCommit();
    void rolledBackUpdateAndDeleteKeepTheirRow();
    void oneConnectionForTheRun();
    void reopenedWhenPathOrFileChanges();
    void writesReadBackOnlyTheirRow();
    void adoptRowShowsAnotherRecordsetsRow();
    void adoptRowRefusesRowsItCannotShow();
    void statementsAreKeptForReuse();
    void valueForNoParameterIsRefused_data();
    void valueForNoParameterIsRefused();
    void readsTogetherSeeOneState();
};

namespace {
void addDepartment(Recordset &rs, const QString &id, const QString &name)
{
    rs.addNew();
    rs.setValue(0, id);
    rs.setValue(1, name);
}
} // namespace

void tst_transactions::snapshotChangesOnlyAtOutermostCommit()
{
    TempDatabase db;
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0001"}, {"DepartmentName", "Old"}});
    openDepartments();
    RecordsetPtr rs = rsDepartments;
    Transaction outer(*rs->database());
    {
        Transaction inner(*rs->database());
        rs->setValue(1, "New");
        rs->update();
        addDepartment(*rs, "DEP0002", "Second");
        rs->update();
        inner.commit();
    }
    QCOMPARE(rs->recordCount(), 1); // nothing shown before the outer commit
    QCOMPARE(rs->textAt(0, 1), QString("Old"));
    QVERIFY(!rs->isAdding());
    outer.commit();
    QCOMPARE(rowIds(*rs), (QStringList{"DEP0001", "DEP0002"}));
    QCOMPARE(rs->textAt(0, 1), QString("New"));
    QCOMPARE(rs->absolutePosition(), 1); // the new row is current, as after a plain save
    QCOMPARE(db.rows("SELECT DepartmentID, DepartmentName FROM Departments_Maintenance ORDER BY 1"),
             (QList<QVariantList>{{"DEP0001", "New"}, {"DEP0002", "Second"}}));
}

void tst_transactions::nestedRollbackUndoesOnlyItsOwn()
{
    TempDatabase db;
    openDepartments();
    RecordsetPtr rs = rsDepartments;
    {
        Transaction outer(*rs->database());
        addDepartment(*rs, "DEP0001", "Kept");
        rs->update();
        {
            Transaction inner(*rs->database());
            addDepartment(*rs, "DEP0002", "Dropped");
            rs->update();
            QVERIFY(!rs->isAdding());
        }                        // rolled back
        QVERIFY(rs->isAdding()); // the dropped row waits again, as typed
        QCOMPARE(rs->text(1), QString("Dropped"));
        outer.commit();
    }
    QCOMPARE(rowIds(*rs), QStringList{"DEP0001"});
    QVERIFY(rs->isAdding());
    QCOMPARE(db.rows("SELECT DepartmentID FROM Departments_Maintenance"),
             (QList<QVariantList>{{"DEP0001"}}));
    rs->update(); // and can still be saved
    QCOMPARE(rowIds(*rs), (QStringList{"DEP0001", "DEP0002"}));
}

// A record's write inside a transaction already open keeps no savepoint of its own: when it
// fails, the transaction around it can no longer commit, so nothing of it is kept halfway.
void tst_transactions::failedRecordWriteStopsTheOuterCommit()
{
    TempDatabase db;
    openDepartments();
    RecordsetPtr rs = rsDepartments;
    {
        Transaction outer(*rs->database());
        addDepartment(*rs, "DEP0001", "First");
        rs->update();
        addDepartment(*rs, "DEP0001", "Same key");
        QVERIFY_THROWS_EXCEPTION(DbError, rs->update());
        QVERIFY(rs->isAdding()); // the refused row waits, as typed
        QCOMPARE(rs->text(1), QString("Same key"));
        QVERIFY_THROWS_EXCEPTION(DbError, outer.commit());
    }
    QCOMPARE(rowIds(*rs), QStringList{});
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 0);
    // The next write starts afresh.
    rs->setValue(1, "Second try");
    rs->update();
    QCOMPARE(rowIds(*rs), QStringList{"DEP0001"});
    QCOMPARE(db.rows("SELECT DepartmentName FROM Departments_Maintenance"),
             (QList<QVariantList>{{"Second try"}}));
}

void tst_transactions::rolledBackUpdateAndDeleteKeepTheirRow()
{
    TempDatabase db;
    for (const char *id : {"DEP0001", "DEP0002", "DEP0003"})
        db.insert("Departments_Maintenance", {{"DepartmentID", id}, {"DepartmentName", "Name"}});
    openDepartments();
    RecordsetPtr rs = rsDepartments;
    rs->moveTo(1);
    {
        Transaction t(*rs->database());
        rs->setValue(1, "Changed");
        rs->update();
        rs->deleteCurrent();
    }
    QCOMPARE(rowIds(*rs), (QStringList{"DEP0001", "DEP0002", "DEP0003"}));
    QCOMPARE(rs->absolutePosition(), 1);
    QCOMPARE(rs->text(1), QString("Changed")); // the edit is still staged
    QCOMPARE(rs->textAt(1, 1), QString("Name"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance WHERE DepartmentName = 'Name'")
                 .toInt(),
             3);
    rs->cancelUpdate();
    QCOMPARE(rs->text(1), QString("Name"));

    // Committed, the delete removes just that row and the next row becomes current.
    {
        Transaction t(*rs->database());
        rs->deleteCurrent();
        QCOMPARE(rs->recordCount(), 3);
        t.commit();
    }
    QCOMPARE(rowIds(*rs), (QStringList{"DEP0001", "DEP0003"}));
    QCOMPARE(rs->text(0), QString("DEP0003"));
}

// As the search tool, accounts, password and weekly-hours windows do, a window opens the
// connection after another window opened its rows; a write spanning both must not wait.
void tst_transactions::oneConnectionForTheRun()
{
    TempDatabase db;
    openDepartments();
    RecordsetPtr older = rsDepartments;
    openConnection();
    QCOMPARE(older->database(), dbConnection);
    openRooms();
    RecordsetPtr newer = rsRooms;
    // On one connection nothing waits for a lock; on two the write below would wait out the busy
    // timeout and fail.
    QCOMPARE(newer->database(), older->database());
    {
        Transaction t(*currentConnection());
        newer->addNew();
        newer->setValue(0, "ROM0001");
        newer->update();
        addDepartment(*older, "DEP0001", "Cardiology");
        older->update();
        t.commit();
    }
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 1);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Rooms_Maintenance").toInt(), 1);
    QCOMPARE(rowIds(*older), QStringList{"DEP0001"});
}

void tst_transactions::reopenedWhenPathOrFileChanges()
{
    TempDatabase first;
    auto connection = currentConnection();
    openConnection();
    QCOMPARE(currentConnection(), connection);

    TempDatabase second; // sets another path and opens it
    QVERIFY(currentConnection() != connection);
    QCOMPARE(currentConnection()->path(), second.path());
    openDepartments();
    RecordsetPtr onSecond = rsDepartments;

    // The file is replaced under its name (as a restore would): the next open reaches the new one.
    connection = currentConnection();
    {
        Database onFirst(first.path());
        Statement(onFirst, "INSERT INTO Departments_Maintenance (DepartmentID) VALUES ('DEP0009')")
            .run();
    }
    QVERIFY(QFile::remove(second.path()));
    QVERIFY(QFile::copy(first.path(), second.path()));
    openConnection();
    QVERIFY(currentConnection() != connection);
    openDepartments();
    QCOMPARE(rowIds(*rsDepartments), QStringList{"DEP0009"});
    QCOMPARE(onSecond->recordCount(), 0); // the older recordset keeps its own connection
}

// A write reads back the one row it touched: a row added behind the recordset's back stays
// unseen until the rows are read again.
void tst_transactions::writesReadBackOnlyTheirRow()
{
    TempDatabase db;
    db.insert("Medicines_Maintenance", {{"MedicineID", "MED0001"}});
    openMedicines();
    RecordsetPtr rs = rsMedicines;
    db.insert("Medicines_Maintenance", {{"MedicineID", "MED0002"}});
    rs->addNew();
    rs->setValue(0, "MED0003");
    rs->setValue("UnitPrice", "1 0");
    rs->update();
    QCOMPARE(rowIds(*rs), (QStringList{"MED0001", "MED0003"}));
    QCOMPARE(rs->text("UnitPrice"), QString("10")); // as stored, read back
    rs->setValue("UnitPrice", "2 5");
    rs->update();
    QCOMPARE(rs->text("UnitPrice"), QString("25"));
    rs->moveFirst();
    rs->deleteCurrent();
    QCOMPARE(rowIds(*rs), QStringList{"MED0003"});
    rs->requery();
    QCOMPARE(rowIds(*rs), (QStringList{"MED0002", "MED0003"}));
}

void tst_transactions::adoptRowShowsAnotherRecordsetsRow()
{
    TempDatabase db;
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0001"}, {"DepartmentName", "One"}});
    openDepartments();
    RecordsetPtr window = rsDepartments;
    // Stored after the window read its rows, and reached through another recordset.
    openDepartments();
    RecordsetPtr search = rsDepartments;
    addDepartment(*search, "DEP0002", "Two");
    search->update();
    QVERIFY(window->adoptRow(search->rowId()));
    QCOMPARE(window->text(0), QString("DEP0002"));
    window->setValue(1, "Renamed");
    window->update(); // updates the row, never "no longer exists"
    QCOMPARE(db.rows("SELECT DepartmentName FROM Departments_Maintenance ORDER BY 1"),
             (QList<QVariantList>{{"One"}, {"Renamed"}}));

    // A pending new row is dropped; the next update changes the adopted row, never inserts.
    search->moveFirst();
    db.rows("UPDATE Departments_Maintenance SET DepartmentName = 'Fresh' WHERE DepartmentID = "
            "'DEP0001'");
    addDepartment(*window, "DEP0003", "Never");
    QVERIFY(window->adoptRow(search->rowId()));
    QVERIFY(!window->isAdding());
    QCOMPARE(window->text(1), QString("Fresh")); // read again, as it stands now
    QCOMPARE(window->recordCount(), 2);
    window->setValue(1, "Again");
    window->update();
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 2);

    // A row the filter hides is shown all the same.
    window->setFilter(1, "Ren");
    QCOMPARE(window->recordCount(), 1);
    QVERIFY(window->adoptRow(search->rowId()));
    QCOMPARE(window->text(0), QString("DEP0001"));
}

void tst_transactions::adoptRowRefusesRowsItCannotShow()
{
    TempDatabase db;
    const qint64 one =
        db.insert("Wards_Maintenance", {{"WardID", "WRD0001"}, {"DepartmentID", "DEP1"}});
    const qint64 two =
        db.insert("Wards_Maintenance", {{"WardID", "WRD0002"}, {"DepartmentID", "DEP2"}});
    openWardsOfDepartment("DEP1");
    RecordsetPtr rs = rsWardsOfDepartment;
    rs->addNew();
    rs->setValue(0, "WRD0003");
    QVERIFY(!rs->adoptRow(two));       // not among this recordset's rows
    QVERIFY(!rs->adoptRow(two + 100)); // no such row
    QVERIFY(rs->isAdding());           // nothing changed
    QCOMPARE(rs->text(0), QString("WRD0003"));

    db.rows("DELETE FROM Wards_Maintenance WHERE WardID = 'WRD0001'");
    QVERIFY(!rs->adoptRow(one));
    QCOMPARE(rs->recordCount(), 0); // the snapshot no longer shows a row the database lost
}

// A statement run again is not prepared again; what is kept holds no value, no position and no
// read of the file from its last run, and the cache stays small.
void tst_transactions::valueForNoParameterIsRefused_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << QVariant(QStringLiteral("DEP0001"));
    QTest::newRow("number") << QVariant(7);
    QTest::newRow("real") << QVariant(1.5);
    QTest::newRow("null") << QVariant();
}

// A value SQLite does not take would leave the statement running without it.
void tst_transactions::valueForNoParameterIsRefused()
{
    QFETCH(QVariant, value);
    TempDatabase db;
    Statement st(*currentConnection(),
                 QStringLiteral("SELECT 1 FROM Departments_Maintenance WHERE DepartmentID = ?"));
    QVERIFY_THROWS_EXCEPTION(DbError, st.bind(2, value));
    st.bind(1, value); // the statement is still usable
    QVERIFY(!st.step());
}

void tst_transactions::statementsAreKeptForReuse()
{
    TempDatabase db;
    for (int i = 1; i <= 3; ++i)
        db.insert("Departments_Maintenance", {{"DepartmentID", QString("DEP000%1").arg(i)}});
    auto conn = currentConnection();
    const QString sql =
        QStringLiteral("SELECT DepartmentID, ?1 IS NULL FROM Departments_Maintenance ORDER BY 1");
    sqlite3_stmt *kept = nullptr;
    {
        Statement outer(*conn, sql);
        Statement st(*conn, sql); // in use at once: a statement of its own
        QVERIFY(st.handle() != outer.handle());
        kept = st.handle();
        st.bind(1, 7);
        QVERIFY(st.step()); // left on its first row, reading the file
        QCOMPARE(st.int64(1), 0);
    } // the first put back is kept, the other finalized
    {
        Transaction t(*conn);
        conn->exec("DELETE FROM Departments_Maintenance WHERE DepartmentID = 'DEP0003'");
        t.commit();
    }
    Statement again(*conn, sql);
    QCOMPARE(again.handle(), kept);
    QVERIFY(again.step());
    QCOMPARE(again.text(0), QString("DEP0001")); // from the start, reading the file afresh
    QCOMPARE(again.int64(1), 1);                 // the value bound before is gone
    QVERIFY(again.step());
    QVERIFY(!again.step());

    // A statement refused by the database is kept usable.
    const QString insert =
        QStringLiteral("INSERT INTO Departments_Maintenance (DepartmentID) VALUES (?)");
    {
        Statement twice(*conn, insert);
        twice.bind(1, QStringLiteral("DEP0001"));
        QVERIFY_THROWS_EXCEPTION(DbError, twice.run());
    }
    {
        Statement st(*conn, insert);
        st.bind(1, QStringLiteral("DEP0009"));
        st.run();
    }
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 3);

    for (int i = 0; i < 2 * StatementCache::Capacity; ++i)
        Statement(*conn, QStringLiteral("SELECT %1").arg(i)).run();
    QCOMPARE(conn->statements().size(), StatementCache::Capacity);
}

// Reads held together see the file as it stood at the first of them, and end with the read
// transaction, a failed read included; inside a write they add nothing and end nothing.
void tst_transactions::readsTogetherSeeOneState()
{
    TempDatabase db;
    Database &conn = *currentConnection();
    const auto count = [&conn] {
        Statement st(conn, QStringLiteral("SELECT COUNT(*) FROM Departments_Maintenance"));
        return st.step() ? st.int64(0) : -1;
    };
    // Another program writing while the reads run is kept out until they end.
    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(db.path()).constData(), &other), SQLITE_OK);
    const auto addOutside = [other] {
        return sqlite3_exec(other,
                            "INSERT INTO Departments_Maintenance (DepartmentID) VALUES ('DEP0001')",
                            nullptr, nullptr, nullptr);
    };
    {
        const ReadTransaction reads(conn);
        QCOMPARE(count(), 0);
        QCOMPARE(addOutside(), SQLITE_BUSY);
        QCOMPARE(count(), 0);
    }
    QCOMPARE(addOutside(), SQLITE_OK);
    sqlite3_close(other);
    QCOMPARE(count(), 1);

    QVERIFY_THROWS_EXCEPTION(DbError, {
        const ReadTransaction reads(conn);
        Statement(conn, QStringLiteral("SELECT NoSuchColumn FROM Departments_Maintenance"));
    });
    {
        Transaction write(conn); // begins: the failed read left nothing open
        db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0002"}});
        {
            const ReadTransaction reads(conn);
            QCOMPARE(count(), 2);
        }
        QVERIFY(conn.inTransaction());
    } // rolled back: the reads committed nothing
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 1);
}

QTEST_MAIN(tst_transactions)
#include "tst_transactions.moc"
