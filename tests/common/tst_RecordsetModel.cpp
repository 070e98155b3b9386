#include "TestSupport.h"

#include "common/RecordsetModel.h"
#include "data/SharedRecordsets.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTableView>
#include <QtTest>

// The grid's model over a recordset: it shows the snapshot it was given, tells each write as the
// rows it touched, and keeps every other row in place.
class tst_RecordsetModel : public QObject
{
    Q_OBJECT
private slots:
    void reopenKeepsOldSnapshot();
    void modelIsSound();
    void writesAreToldAsTheirRowOnly();
    void readAddedBringsOnlyNewRows();
    void narrowedSearchShowsWhatAFullScanShows_data();
    void narrowedSearchShowsWhatAFullScanShows();
    void removalsKeepEveryOtherRowInPlace_data();
    void removalsKeepEveryOtherRowInPlace();
    void gridRowNumbersFollowRemovals();
    void removedRowTakesTheHighlight();
    void failedSecondWriteLeavesSaveToRetry();
};

namespace {
// That many departments, DEP0001 onwards, as rowids 1 onwards; odd ones named "Odd".
void addNumberedDepartments(TempDatabase &db, int count)
{
    db.rows("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO Departments_Maintenance (DepartmentID, DepartmentName) "
            "SELECT printf('DEP%04d', i), CASE i % 2 WHEN 1 THEN 'Odd' ELSE 'Even' END FROM n",
            {count});
}

// That many numbered departments, shown in a grid bound to their rows.
struct BoundGrid
{
    explicit BoundGrid(int count)
    {
        addNumberedDepartments(db, count);
        openDepartments();
        rs = rsDepartments;
        bindGrid(&grid, &model);
        model.setRecordset(rs);
    }
    TempDatabase db;
    RecordsetPtr rs;
    RecordsetModel model;
    QTableView grid;
};

QStringList shownIds(const Recordset &rs)
{
    QStringList ids;
    for (int p = 0; p < rs.recordCount(); ++p)
        ids << rs.textAt(p, 0);
    return ids;
}
} // namespace

void tst_RecordsetModel::reopenKeepsOldSnapshot()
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

void tst_RecordsetModel::modelIsSound()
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
void tst_RecordsetModel::writesAreToldAsTheirRowOnly()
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

// Rows stored elsewhere since the read come in after the others, within the recordset's
// condition and under its search; rows written through it are not brought in twice.
void tst_RecordsetModel::readAddedBringsOnlyNewRows()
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

void tst_RecordsetModel::narrowedSearchShowsWhatAFullScanShows_data()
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
void tst_RecordsetModel::narrowedSearchShowsWhatAFullScanShows()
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

void tst_RecordsetModel::removalsKeepEveryOtherRowInPlace_data()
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
void tst_RecordsetModel::removalsKeepEveryOtherRowInPlace()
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
    QStringList expected = rowIds(*rs);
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
    QCOMPARE(rowIds(*rs), expected);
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
    QCOMPARE(rowIds(*rs), stored);
    rs->clearFilter();
    const QStringList all = rowIds(*rs);
    rs->requery();
    QCOMPARE(rowIds(*rs), all);
}

// The numbers beside a grid follow its rows whichever row goes, down to none, and every row
// still lies where its number is.
void tst_RecordsetModel::gridRowNumbersFollowRemovals()
{
    BoundGrid bound(6);
    RecordsetPtr rs = bound.rs;
    RecordsetModel &model = bound.model;
    QTableView &grid = bound.grid;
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

// A removed row takes the highlight with it rather than handing it to the next row, which is not
// the record shown; a row highlighted elsewhere keeps it, wherever it now lies.
void tst_RecordsetModel::removedRowTakesTheHighlight()
{
    BoundGrid bound(5);
    RecordsetPtr rs = bound.rs;
    RecordsetModel &model = bound.model;
    QTableView &grid = bound.grid;
    grid.setCurrentIndex(model.index(2, 0));
    rs->moveTo(2);
    rs->deleteCurrent();
    QVERIFY(!grid.currentIndex().isValid());
    grid.setCurrentIndex(model.index(3, 0));
    const QString highlighted = model.index(3, 0).data().toString();
    rs->moveTo(0);
    rs->deleteCurrent();
    QCOMPARE(grid.currentIndex().row(), 2);
    QCOMPARE(grid.currentIndex().data().toString(), highlighted);
}

void tst_RecordsetModel::failedSecondWriteLeavesSaveToRetry()
{
    TempDatabase db;
    db.insert("Rooms_Maintenance", {{"RoomID", "ROM0001"}});
    openDepartments();
    RecordsetPtr rs = rsDepartments;
    RecordsetModel model;
    model.setRecordset(rs);
    rs->addNew();
    rs->setValue(0, "DEP0001");
    rs->setValue(1, "Cardiology");
    const auto saveWithRoom = [&](const QString &roomId) {
        Transaction t(*rs->database());
        rs->update();
        Statement room(*rs->database(), "INSERT INTO Rooms_Maintenance (RoomID) VALUES (?)");
        room.bind(1, roomId);
        room.run();
        t.commit();
    };
    QVERIFY_THROWS_EXCEPTION(DbError, saveWithRoom("ROM0001")); // the room exists: refused
    QCOMPARE(rs->recordCount(), 0);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(rs->isAdding());
    QCOMPARE(rs->text(0), QString("DEP0001"));
    QCOMPARE(rs->text(1), QString("Cardiology"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 0);

    saveWithRoom("ROM0002");
    QVERIFY(!rs->isAdding());
    QCOMPARE(rowIds(*rs), QStringList{"DEP0001"});
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(rs->text(1), QString("Cardiology"));
    QCOMPARE(db.rows("SELECT DepartmentID, DepartmentName FROM Departments_Maintenance"),
             (QList<QVariantList>{{"DEP0001", "Cardiology"}}));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Rooms_Maintenance").toInt(), 2);
}

QTEST_MAIN(tst_RecordsetModel)
#include "tst_RecordsetModel.moc"
