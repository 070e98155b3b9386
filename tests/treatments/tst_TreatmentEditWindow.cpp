/*
 * Tests the four treatment edit windows, which correct stored medical and service treatments for
 * inpatients and outpatients. addTreatment stores one treatment together with the admission,
 * patient and medicine or service rows it names, and open creates the named window and shows it.
 * The remaining helpers clear a box by typing, read the form's boxes and run a search. The tests
 * cover the opening state, typing rules for the quantity and for figures, the checks made by
 * Update and how they colour the boxes, and refusals of figures that are too large or cannot be
 * stored exactly. They also cover the answers to the confirmation question, moves within a search,
 * rereading rows, and empty tables and searches.
 */
#include "TestSupport.h"
#include "app/registerWindows.h"
#include "common/PickList.h"
#include "common/WindowRegistry.h"
#include "treatments/TreatmentEditWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {
// Object names of the four windows; each test's data rows use them as window names.
const QString medicalIn = QStringLiteral("frmMedicalTreatmentsMaintenance");
const QString medicalOut = QStringLiteral("frmMedicalTreatmentsOut");
const QString serviceIn = QStringLiteral("frmServiceTreatmentsMaintenance");
const QString serviceOut = QStringLiteral("frmServiceTreatmentsOut");

// Any name other than the first three maps to Service_Treatments_Out.
QString tableOf(const QString &window)
{
    if (window == medicalIn)
        return QStringLiteral("Medical_Treatments");
    if (window == medicalOut)
        return QStringLiteral("Medical_Treatments_Out");
    if (window == serviceIn)
        return QStringLiteral("Service_Treatments");
    return QStringLiteral("Service_Treatments_Out");
}

bool isMedical(const QString &window)
{
    return window == medicalIn || window == medicalOut;
}

// One treatment row; the medical rows carry a unit price, a quantity and a total.
qint64 addTreatment(TempDatabase &db, const QString &window, int n, const QString &patient,
                    const QString &price = QStringLiteral("25.5"),
                    const QString &qty = QStringLiteral("12"),
                    const QString &total = QStringLiteral("306"))
{
    // n is padded to four digits, so 1 becomes "0001"; the result suffixes the treatment,
    // admission and first name.
    const QString id = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    // An inpatient's treatments are kept for an open admission.
    if ((window == medicalIn || window == serviceIn) &&
        db.scalar("SELECT COUNT(*) FROM Inpatients_Admission WHERE PatientID = ?", {patient})
                .toInt() == 0)
        db.insert("Inpatients_Admission", {{"AdmissionID", "ADM" + id}, {"PatientID", patient}});
    // The patient and the medicine or service it names are stored, as the lists gave them.
    const auto stored = [&db](const QString &table, const QString &column, const QString &key) {
        // A row holding just the key column is inserted when no row has that key yet, so repeated
        // calls for the same patient add nothing.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column),
                      {key})
                .toInt() == 0)
            db.insert(table, {{column, key}});
    };
    stored(window == medicalIn || window == serviceIn ? "Inpatients_Maintenance"
                                                      : "Outpatients_Maintenance",
           "PatientID", patient);
    if (isMedical(window))
        stored("Medicines_Maintenance", "MedicineID", "MED0001");
    else
        stored("Services_Maintenance", "ServiceID", "SER0001");
    // The value returned by the insert is later used as the row's rowid in queries that read or
    // delete this row.
    if (isMedical(window))
        return db.insert(tableOf(window), {{"TreatmentID", "MTR" + id},
                                           {"PatientID", patient},
                                           {"FirstName", "Ann" + id},
                                           {"Surname", "Silva"},
                                           {"MedicineID", "MED0001"},
                                           {"MedicineName", "Panadol"},
                                           {"DateOfIssue", "2026-12-01"},
                                           {"UnitPrice", price},
                                           {"Qty", qty},
                                           {"Total", total}});
    // Service rows store the price argument as their ServiceCharge; the qty and total arguments
    // are not used.
    return db.insert(tableOf(window), {{"TreatmentID", "STR" + id},
                                       {"PatientID", patient},
                                       {"FirstName", "Ann" + id},
                                       {"Surname", "Silva"},
                                       {"ServiceID", "SER0001"},
                                       {"ServiceName", "X-Ray"},
                                       {"ServiceCharge", price},
                                       {"TreatmentDate", "2026-12-01"}});
}

std::unique_ptr<TreatmentEditWindow> open(const QString &name)
{
    // Windows are registered on every call, before the name is resolved by createWindow.
    registerAllWindows();
    auto *w = qobject_cast<TreatmentEditWindow *>(createWindow(name));
    if (w)
        w->show(); // the grid's rows have their places only once shown
    // The caller owns the window; it is null when the name does not create a TreatmentEditWindow.
    return std::unique_ptr<TreatmentEditWindow>(w);
}

// Empties the box with a typed Backspace over the selection rather than clear(), so the window
// receives a key event as if the user had typed it.
void clearBox(QLineEdit *b)
{
    b->setFocus();
    b->selectAll();
    QTest::keyClick(b, Qt::Key_Backspace);
}

// The texts of the form's boxes in the form's order; every box is cast to a QLineEdit.
QStringList boxTexts(TreatmentEditWindow &w)
{
    QStringList out;
    for (QWidget *b : w.form()->boxes())
        out << qobject_cast<QLineEdit *>(b)->text();
    return out;
}

bool anyBoxEnabled(TreatmentEditWindow &w)
{
    const QList<QWidget *> boxes = w.form()->boxes();
    return std::any_of(boxes.cbegin(), boxes.cend(), [](QWidget *b) { return b->isEnabled(); });
}

// Criterion 0 is Treatment ID and 1 is Patient ID, following the item order checked in opening.
void search(TreatmentEditWindow &w, int criterion, const QString &text)
{
    w.cboSearchType->setCurrentIndex(criterion);
    QTest::keyClicks(w.txtSearch, text);
}

// One row per window, named after it; several _data slots share it.
void addWindowColumns()
{
    QTest::addColumn<QString>("window");
    for (const QString &name : {medicalIn, medicalOut, serviceIn, serviceOut})
        QTest::newRow(qPrintable(name)) << name;
}
} // namespace

class tst_TreatmentEditWindow : public QObject
{
    Q_OBJECT
private slots:
    void opening_data() { addWindowColumns(); }
    void opening();
    void quantityAndPrice_data();
    void quantityAndPrice();
    void quantityKeyFilter_data();
    void quantityKeyFilter();
    void shownRowKeepsStoredFigures_data();
    void shownRowKeepsStoredFigures();
    void figureBoxTakesOnePoint_data() { addWindowColumns(); }
    void figureBoxTakesOnePoint();
    void checkGroups_data();
    void checkGroups();
    void figureRefusals_data();
    void figureRefusals();
    void updateNoKeepsTexts_data() { addWindowColumns(); }
    void updateNoKeepsTexts();
    void updateYesWritesShownRow_data() { addWindowColumns(); }
    void updateYesWritesShownRow();
    void updateShowsRowsStoredElsewhere_data() { addWindowColumns(); }
    void updateShowsRowsStoredElsewhere();
    void movesStayWithinSearch_data() { addWindowColumns(); }
    void movesStayWithinSearch();
    void lastReadsNewRows_data() { addWindowColumns(); }
    void lastReadsNewRows();
    void emptyTable_data() { addWindowColumns(); }
    void emptyTable();
    void emptiedSearch_data() { addWindowColumns(); }
    void emptiedSearch();
};

void tst_TreatmentEditWindow::opening()
{
    QFETCH(QString, window);
    TempDatabase db;
    // One stored row, which the grid must list when the window opens.
    addTreatment(db, window, 1, "INP0001");
    MessageRecorder messages;
    auto w = open(window);
    QVERIFY(w);
    const bool medical = isMedical(window);
    const bool in = window == medicalIn || window == serviceIn;
    QCOMPARE(w->windowTitle(), QString(medical ? (in ? "Medical Treatments Maintenance Module"
                                                     : "Medical Treatments Maintenance")
                                               : (in ? "Service Treatments Maintenance Module"
                                                     : "Service Treatments Maintenance")));
    QCOMPARE(w->grid->objectName(),
             QString(medical ? "dgrdMedTreatmentInfo" : "dgrdServiceTreatments"));
    QCOMPARE(w->grid->model()->rowCount(), 1);
    QStringList items;
    for (int i = 0; i < w->cboSearchType->count(); ++i)
        items << w->cboSearchType->itemText(i);
    // The last criterion is worded "Patient Last Name" in the medical windows and "Patient
    // Surname" in the service windows.
    QCOMPARE(items, QStringList({"Treatment ID", "Patient ID", "Patient First Name",
                                 medical ? "Patient Last Name" : "Patient Surname"}));
    // No criterion is chosen when the window opens.
    QCOMPARE(w->cboSearchType->currentIndex(), -1);
    QCOMPARE(w->lblCriteria->text(), QStringLiteral("Criteria :"));
    QCOMPARE(w->lblSearchFor->text(), QStringLiteral("Search For :"));
    QCOMPARE(w->cmdPatientSearchWizard->toolTip(),
             QString(window == medicalIn    ? "Click Here to select a Patient"
                     : window == medicalOut ? "Click Here to select Patient"
                                            : "Click Here to select Customer"));
    // Both service windows have an empty tooltip on the second "..." button.
    QCOMPARE(w->cmdSubjectSearchWizard->toolTip(),
             QString(window == medicalIn    ? "Click Here to select a Medicine"
                     : window == medicalOut ? "Click Here to select Medicine"
                                            : ""));
    // Only First, Last and Close; the search stays usable.
    QVERIFY(w->cmdFirst->isEnabled() && w->cmdLast->isEnabled() && w->cmdClose->isEnabled());
    for (QPushButton *b : {w->cmdPrevious, w->cmdNext, w->cmdUpdate, w->cmdPatientSearchWizard,
                           w->cmdSubjectSearchWizard})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    // The window only corrects rows.
    for (QPushButton *b : {w->cmdAddNew, w->cmdSave, w->cmdDelete})
        QVERIFY(b->isHidden() && !b->isEnabled());
    // The search and the grid stay usable while every box is disabled.
    QVERIFY(w->cboSearchType->isEnabled() && w->txtSearch->isEnabled() && w->grid->isEnabled());
    QVERIFY(!anyBoxEnabled(*w));
    // Joined, the boxes of a medical window read "0" and those of a service window read nothing.
    QCOMPARE(boxTexts(*w).join(QString()), QString(medical ? "0" : ""));

    // A row shown: read-only identifier and date, pick-list-only patient and medicine boxes.
    w->cmdFirst->click();
    QVERIFY(w->cmdUpdate->isEnabled() && w->cmdPatientSearchWizard->isEnabled() &&
            w->cmdSubjectSearchWizard->isEnabled());
    QVERIFY(!w->cmdDelete->isEnabled() && !w->cmdAddNew->isEnabled());
    for (QLineEdit *b : {w->txtTreatmentID, w->txtPatientID, w->txtFirstName, w->txtSurname,
                         w->txtSubjectID, w->txtSubjectName, w->txtDate})
        QVERIFY2(b->isReadOnly() && b->isEnabled(), qPrintable(b->objectName()));
    // The charge is the only box here that stays editable, and it shows the stored 25.5.
    QVERIFY(!w->txtCharge->isReadOnly());
    QCOMPARE(w->txtCharge->text(), QStringLiteral("25.5"));
    QVERIFY(messages.messages().isEmpty());
}

// The quantity and price rules, as the user types them, in both medicine windows.
void tst_TreatmentEditWindow::quantityAndPrice_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("qtyShown");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("zeroMessage");
    for (const QString &w : {medicalIn, medicalOut}) {
        // Returns a pointer to the new data row so that the remaining columns can be chained with
        // *row(...) <<; each row name begins with the window name.
        const auto row = [&](const char *name) {
            return &(QTest::newRow(qPrintable(w + ": " + name)) << w);
        };
        *row("25.00 x 3") << "25.00"
                          << "3"
                          << "3"
                          << "75" << false;
        *row("12.5 x 3") << "12.5"
                         << "3"
                         << "3"
                         << "37.5" << false;
        *row("25.50 x 12") << "25.50"
                           << "12"
                           << "12"
                           << "306" << false;
        *row("blank inside refused") << "12.5"
                                     << "1 2"
                                     << "12"
                                     << "150" << false;
        *row("exact cents") << "0.1"
                            << "3"
                            << "3"
                            << "0.3" << false;
        *row("lone zero refused") << "25"
                                  << "0"
                                  << ""
                                  << "0" << true;
        *row("ten taken") << "25"
                          << "10"
                          << "10"
                          << "250" << false;
        *row("fourth digit not taken") << "2"
                                       << "1234"
                                       << "123"
                                       << "246" << false;
        *row("no price") << ""
                         << "3"
                         << "3"
                         << "" << false;
    }
}

void tst_TreatmentEditWindow::quantityAndPrice()
{
    QFETCH(QString, window);
    QFETCH(QString, price);
    QFETCH(QString, qty);
    QFETCH(QString, qtyShown);
    QFETCH(QString, total);
    QFETCH(bool, zeroMessage);
    TempDatabase db;
    addTreatment(db, window, 1, "INP0001");
    MessageRecorder messages;
    auto w = open(window);
    w->cmdFirst->click();
    QCOMPARE(w->txtTotal->text(), QStringLiteral("306")); // the stored total
    // Emptying the quantity sets the total to "0" straight away, before any price is typed.
    clearBox(w->txtQty);
    QCOMPARE(w->txtTotal->text(), QStringLiteral("0")); // an emptied quantity
    // The price is typed before the quantity, so the total is computed from the new price.
    clearBox(w->txtCharge);
    QTest::keyClicks(w->txtCharge, price);
    QTest::keyClicks(w->txtQty, qty);
    QCOMPARE(w->txtQty->text(), qtyShown);
    QCOMPARE(w->txtTotal->text(), total);
    QCOMPARE(messages.texts(), zeroMessage
                                   ? QStringList{"Error! The Figure Cannot Begin With Zero!"}
                                   : QStringList{});
    if (zeroMessage) {
        QCOMPARE(messages.last().title, QStringLiteral("Cannot Begin Figure With 0!"));
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        // After the zero refusal there is no quantity, so there is no total to recompute.
        return;
    }
    // A new unit price recomputes the total too.
    if (!total.isEmpty()) {
        clearBox(w->txtCharge);
        QTest::keyClicks(w->txtCharge, "2");
        // For example, a quantity of "12" and a new price of 2 give 24; blanks are stripped from
        // qtyShown before it is converted.
        QCOMPARE(w->txtTotal->text(),
                 QString::number(2 * qtyShown.simplified().remove(' ').toInt()));
    }
}

void tst_TreatmentEditWindow::quantityKeyFilter_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("inpatients") << medicalIn;
    QTest::newRow("outpatients") << medicalOut;
}

// A zero before a digit passes; a letter is dropped and the panel shows for about a second.
void tst_TreatmentEditWindow::quantityKeyFilter()
{
    QFETCH(QString, window);
    TempDatabase db;
    // With a price of 4, a quantity of 5 gives a total of 20.
    addTreatment(db, window, 1, "INP0001", "4");
    MessageRecorder messages;
    auto w = open(window);
    w->show();
    w->cmdFirst->click();
    clearBox(w->txtQty);
    QTest::keyClicks(w->txtQty, "5");
    // Home moves the cursor to the start, so the "0" lands before the 5 and is accepted because a
    // digit follows it.
    QTest::keyClick(w->txtQty, Qt::Key_Home);
    QTest::keyClicks(w->txtQty, "0");
    QCOMPARE(w->txtQty->text(), QStringLiteral("05"));
    QCOMPARE(w->txtTotal->text(), QStringLiteral("20"));
    // A letter leaves the text unchanged and shows the typing panel.
    QTest::keyClicks(w->txtQty, "x");
    QCOMPARE(w->txtQty->text(), QStringLiteral("05"));
    QVERIFY(w->picInvalidTypingMsg->isVisible());
    QCOMPARE(w->picInvalidTypingMsg->text(),
             QStringLiteral("Sorry! You Can Type Only Whole Numeric Digits Here!"));
    // Waits up to 2000 ms for the panel to hide by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!w->picInvalidTypingMsg->isVisible(), 2000);
    // Deleting the 5 leaves a lone "0", refused as typed: the box is emptied, the total "0".
    QTest::keyClick(w->txtQty, Qt::Key_End);
    QTest::keyClick(w->txtQty, Qt::Key_Backspace);
    QCOMPARE(messages.texts(), QStringList{"Error! The Figure Cannot Begin With Zero!"});
    QCOMPARE(w->txtQty->text(), QString());
    QCOMPARE(w->txtTotal->text(), QStringLiteral("0"));
}

void tst_TreatmentEditWindow::shownRowKeepsStoredFigures_data()
{
    // Uses the same two medical windows as quantityKeyFilter.
    quantityKeyFilter_data();
}

// Showing a stored row neither applies the zero rule nor recomputes the stored total.
void tst_TreatmentEditWindow::shownRowKeepsStoredFigures()
{
    QFETCH(QString, window);
    TempDatabase db;
    // A stored quantity of 0 with a total of 99 (not 10 × 0) and a stored price of "abc" must both
    // be shown as stored.
    addTreatment(db, window, 1, "INP0001", "10", "0", "99");
    addTreatment(db, window, 2, "INP0002", "abc", "2", "7");
    MessageRecorder messages;
    auto w = open(window);
    w->cmdFirst->click();
    QCOMPARE(w->txtQty->text(), QStringLiteral("0"));
    QCOMPARE(w->txtTotal->text(), QStringLiteral("99"));
    w->cmdNext->click();
    QCOMPARE(w->txtCharge->text(), QStringLiteral("abc"));
    QCOMPARE(w->txtTotal->text(), QStringLiteral("7"));
    // Showing these rows raises no message, including the zero error.
    QVERIFY(messages.messages().isEmpty());
}

// The price and the charge take a figure: digits and one decimal point.
void tst_TreatmentEditWindow::figureBoxTakesOnePoint()
{
    QFETCH(QString, window);
    TempDatabase db;
    addTreatment(db, window, 1, "INP0001");
    MessageRecorder messages;
    auto w = open(window);
    w->show();
    w->cmdFirst->click();
    clearBox(w->txtCharge);
    // The second point and the letter are dropped, so "1.2.5a" becomes "1.25", and the figure
    // panel is shown.
    QTest::keyClicks(w->txtCharge, "1.2.5a");
    QCOMPARE(w->txtCharge->text(), QStringLiteral("1.25"));
    QVERIFY(w->picInvalidFigureMsg->isVisible());
    QCOMPARE(w->picInvalidFigureMsg->text(),
             QStringLiteral("Sorry! You Can Type Only Digits And One Decimal Point Here!"));
    // A point typed over the selected point is taken.
    w->txtCharge->setSelection(1, 1);
    QTest::keyClicks(w->txtCharge, ".");
    QCOMPARE(w->txtCharge->text(), QStringLiteral("1.25"));
    // Refused keys only show the panel; no message box appears.
    QVERIFY(messages.messages().isEmpty());
}

// Each group is decided by its identifier (and a price or charge that is a figure); all groups
// are coloured, one message, nothing written.
void tst_TreatmentEditWindow::checkGroups_data()
{
    QTest::addColumn<QString>("window");
    // Together with price and total, these are the stored values whose Update is refused; the
    // quantity is always stored as "2".
    QTest::addColumn<QString>("patient");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("patientMissing");
    QTest::addColumn<bool>("subjectMissing");
    QTest::addColumn<bool>("quantityMissing");
    for (const QString &w : {medicalIn, medicalOut, serviceIn, serviceOut}) {
        const bool medical = isMedical(w);
        const auto row = [&](const char *name) {
            return &(QTest::newRow(qPrintable(w + ": " + name)) << w);
        };
        *row("no patient") << ""
                           << "25"
                           << "50" << true << false << false;
        *row("blank patient is missing") << " "
                                         << "abc"
                                         << "0" << true << true << medical;
        *row("price not a figure") << "INP0001"
                                   << "abc"
                                   << "50" << false << true << false;
        *row("blank-only price") << "INP0001"
                                 << "  "
                                 << "50" << false << true << false;
        *row("none at all") << ""
                            << ""
                            << "" << true << true << medical;
    }
}

void tst_TreatmentEditWindow::checkGroups()
{
    QFETCH(QString, window);
    QFETCH(QString, patient);
    QFETCH(QString, price);
    QFETCH(QString, total);
    QFETCH(bool, patientMissing);
    QFETCH(bool, subjectMissing);
    QFETCH(bool, quantityMissing);
    TempDatabase db;
    addTreatment(db, window, 1, patient, price, "2", total);
    // A snapshot of the table, compared after Update to prove that nothing was written.
    const auto before = db.rows("SELECT * FROM " + tableOf(window));
    MessageRecorder messages;
    auto w = open(window);
    w->cmdFirst->click();
    // Update is pressed on the stored row as it is shown, without any edit.
    w->cmdUpdate->click();
    // One message covers every missing group.
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(
        messages.last().text,
        QStringLiteral("Error! Please Fill-in The Highlighted Textfields! They Are Compulsory!"));
    QCOMPARE(messages.last().title, QStringLiteral("Please Fill Highlighted Textfields"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    const auto colour = [](bool missing) {
        return missing ? RecordWindow::missingColour() : RecordWindow::filledColour();
    };
    for (QLineEdit *b : {w->txtPatientID, w->txtFirstName, w->txtSurname})
        QCOMPARE(baseColour(b), colour(patientMissing));
    for (QLineEdit *b : {w->txtSubjectID, w->txtSubjectName, w->txtCharge})
        QCOMPARE(baseColour(b), colour(subjectMissing));
    // Service windows have no quantity box, so txtQty is null there and the quantity group is
    // skipped.
    if (w->txtQty)
        for (QLineEdit *b : {w->txtQty, w->txtTotal})
            QCOMPARE(baseColour(b), colour(quantityMissing));
    QCOMPARE(db.rows("SELECT * FROM " + tableOf(window)), before);
    QVERIFY(w->cmdUpdate->isEnabled());
    // After the refusal the boxes stay enabled so they can be corrected.
    QVERIFY(anyBoxEnabled(*w));
}

void tst_TreatmentEditWindow::figureRefusals_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<bool>("tooLarge"); // else: not stored exactly
    for (const QString &w : {medicalIn, medicalOut, serviceIn, serviceOut}) {
        // The figure's name as it appears in the refusal message and its title.
        const QString charge = isMedical(w) ? "Unit Price" : "Service Charge";
        const auto row = [&](const char *name) {
            return &(QTest::newRow(qPrintable(w + ": " + name)) << w);
        };
        *row("price past the range") << "99999999999999"
                                     << "1" << charge << true;
        *row("price past what a bill adds") << "1000000000"
                                            << "1" << charge << true;
        *row("price of 16 digits") << "1234567890.123456"
                                   << "1" << charge << true;
        *row("price below 0.0001") << "0.00005"
                                   << "1" << charge << false;
        // Past a millionth money cannot compute with it: once taken for a box left empty.
        *row("price of 16 significant digits") << "1.234567890123456"
                                               << "1" << charge << false;
        *row("price below a millionth") << "0.0000001"
                                        << "1" << charge << false;
        if (isMedical(w)) {
            *row("total past the range") << "999999999"
                                         << "999999999"
                                         << "Total" << true;
            *row("total past what a bill adds") << "5000000"
                                                << "200"
                                                << "Total" << true;
        }
    }
}

// A filled figure the money type or the database cannot hold is refused by name, not as a box
// left empty, and nothing is written.
void tst_TreatmentEditWindow::figureRefusals()
{
    QFETCH(QString, window);
    QFETCH(QString, price);
    QFETCH(QString, qty);
    QFETCH(QString, figure);
    QFETCH(bool, tooLarge);
    TempDatabase db;
    addTreatment(db, window, 1, "INP0001");
    const auto before = db.rows("SELECT * FROM " + tableOf(window));
    MessageRecorder messages;
    auto w = open(window);
    w->cmdFirst->click();
    clearBox(w->txtCharge);
    QTest::keyClicks(w->txtCharge, price);
    // The quantity is typed only in windows that have a quantity box.
    if (w->txtQty) {
        clearBox(w->txtQty);
        QTest::keyClicks(w->txtQty, qty);
    }
    w->cmdUpdate->click();
    QCOMPARE(messages.messages().size(), 1);
    // The refusal names the figure, for example "Error! The Total Is Too Large!", rather than
    // reporting a box left empty.
    QCOMPARE(messages.last().text,
             tooLarge ? QStringLiteral("Error! The %1 Is Too Large!").arg(figure)
                      : QStringLiteral("Error! The %1 Cannot Be Stored Exactly! A Figure Keeps At "
                                       "Most 15 Digits, And A Fraction Is 0.0001 Or More.")
                            .arg(figure));
    QCOMPARE(messages.last().title, QStringLiteral("Invalid %1!").arg(figure));
    QCOMPARE(db.rows("SELECT * FROM " + tableOf(window)), before);
    QVERIFY(w->cmdUpdate->isEnabled());
    QCOMPARE(w->txtCharge->text(), price); // the typed figure stays to be corrected
}

void tst_TreatmentEditWindow::updateNoKeepsTexts()
{
    QFETCH(QString, window);
    TempDatabase db;
    addTreatment(db, window, 1, "INP0001");
    addTreatment(db, window, 2, "INP0002");
    // Snapshot used to show that answering No writes nothing.
    const auto before = db.rows("SELECT * FROM " + tableOf(window));
    MessageRecorder messages;
    auto w = open(window);
    w->cmdFirst->click();
    // Searching patient INP0001 leaves one listed row while the shown row stays editable.
    search(*w, 1, "INP0001");
    QCOMPARE(w->grid->model()->rowCount(), 1);
    clearBox(w->txtCharge);
    QTest::keyClicks(w->txtCharge, "30");
    const QStringList shown = boxTexts(*w);
    // No is queued as the answer to the confirmation question.
    messages.answer(QMessageBox::No);
    w->cmdUpdate->click();
    // The question is followed by a notice that nothing was changed.
    QCOMPARE(messages.texts(), QStringList({"Are You Sure You Wish To Update This Record?",
                                            "No Modifications Have Taken Place!"}));
    QCOMPARE(messages.messages().first().title, QStringLiteral("Update This Record?"));
    QCOMPARE(messages.last().title, QStringLiteral("No Modifications!"));
    QCOMPARE(db.rows("SELECT * FROM " + tableOf(window)), before);
    // The edited texts stay, disabled; the search text stays while the grid lists every row.
    QCOMPARE(boxTexts(*w), shown);
    QVERIFY(!anyBoxEnabled(*w));
    QCOMPARE(w->txtSearch->text(), QStringLiteral("INP0001"));
    QCOMPARE(w->grid->model()->rowCount(), 2);
    // After No, the window is back at its opening state: only First and Last act.
    for (QPushButton *b : {w->cmdUpdate, w->cmdPrevious, w->cmdNext, w->cmdPatientSearchWizard,
                           w->cmdSubjectSearchWizard})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(w->cmdFirst->isEnabled() && w->cmdLast->isEnabled());
}

// Update writes the row shown, even after a later search moved the grid to another row.
void tst_TreatmentEditWindow::updateYesWritesShownRow()
{
    QFETCH(QString, window);
    TempDatabase db;
    addTreatment(db, window, 1, "INP0001");
    // The rowid of the second treatment, used to read that exact row after Update.
    const qint64 second = addTreatment(db, window, 2, "INP0002");
    // A further medicine or service to pick, with a price of 2.5 or a charge of 1200.75, distinct
    // from the one stored in the rows.
    db.insert(isMedical(window) ? "Medicines_Maintenance" : "Services_Maintenance",
              isMedical(window) ? QVariantMap{{"MedicineID", "MED0009"},
                                              {"MedicineName", "Aspirin"},
                                              {"DosageForm", "Pills"},
                                              {"UnitPrice", "2.5"},
                                              {"UnitsInStock", 10},
                                              {"ReorderLevel", 1},
                                              {"AdditionalNotes", "-"}}
                                : QVariantMap{{"ServiceID", "SER0009"},
                                              {"ServiceName", "Scan"},
                                              {"Amount", "1200.75"},
                                              {"AverageDuration", "1"},
                                              {"AdditionalNotes", "-"}});
    MessageRecorder messages;
    auto w = open(window);
    // Clicking row 1 shows the second treatment, that of INP0002.
    clickRow(w->grid, 1);
    QCOMPARE(w->txtPatientID->text(), QStringLiteral("INP0002"));
    // The search leaves only INP0001 listed while the boxes still show INP0002's row.
    search(*w, 1, "INP0001");
    QCOMPARE(w->txtPatientID->text(), QStringLiteral("INP0002")); // the boxes keep the row
    QVERIFY(w->cmdUpdate->isEnabled());
    w->cmdSubjectSearchWizard->click();
    auto *list = topLevel<PickList>(window == medicalIn    ? "frmMedicinesSearchMeds"
                                    : window == medicalOut ? "frmMedsSearchMeds"
                                    : window == serviceIn  ? "frmServicesSearchWizard"
                                                           : "frmSearchServicesWizard");
    QVERIFY(list);
    // Picks the list row whose key is MED0009 or SER0009.
    applyPick(list, isMedical(window) ? "MED0009" : "SER0009");
    if (w->txtQty) {
        QCOMPARE(w->txtTotal->text(), QStringLiteral("30")); // 2.5 x 12
    }
    messages.answer(QMessageBox::Yes);
    w->cmdUpdate->click();
    // mid(1) skips the question; the only further message is the success notice.
    QCOMPARE(messages.texts().mid(1), QStringList{"The Record Was Updated Successfully!"});
    QCOMPARE(messages.last().title, QStringLiteral("Succesful Update Procedure"));
    const QVariantList row =
        db.rows("SELECT * FROM " + tableOf(window) + " WHERE rowid = ?", {second}).first();
    // The medical row now holds MED0009 at 2.5 × 12 = 30; the service row holds SER0009 with a
    // charge of 1200.75, and the other columns are unchanged.
    if (isMedical(window))
        QCOMPARE(row, QVariantList({"MTR0002", "INP0002", "Ann0002", "Silva", "MED0009", "Aspirin",
                                    "2026-12-01", 2.5, 12, 30}));
    else
        QCOMPARE(row, QVariantList({"STR0002", "INP0002", "Ann0002", "Silva", "SER0009", "Scan",
                                    1200.75, "2026-12-01"}));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM " + tableOf(window) + " WHERE PatientID = 'INP0001'")
                 .toInt(),
             1); // the row the search reached is left alone
    // Back at the opening state, every box and the search box empty, every row listed.
    QVERIFY(boxTexts(*w).join(QString()).isEmpty());
    QVERIFY(w->txtSearch->text().isEmpty());
    QCOMPARE(w->grid->model()->rowCount(), 2);
    QVERIFY(!anyBoxEnabled(*w) && !w->cmdUpdate->isEnabled());
}

// After an Update the grid lists the rows other windows stored since it was read, as well as
// the corrected row, and no longer lists the rows they deleted.
void tst_TreatmentEditWindow::updateShowsRowsStoredElsewhere()
{
    QFETCH(QString, window);
    TempDatabase db;
    addTreatment(db, window, 1, "INP0001");
    // The rowid of treatment 0004, deleted below after the window has read its rows.
    const qint64 deleted = addTreatment(db, window, 4, "INP0004");
    MessageRecorder messages;
    auto w = open(window);
    // Two rows stored after the window opened, which the grid does not show yet.
    addTreatment(db, window, 2, "INP0002");
    addTreatment(db, window, 3, "INP0003");
    // scalar is used to run the DELETE statement.
    db.scalar(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(tableOf(window)), {deleted});
    // The grid still lists the two rows it read on opening, including the deleted one.
    QCOMPARE(w->grid->model()->rowCount(), 2);
    // Row 0 is treatment 0001, whose charge becomes 40.
    clickRow(w->grid, 0);
    w->txtCharge->setFocus();
    w->txtCharge->selectAll();
    QTest::keyClicks(w->txtCharge, "40");
    messages.answer(QMessageBox::Yes);
    w->cmdUpdate->click();
    QCOMPARE(messages.texts().mid(1), QStringList{"The Record Was Updated Successfully!"});
    const QAbstractItemModel *grid = w->grid->model();
    // After Update the grid lists 0001, 0002 and 0003; 0004 is gone.
    QCOMPARE(grid->rowCount(), 3);
    QStringList ids;
    for (int r = 0; r < grid->rowCount(); ++r)
        ids << grid->index(r, 0).data().toString();
    const QString prefix = isMedical(window) ? "MTR" : "STR";
    QCOMPARE(ids, (QStringList{prefix + "0001", prefix + "0002", prefix + "0003"}));
    // The charge column follows addTreatment's insert order: UnitPrice is column 7 of a medical
    // row and ServiceCharge is column 6 of a service row.
    const int charge = isMedical(window) ? 7 : 6;
    QCOMPARE(grid->index(0, charge).data().toString(), QStringLiteral("40"));
}

// The moves stay among the rows the search left; Previous and Next answer at the ends.
void tst_TreatmentEditWindow::movesStayWithinSearch()
{
    QFETCH(QString, window);
    TempDatabase db;
    addTreatment(db, window, 1, "INP0001");
    addTreatment(db, window, 2, "INP0002");
    // A second treatment for INP0001, so the search keeps 0001 and 0003 and skips 0002.
    addTreatment(db, window, 3, "INP0001");
    MessageRecorder messages;
    auto w = open(window);
    // The lower-case search still matches, so the search ignores case.
    search(*w, 1, "inp0001");
    QCOMPARE(w->grid->model()->rowCount(), 2);
    w->cmdFirst->click();
    QVERIFY(w->txtTreatmentID->text().endsWith("0001"));
    // On the first row of the search, First and Previous are disabled.
    QVERIFY(!w->cmdFirst->isEnabled() && !w->cmdPrevious->isEnabled());
    w->cmdNext->click();
    QVERIFY(w->txtTreatmentID->text().endsWith("0003"));
    // Next on the last row shows a message, stays on that row and stays enabled.
    w->cmdNext->click();
    QCOMPARE(messages.texts(), QStringList{"This is the last record!"});
    QCOMPARE(messages.last().title, QStringLiteral("Last Record"));
    QVERIFY(w->txtTreatmentID->text().endsWith("0003"));
    QVERIFY(w->cmdNext->isEnabled());
    // The first Previous returns to 0001; the second gets the "first record" message.
    w->cmdPrevious->click();
    w->cmdPrevious->click();
    QCOMPARE(messages.last().text, QStringLiteral("This is the first record!"));
    QCOMPARE(messages.last().title, QStringLiteral("First Record"));
    QVERIFY(w->txtTreatmentID->text().endsWith("0001"));
    // The moves leave the search text as typed.
    QCOMPARE(w->txtSearch->text(), QStringLiteral("inp0001"));
}

// Only Last reads the rows again: a row added elsewhere shows up there, not with First or Next.
void tst_TreatmentEditWindow::lastReadsNewRows()
{
    QFETCH(QString, window);
    TempDatabase db;
    addTreatment(db, window, 1, "INP0001");
    MessageRecorder messages;
    auto w = open(window);
    // Added after the window read its rows.
    addTreatment(db, window, 2, "INP0002");
    w->cmdFirst->click();
    // Next from the only row read at opening stays on 0001.
    w->cmdNext->click();
    QVERIFY(w->txtTreatmentID->text().endsWith("0001"));
    // Last rereads the rows and reaches 0002, so the grid lists two rows.
    w->cmdLast->click();
    QVERIFY(w->txtTreatmentID->text().endsWith("0002"));
    QCOMPARE(w->grid->model()->rowCount(), 2);
    // On the last row Last and Next are disabled, while First, Previous and Update act.
    QVERIFY(!w->cmdLast->isEnabled() && !w->cmdNext->isEnabled());
    QVERIFY(w->cmdFirst->isEnabled() && w->cmdPrevious->isEnabled() && w->cmdUpdate->isEnabled());
}

// With no rows the moves neither fail nor show a row.
void tst_TreatmentEditWindow::emptyTable()
{
    QFETCH(QString, window);
    TempDatabase db;
    MessageRecorder messages;
    auto w = open(window);
    // First and Last on an empty table show no row and leave Update disabled.
    for (QPushButton *b : {w->cmdFirst, w->cmdLast}) {
        b->click();
        QVERIFY(!anyBoxEnabled(*w));
        QVERIFY(!w->cmdUpdate->isEnabled());
    }
    // Calling the moves and the update directly bypasses the disabled buttons; none of them shows
    // a message.
    w->movePrevious();
    w->moveNext();
    w->update();
    QVERIFY(messages.messages().isEmpty());
    // -1 means that no row is shown.
    QCOMPARE(w->shownRowId(), -1);
    // A search that keeps no row behaves the same.
    addTreatment(db, window, 1, "INP0001");
    // Last rereads the rows, so the treatment added above is shown.
    w->cmdLast->click();
    // "zzz" keeps no row, so First leaves the shown row where it is.
    search(*w, 0, "zzz");
    w->cmdFirst->click();
    QVERIFY(w->txtTreatmentID->text().endsWith("0001")); // still the row shown before
    QVERIFY(messages.messages().isEmpty());
}

void tst_TreatmentEditWindow::emptiedSearch()
{
    QFETCH(QString, window);
    TempDatabase db;
    addTreatment(db, window, 1, "INP0001");
    addTreatment(db, window, 2, "INP0002");
    MessageRecorder messages;
    auto w = open(window);
    // Row 0 is shown, then search "X" on criterion 0 keeps no row.
    clickRow(w->grid, 0);
    search(*w, 0, "X");
    QCOMPARE(w->grid->model()->rowCount(), 0);
    // Clearing the search empties and disables the boxes, disables Update and lists both rows
    // again.
    w->txtSearch->clear();
    QVERIFY(boxTexts(*w).join(QString()).isEmpty());
    QVERIFY(!anyBoxEnabled(*w));
    QVERIFY(!w->cmdUpdate->isEnabled());
    // The "..." buttons stay as the row's pick left them.
    QVERIFY(w->cmdPatientSearchWizard->isEnabled() && w->cmdSubjectSearchWizard->isEnabled());
    QVERIFY(w->cmdNext->isEnabled() && w->cmdFirst->isEnabled());
    QCOMPARE(w->grid->model()->rowCount(), 2);
    w->cmdNext->click(); // from the first row of the reopened rows
    // Next counts from the first row of the reopened rows, so it reaches 0002 and enables Update.
    QVERIFY(w->txtTreatmentID->text().endsWith("0002"));
    QVERIFY(w->cmdUpdate->isEnabled());
}

QTEST_MAIN(tst_TreatmentEditWindow)
#include "tst_TreatmentEditWindow.moc"
