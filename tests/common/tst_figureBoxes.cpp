/*
 * Checks how a typed figure is judged and what happens to it. figureFit sorts text into one of the
 * FigureFit outcomes, and isFigure separates real figures from blank text. The maintenance windows
 * are driven as a user would drive them: type into a number box and press Update or Save. The
 * result is either the figure stored exactly as typed, or a single refusal naming the box with
 * nothing written. The last test feeds the largest figure that fits into the bill arithmetic to
 * show that the sums stay in range.
 */
#include "TestSupport.h"
#include "billing/BillArithmetic.h"
#include "data/Values.h"
#include "reference/frmDepartmentsMaintenance.h"
#include "reference/frmMedicinesMaintenance.h"
#include "reference/frmServicesMaintenance.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using WindowMaker = std::function<RecordWindow *()>;
// These declarations let a window maker and a FigureFit travel as QTest data columns and be read
// back with QFETCH.
Q_DECLARE_METATYPE(WindowMaker)
Q_DECLARE_METATYPE(FigureFit)

// A figure typed into any box of a number column is one the bill can add and the database gives
// back as typed, or it is refused naming the box, before anything is written.
class tst_figureBoxes : public QObject
{
    Q_OBJECT
private slots:
    void fit_data();
    void fit();
    void typedFigure_data();
    void typedFigure();
    void newRecordRefusedByName();
    void billAddsFiguresAtTheLimit();
};

// Rows cover every FigureFit outcome. Empty text and a lone "-" count as fitting, and blanks
// between digits are allowed.
void tst_figureBoxes::fit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<FigureFit>("fit");
    QTest::newRow("empty") << "" << FigureFit::Fits;
    QTest::newRow("none") << "-" << FigureFit::Fits;
    QTest::newRow("digits with blanks") << "1 000" << FigureFit::Fits;
    QTest::newRow("largest") << "999999999.999999" << FigureFit::Fits;
    QTest::newRow("largest negative") << "-999999999" << FigureFit::Fits;
    QTest::newRow("smallest fraction") << "0.0001" << FigureFit::Fits;
    QTest::newRow("a thousand million") << "1000000000" << FigureFit::TooLarge;
    QTest::newRow("13 digits") << "9999999999999" << FigureFit::TooLarge;
    QTest::newRow("past the money range") << "9223372036855" << FigureFit::TooLarge;
    QTest::newRow("20 digits") << "99999999999999999999" << FigureFit::TooLarge;
    QTest::newRow("below 0.0001") << "0.00005" << FigureFit::Inexact;
    QTest::newRow("seventh decimal") << "1.1234567" << FigureFit::Inexact;
    QTest::newRow("16 significant digits") << "1.234567890123456" << FigureFit::Inexact;
    QTest::newRow("below a millionth") << "0.0000001" << FigureFit::Inexact;
    QTest::newRow("letters") << "12a" << FigureFit::NotAFigure;
    QTest::newRow("two points") << "1.2.3" << FigureFit::NotAFigure;
}

// The second check ties isFigure to figureFit. Text is a figure only if it is not NotAFigure and
// has something left once blanks are removed. So "" fits but is not a figure, while "1 000" is
// one.
void tst_figureBoxes::fit()
{
    QFETCH(QString, text);
    QFETCH(FigureFit, fit);
    QCOMPARE(figureFit(text), fit);
    // A figure that does not fit is still a figure, to be refused by its name.
    const QString compact = QString(text).remove(u' ');
    QCOMPARE(isFigure(text), fit != FigureFit::NotAFigure && !compact.isEmpty());
}

void tst_figureBoxes::typedFigure_data()
{
    QTest::addColumn<WindowMaker>("make");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal"); // empty: stored
    // The makers are lambdas, so each data row builds a fresh window only when typedFigure runs,
    // and the unique_ptr there owns it.
    const WindowMaker services = [] { return new frmServicesMaintenance; };
    const WindowMaker medicines = [] { return new frmMedicinesMaintenance; };
    const WindowMaker departments = [] { return new frmDepartmentsMaintenance; };
    // Each map is one complete stored record, so the window has a row to load and edit.
    const QVariantMap service{{"ServiceID", "SER0001"},
                              {"ServiceName", "ECG"},
                              {"Amount", 100},
                              {"AverageDuration", "1"},
                              {"AdditionalNotes", "-"}};
    const QVariantMap medicine{{"MedicineID", "MED0001"}, {"MedicineName", "Panadol"},
                               {"DosageForm", "Pills"},   {"UnitPrice", 5},
                               {"UnitsInStock", 100},     {"ReorderLevel", 10},
                               {"AdditionalNotes", "-"}};
    const QVariantMap department{{"DepartmentID", "DEP0001"},
                                 {"DepartmentName", "Surgery"},
                                 {"RoomRate", 500},
                                 {"AdditionalNotes", "-"}};
    // Stored before, after which every bill of a patient who had the service said "Not A Number".
    QTest::newRow("services: 13 digits")
        << services << "Services_Maintenance" << service << "txtAmount"
        << "9999999999999"
        << "Amount / Rate";
    // Refused before as "Database Error" without the box's name.
    QTest::newRow("services: 20 digits")
        << services << "Services_Maintenance" << service << "txtAmount"
        << "99999999999999999999"
        << "Amount / Rate";
    QTest::newRow("services: largest")
        << services << "Services_Maintenance" << service << "txtAmount"
        << "999999999"
        << "";
    QTest::newRow("medicines: 16 digits")
        << medicines << "Medicines_Maintenance" << medicine << "txtUnitPrice"
        << "1234567890123456"
        << "Unit Price";
    QTest::newRow("medicines: stock of 20 digits")
        << medicines << "Medicines_Maintenance" << medicine << "txtUnitsInStock"
        << "12345678901234567890"
        << "Units In Stock";
    QTest::newRow("medicines: a thousand million")
        << medicines << "Medicines_Maintenance" << medicine << "txtReOrderLevel"
        << "1000000000"
        << "Re-order Level";
    QTest::newRow("departments: 13 digits")
        << departments << "Departments_Maintenance" << department << "txtRoomRate"
        << "1000000000000"
        << "Room Rate (Per Day)";
}

void tst_figureBoxes::typedFigure()
{
    QFETCH(WindowMaker, make);
    QFETCH(QString, table);
    QFETCH(QVariantMap, row);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    TempDatabase db;
    db.insert(table, row);
    // The whole table is read before anything happens, so a refusal can be checked by comparing
    // every row afterwards.
    const QString all = QStringLiteral("SELECT * FROM \"%1\"").arg(table);
    const auto before = db.rows(all);
    MessageRecorder messages;
    std::unique_ptr<RecordWindow> w(make());
    w->show();
    // Moving to the first record loads the stored row, so Update edits that row rather than
    // nothing.
    w->cmdFirst->click();
    auto *edit = w->findChild<QLineEdit *>(box);
    // Selecting all first makes the typed keys replace the loaded value instead of being added to
    // it.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    // Yes is given before the click because click() returns only after the update has run and
    // shown its messages.
    messages.answer(QMessageBox::Yes);
    w->cmdUpdate->click();
    if (refusal.isEmpty()) {
        QCOMPARE(messages.last().text, QStringLiteral("The Record Was Updated Successfully!"));
        const QString column = w->form()->columnOf(edit);
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT CAST(\"%1\" AS TEXT) FROM \"%2\"").arg(column, table))
                .toString(),
            typed);
        return;
    }
    // The whole list of messages is compared, so the refusal must be the only message, with no
    // success or database message after it.
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Error! The %1 Is Too Large!").arg(refusal)});
    QCOMPARE(messages.last().title, QStringLiteral("Invalid %1!").arg(refusal));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    // The box is coloured as missing to point the user at the figure to correct.
    QCOMPARE(baseColour(edit), RecordWindow::missingColour());
    QCOMPARE(db.rows(all), before);
    QCOMPARE(edit->text(), typed); // kept to be corrected
}

// Save refuses the same way, and the record stays pending for the corrected figure.
void tst_figureBoxes::newRecordRefusedByName()
{
    TempDatabase db;
    MessageRecorder messages;
    frmServicesMaintenance w;
    w.show();
    w.cmdAddNew->click();
    QTest::keyClicks(w.txtServiceName, "ECG");
    // Fourteen digits is too large, as the 13-digit rows of fit_data show.
    QTest::keyClicks(w.txtAmount, "12345678901234");
    QTest::keyClicks(w.txtAverageLengthOfStay, "1 hour");
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(messages.texts(), QStringList{"Error! The Amount / Rate Is Too Large!"});
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Services_Maintenance").toInt(), 0);
    // The same window is used for the retry. The pending new record must still be there for the
    // corrected amount to be saved.
    w.txtAmount->selectAll();
    QTest::keyClicks(w.txtAmount, "1500");
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Saved Successfully!"));
    // A successful save takes away the colour the refusal gave the box.
    QVERIFY(baseColour(w.txtAmount) != RecordWindow::missingColour());
    QCOMPARE(db.scalar("SELECT Amount FROM Services_Maintenance").toInt(), 1500);
}

// The limit leaves the bill room: a stay of a thousand days at the largest rates, with a
// thousand treatments of each kind at the largest figure, is billed without leaving the range.
void tst_figureBoxes::billAddsFiguresAtTheLimit()
{
    // fromText returns something that is dereferenced here, which relies on this text always
    // parsing.
    const Money largest = *Money::fromText(u"999999999.999999");
    QCOMPARE(figureFit(largest.toStorage()), FigureFit::Fits);
    // A thousand copies of the largest figure, in the form it is stored in, stand for a thousand
    // treatments.
    const QStringList treatments(1000, largest.toStorage());
    const auto medical = bill::sumFigures(treatments, QStringLiteral("Medical"));
    const auto service = bill::sumFigures(treatments, QStringLiteral("Service"));
    // Both sums must succeed, which shows that adding a thousand largest figures stays in range.
    QVERIFY(medical && service);
    const bill::InpatientBill b = bill::computeInpatientBill({.days = 1000,
                                                              .doctorPerDay = largest,
                                                              .roomPerDay = largest,
                                                              .medicalTreatments = *medical,
                                                              .serviceTreatments = *service,
                                                              .discountPercent = std::nullopt});
    // A thousand of the largest figure is 999'999'999'999.999, so four such parts fall just short
    // of this bound. The net must still pass it and must equal total plus tax.
    QVERIFY(b.net > Money::fromInt(4'000'000'000'000));
    QCOMPARE(b.net, b.total + b.tax);
}

// QTEST_MAIN provides the application object the windows need and runs every private slot in turn.
QTEST_MAIN(tst_figureBoxes)
#include "tst_figureBoxes.moc"
