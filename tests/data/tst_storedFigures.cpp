/*
 * Checks that a figure written to the medicines recordset's UnitPrice column either reads back as
 * the expected text or is refused. roundTrip_data lists each figure with the text and storage type
 * expected on reading. roundTrip writes each figure into a new temporary database, then compares
 * what an SQL query and a reopened recordset report. A refused figure must raise a DbError with a
 * fixed message and leave no row behind.
 */
#include "DataSupport.h"

#include "data/Database.h"
#include "data/SharedRecordsets.h"
#include "data/Values.h"

#include <QtTest>

// A figure written to a number column reads back digit for digit, through the recordsets the
// windows use and through the queries the bills sum, or it is refused before anything is written.
class tst_storedFigures : public QObject
{
    Q_OBJECT
private slots:
    // Supplies one row per figure, and QtTest runs roundTrip once for each row.
    void roundTrip_data();
    void roundTrip();
};

void tst_storedFigures::roundTrip_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read"); // empty: refused
    // Storage type that typeof reports for the stored value; it is empty, like read, for a refused
    // figure.
    QTest::addColumn<QString>("type");
    QTest::newRow("whole") << "150"
                           << "150"
                           << "integer";
    // The blank is dropped before storing, so "1 000" reads back as 1000.
    QTest::newRow("digits with a blank") << "1 000"
                                         << "1000"
                                         << "integer";
    QTest::newRow("largest whole amount") << "9223372036854"
                                          << "9223372036854"
                                          << "integer";
    // The largest signed 64-bit integer still fits and stays an integer.
    QTest::newRow("largest whole number") << "9223372036854775807"
                                          << "9223372036854775807"
                                          << "integer";
    // A zero fraction is stored as a whole number, so "5.0" comes back as integer 5.
    QTest::newRow("whole with a zero fraction") << "5.0"
                                                << "5"
                                                << "integer";
    QTest::newRow("fraction") << "-12.5"
                              << "-12.5"
                              << "real";
    QTest::newRow("trailing zero") << "1.50"
                                   << "1.5"
                                   << "real";
    QTest::newRow("tenth") << "0.1"
                           << "0.1"
                           << "real";
    QTest::newRow("smallest fraction kept") << "0.0001"
                                            << "0.0001"
                                            << "real";
    QTest::newRow("15 digits, millionths") << "123456789.123456"
                                           << "123456789.123456"
                                           << "real";
    QTest::newRow("15 digits, large") << "99999999999999.9"
                                      << "99999999999999.9"
                                      << "real";
    QTest::newRow("15 digits, negative") << "-1234567890.12345"
                                         << "-1234567890.12345"
                                         << "real";
    // Ten digits before the point plus six after make 16, one more than the limit, so the figure
    // is refused.
    QTest::newRow("16 digits") << "1234567890.123456"
                               << ""
                               << "";
    QTest::newRow("17 digits") << "12345678901.123456"
                               << ""
                               << "";
    QTest::newRow("largest amount") << "9223372036854.775807"
                                    << ""
                                    << "";
    // A nonzero fraction smaller than 0.0001 is refused even though it has few digits.
    QTest::newRow("below 0.0001") << "0.00005"
                                  << ""
                                  << "";
    QTest::newRow("millionth") << "-0.000001"
                               << ""
                               << "";
    QTest::newRow("past 64 bits") << "99999999999999999999"
                                  << ""
                                  << "";
    // There are already 16 digits before the point, so the figure is refused even though its
    // fraction is zero.
    QTest::newRow("16 digits, whole with a point") << "1234567890123456.0"
                                                   << ""
                                                   << "";
}

void tst_storedFigures::roundTrip()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    QFETCH(QString, type);
    // Created for each row, so the row count checked below sees only this row's write.
    TempDatabase db;
    openMedicines();
    rsMedicines->addNew();
    rsMedicines->setValue(0, "MED0001");
    QString refusal;
    // Both setValue and update sit inside the try, so a refusal raised at either step lands in
    // refusal.
    try {
        rsMedicines->setValue("UnitPrice", written);
        rsMedicines->update();
    } catch (const DbError &e) {
        refusal = e.message();
    }
    if (read.isEmpty()) {
        // QString::remove changes written in place, so the expected message holds the figure
        // without blanks, and storesExactly below gets that stripped text too.
        QCOMPARE(refusal, QStringLiteral("Error! The Figure %1 Cannot Be Stored Exactly! A Figure "
                                         "Keeps At Most 15 Digits, And A Fraction Is 0.0001 Or "
                                         "More.")
                              .arg(written.remove(QLatin1Char(' '))));
        // No row in the table shows that nothing was written.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM Medicines_Maintenance").toInt(), 0);
        // storesExactly must agree with the refusal.
        QVERIFY(!storesExactly(written));
        return;
    }
    QCOMPARE(refusal, QString());
    QVERIFY(storesExactly(written.remove(QLatin1Char(' '))));
    // The cast to TEXT shows the digits the database holds, so "1.50" must read back as "1.5" with
    // type real.
    QCOMPARE(db.rows("SELECT CAST(UnitPrice AS TEXT), typeof(UnitPrice) FROM "
                     "Medicines_Maintenance"),
             (QList<QVariantList>{{read, type}}));
    // Opening the recordset again reads the row through the recordset the windows use, and its
    // text must match what the query returned.
    openMedicines();
    QCOMPARE(rsMedicines->text("UnitPrice"), read);
}

QTEST_MAIN(tst_storedFigures)
#include "tst_storedFigures.moc"
