/*
 * Drives frmMedicinesMaintenance through its buttons and boxes against a throwaway TempDatabase,
 * while MessageRecorder captures each message box it raises. Each test builds its own database,
 * recorder and window, then clicks Add New, First, Save, Update or Delete. It then checks the
 * recorded messages, the widget state and the stored rows. Together the tests pin down the order
 * of Save's checks, how figure boxes are stored, search by dosage form and the digit-only key
 * filter.
 */
#include "TestSupport.h"
#include "reference/frmMedicinesMaintenance.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// QTest runs each private slot as one test, and runs checksRunInOrder once for each row that
// checksRunInOrder_data adds.
class tst_frmMedicinesMaintenance : public QObject
{
    Q_OBJECT
private slots:
    void checksRunInOrder_data();
    void checksRunInOrder();
    void saveWritesSevenColumnsAsNumbers();
    void updateRefusesLongNameAndShowsStoredForm();
    void searchByDosageFormAndDeleteQuestion();
    void digitBoxesRefuseAPoint();
};

namespace {
// Seeds one medicine row under the given ID, name and form; the figures and notes are fixed, so
// tests only vary what they search or show.
void medicine(TempDatabase &db, const char *id, const char *name, const char *form)
{
    db.insert("Medicines_Maintenance", {{"MedicineID", id},
                                        {"MedicineName", name},
                                        {"DosageForm", form},
                                        {"UnitPrice", 5},
                                        {"UnitsInStock", 10},
                                        {"ReorderLevel", 2},
                                        {"AdditionalNotes", "-"}});
}
} // namespace

// Each row gives the text to type, the dosage-form index (-1 leaves it blank) and the first
// message Save must raise; the second row proves the compulsory check runs before the 25-character
// name limit.
void tst_frmMedicinesMaintenance::checksRunInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("nothing typed")
        << QString() << -1
        << "Error! Please Fill-in The Highlighted Textfields! They Are Compulsory!"
        << "Please Fill Highlighted Textfields";
    QTest::newRow("long name, no form: compulsory first")
        << QString(26, 'a') << -1
        << "Error! Please Fill-in The Highlighted Textfields! They Are Compulsory!"
        << "Please Fill Highlighted Textfields";
    QTest::newRow("26 characters")
        << QString(26, 'a') << 2
        << "Error! The Medicine Name Textfield Cannot Consist Of More Than 25 Characters!"
        << "Error In Medicine Name!";
    QTest::newRow("25 characters")
        << QString(25, 'a') << 2 << "Are You Sure You Wish To Save This Record?"
        << "Save This Record?";
}

void tst_frmMedicinesMaintenance::checksRunInOrder()
{
    QFETCH(QString, name);
    QFETCH(int, form);
    QFETCH(QString, message);
    QFETCH(QString, title);
    TempDatabase db;
    MessageRecorder messages;
    frmMedicinesMaintenance w;
    w.cmdAddNew->click();
    QCOMPARE(w.txtMedicineID->text(), QStringLiteral("MED0001"));
    QCOMPARE(w.cboDosageForm->currentIndex(), -1);
    QTest::keyClicks(w.txtMedicineName, name);
    w.cboDosageForm->setCurrentIndex(form);
    // Figure boxes are only filled when a name is typed, so the 'nothing typed' row leaves all
    // five compulsory fields empty.
    if (!name.isEmpty())
        for (QLineEdit *box : {w.txtUnitPrice, w.txtUnitsInStock, w.txtReOrderLevel})
            QTest::keyClicks(box, "1");
    w.cmdSave->click(); // a question is answered No
    QCOMPARE(messages.messages().first().text, message);
    QCOMPARE(messages.messages().first().title, title);
    // Every compulsory field must take the missing colour, while the optional notes box must not.
    if (name.isEmpty()) {
        for (QWidget *box :
             {static_cast<QWidget *>(w.txtMedicineName), static_cast<QWidget *>(w.cboDosageForm),
              static_cast<QWidget *>(w.txtUnitPrice), static_cast<QWidget *>(w.txtUnitsInStock),
              static_cast<QWidget *>(w.txtReOrderLevel)})
            QCOMPARE(baseColour(box), RecordWindow::missingColour());
        QVERIFY(baseColour(w.txtAdditionalNotes) != RecordWindow::missingColour());
    }
    // When only one message was raised, the window must still be in Adding mode and keep the typed
    // name.
    if (messages.messages().size() == 1) {
        QCOMPARE(w.mode(), RecordWindow::Mode::Adding);
        QCOMPARE(w.txtMedicineName->text(), name);
    }
    // No row reaches the table for any data row, including the 25-character one whose question is
    // answered No.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Medicines_Maintenance").toInt(), 0);
}

void tst_frmMedicinesMaintenance::saveWritesSevenColumnsAsNumbers()
{
    TempDatabase db;
    MessageRecorder messages;
    frmMedicinesMaintenance w;
    w.cmdAddNew->click();
    QTest::keyClicks(w.txtMedicineName, "Amoxil 250mg");
    w.cboDosageForm->setCurrentIndex(w.cboDosageForm->findText("Syrup"));
    // The space is dropped, so '1 50' is kept as 150 and stored as an integer, as the typeof
    // column below checks.
    QTest::keyClicks(w.txtUnitPrice, "1 50");
    QTest::keyClicks(w.txtUnitsInStock, "35");
    QTest::keyClicks(w.txtReOrderLevel, "20");
    // Answering Yes to the save question lets the row be written.
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Saved Successfully!"));
    // A blank never reaches a figure box: the columns hold the numbers the boxes showed.
    QCOMPARE(
        db.rows("SELECT *, typeof(UnitPrice) FROM Medicines_Maintenance"),
        QList<QVariantList>({{"MED0001", "Amoxil 250mg", "Syrup", 150, 35, 20, "-", "integer"}}));
    // Reloading the first record shows the stored form back in the combo box, and the untyped
    // notes come back as '-'.
    w.cmdFirst->click();
    QCOMPARE(w.cboDosageForm->currentText(), QStringLiteral("Syrup"));
    QCOMPARE(w.txtAdditionalNotes->toPlainText(), QStringLiteral("-"));
}

void tst_frmMedicinesMaintenance::updateRefusesLongNameAndShowsStoredForm()
{
    TempDatabase db;
    medicine(db, "MED0001", "Panadol", "Pills");
    MessageRecorder messages;
    frmMedicinesMaintenance w;
    w.cmdFirst->click();
    QCOMPARE(w.cboDosageForm->currentText(), QStringLiteral("Pills"));
    // A 26-character name is one over the limit.
    w.txtMedicineName->setText(QString(26, 'x'));
    w.cmdUpdate->click();
    QCOMPARE(messages.last().text,
             QStringLiteral(
                 "Error! The Medicine Name Textfield Cannot Consist Of More Than 25 Characters!"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    // The refused update leaves the stored name and the Showing mode untouched.
    QCOMPARE(db.scalar("SELECT MedicineName FROM Medicines_Maintenance").toString(),
             QStringLiteral("Panadol"));
    QCOMPARE(w.mode(), RecordWindow::Mode::Showing);
}

void tst_frmMedicinesMaintenance::searchByDosageFormAndDeleteQuestion()
{
    TempDatabase db;
    medicine(db, "MED0001", "A", "Syrup");
    medicine(db, "MED0002", "B", "Pills");
    medicine(db, "MED0003", "C", "Spray");
    MessageRecorder messages;
    frmMedicinesMaintenance w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Medicines Maintenance Module"));
    QCOMPARE(w.cboSearchType->count(), 3);
    // Index 2 of the three search types is Dosage Form.
    w.cboSearchType->setCurrentIndex(2);
    QCOMPARE(w.cboSearchType->currentText(), QStringLiteral("Dosage Form"));
    QTest::keyClicks(w.txtSearch, "S");
    // Syrup and Spray match 'S' but Pills does not, so two of the three rows remain, and row 1
    // holds MED0003.
    QCOMPARE(w.grid->model()->rowCount(), 2);
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {},
                      w.grid->visualRect(w.grid->model()->index(1, 0)).center());
    QCOMPARE(w.txtMedicineID->text(), QStringLiteral("MED0003"));
    // The delete question names the selected record's ID in its text.
    w.cmdDelete->click();
    QCOMPARE(messages.messages().first().text,
             QStringLiteral("Are You Sure You Wish To Delete Medicine ID MED0003's Record?"));
    QCOMPARE(messages.messages().first().title, QStringLiteral("Delete Record?"));
}

void tst_frmMedicinesMaintenance::digitBoxesRefuseAPoint()
{
    TempDatabase db;
    MessageRecorder messages;
    frmMedicinesMaintenance w;
    // Showing the window lets isVisible report the error label as shown.
    w.show();
    w.cmdAddNew->click();
    // The point is refused but the digits around it are kept, giving 15, and the invalid-keypress
    // label appears.
    QTest::keyClicks(w.txtUnitPrice, "1.5");
    QCOMPARE(w.txtUnitPrice->text(), QStringLiteral("15"));
    QVERIFY(w.picInvalidKeypressMsg->isVisible());
    QCOMPARE(w.picInvalidKeypressMsg->text(),
             QStringLiteral("Sorry! You Cannot Type Alphabets Here! Only Digits Are Allowed!"));
    // Calling the timer slot directly hides the label without waiting for the timer.
    w.tmrErrMsgTimer();
    QVERIFY(!w.picInvalidKeypressMsg->isVisible());
    // Unlike the figure boxes, the name box takes hyphens, digits, spaces and quotes.
    QTest::keyClicks(w.txtMedicineName, "B-12 'x'");
    QCOMPARE(w.txtMedicineName->text(), QStringLiteral("B-12 'x'"));
}

// Builds main for this test class; the moc include compiles the meta-code for the Q_OBJECT class
// declared in this .cpp file.
QTEST_MAIN(tst_frmMedicinesMaintenance)
#include "tst_frmMedicinesMaintenance.moc"
