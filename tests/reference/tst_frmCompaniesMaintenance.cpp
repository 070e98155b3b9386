/*
 * Drives the companies maintenance window through its buttons, boxes and search grid against a
 * temporary database, with every message box captured by a MessageRecorder instead of shown. Each
 * case creates its own TempDatabase, MessageRecorder and window. Seeded rows come from company(),
 * and a new record's compulsory boxes are typed by fill(). The cases cover compulsory-field
 * colouring, the 15-character phone limit, when the discount list keeps or loses its choice, and
 * how a discount search narrows the grid so that Last and the delete question stay within the
 * search's rows.
 */
#include "TestSupport.h"
#include "reference/frmCompaniesMaintenance.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

class tst_frmCompaniesMaintenance : public QObject
{
    Q_OBJECT
private slots:
    void emptySaveColoursFiveAndWritesNothing();
    // QTest's data-driven mechanism runs phoneLength once for each newRow added here, handing it
    // that row's phone and saved values through QFETCH.
    void phoneLength_data();
    void phoneLength();
    void discountChoiceSurvivesClearingButNotSearch();
    void searchByDiscountAndDeleteQuestion();
};

namespace {
// Inserts one company with a fixed short name "-", address, contact and phone, so each case varies
// only the id, full name and discount. The discount is stored as a number, which the window shows
// as list text such as "10".
void company(TempDatabase &db, const char *id, const char *name, int discount)
{
    db.insert("Companies_Maintenance", {{"CompanyID", id},
                                        {"CompanyFullName", name},
                                        {"CompanyShortName", "-"},
                                        {"CompanyAddress", "Colombo"},
                                        {"ContactPerson", "Silva"},
                                        {"PhoneNumber", "0112"},
                                        {"DiscountAllowed", discount}});
}

// Types every compulsory box of a new company and leaves the short name untouched. It picks the
// discount list's entry at index 1, which phoneLength expects to be stored as 10.
void fill(frmCompaniesMaintenance &w, const QString &phone)
{
    QTest::keyClicks(w.txtCompanyFullName, "Acme Holdings");
    QTest::keyClicks(w.txtCompanyAddress, "1 Main Street");
    QTest::keyClicks(w.txtContactPerson, "Mary Silva");
    QTest::keyClicks(w.txtPhoneNumber, phone);
    w.cboDiscountAllowed->setCurrentIndex(1);
}
} // namespace

void tst_frmCompaniesMaintenance::emptySaveColoursFiveAndWritesNothing()
{
    TempDatabase db;
    MessageRecorder messages;
    frmCompaniesMaintenance w;
    w.cmdAddNew->click();
    QCOMPARE(w.txtCompanyID->text(), QStringLiteral("COM0001"));
    // Read before Save, so the later comparison proves the optional short-name box is not
    // recoloured, whatever colour Add New gave it.
    const QColor shortNameBefore = baseColour(w.txtCompanyShortName);
    w.cmdSave->click();
    QCOMPARE(
        messages.texts(),
        QStringList({"Error! Please Fill-in The Highlighted Textfields! They Are Compulsory!"}));
    // Walks every child widget and matches on object name, so each of the five compulsory controls
    // is checked whatever its type, the discount combo box included.
    for (QWidget *box : w.findChildren<QWidget *>())
        if (QStringList({"txtCompanyFullName", "txtCompanyAddress", "txtContactPerson",
                         "txtPhoneNumber", "cboDiscountAllowed"})
                .contains(box->objectName()))
            QCOMPARE(baseColour(box), RecordWindow::missingColour());
    // A list that takes no typing paints with the button colour, so that one is marked too.
    QCOMPARE(w.cboDiscountAllowed->palette().color(QPalette::Button),
             RecordWindow::missingColour());
    QCOMPARE(baseColour(w.txtCompanyShortName), shortNameBefore);
    // The compulsory refusal is the only message, so no question is asked and the table stays
    // empty.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Companies_Maintenance").toInt(), 0);
}

// A boundary pair where blanks count toward the limit. "011 234 567 890" is 3+1+3+1+3+1+3 = 15
// characters and saves. "011 2345 678 901" is 16 characters and is refused, though it holds only
// 13 digits.
void tst_frmCompaniesMaintenance::phoneLength_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("saved");
    QTest::newRow("15 characters") << "011 234 567 890" << true;
    QTest::newRow("16 with a blank") << "011 2345 678 901" << false;
}

void tst_frmCompaniesMaintenance::phoneLength()
{
    QFETCH(QString, phone);
    QFETCH(bool, saved);
    TempDatabase db;
    MessageRecorder messages;
    frmCompaniesMaintenance w;
    w.cmdAddNew->click();
    fill(w, phone);
    // Queued before Save so the confirmation is answered Yes. In the refused row the phone check
    // stops the Save first, so no question is recorded at all.
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    if (saved) {
        QCOMPARE(messages.last().text, QStringLiteral("The Record Was Saved Successfully!"));
        // Columns in stored order: id, full name, short name, address, contact, phone, discount.
        // The short name is "-" because fill() never types one, and the phone is stored as typed,
        // blanks included.
        QCOMPARE(db.rows("SELECT * FROM Companies_Maintenance"),
                 QList<QVariantList>({{"COM0001", "Acme Holdings", "-", "1 Main Street",
                                       "Mary Silva", phone, 10}}));
        // The Save empties every box, the discount's choice too.
        QVERIFY(w.txtCompanyFullName->text().isEmpty());
        // An index of -1 means no entry is chosen, which differs from choosing the first entry.
        QCOMPARE(w.cboDiscountAllowed->currentIndex(), -1);
    } else {
        QCOMPARE(messages.texts(),
                 QStringList({"Error! The Phone Number Cannot Be Greater Than 15 Digits!"}));
        QCOMPARE(messages.last().title, QStringLiteral("Error In Phone Number!"));
        // A refused Save keeps the window in Adding with the typed phone intact, so the user can
        // shorten it without retyping the record.
        QCOMPARE(w.mode(), RecordWindow::Mode::Adding);
        QCOMPARE(w.txtPhoneNumber->text(), phone);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM Companies_Maintenance").toInt(), 0);
    }
}

// Three windows over the same two rows. In w, Add New after a plain move keeps the discount
// choice. In v, Add New after a grid pick clears it. In u, erasing the search text clears the
// loaded record and disables Update.
void tst_frmCompaniesMaintenance::discountChoiceSurvivesClearingButNotSearch()
{
    TempDatabase db;
    company(db, "COM0001", "Acme", 10);
    company(db, "COM0002", "Beta", 7);
    MessageRecorder messages;
    frmCompaniesMaintenance w;
    w.cmdFirst->click();
    QCOMPARE(w.cboDiscountAllowed->currentText(), QStringLiteral("10"));
    w.cmdAddNew->click();
    // COM0003 follows the highest stored id, COM0002.
    QCOMPARE(w.txtCompanyID->text(), QStringLiteral("COM0003"));
    // The discount of COM0001 is still chosen after Add New, so the Save below does not count the
    // discount among the missing.
    QCOMPARE(w.cboDiscountAllowed->currentText(), QStringLiteral("10"));
    w.cmdSave->click(); // compulsory message: the discount is not among the missing
    QCOMPARE(baseColour(w.cboDiscountAllowed), RecordWindow::filledColour());

    // Picked from the grid after a search: Add New's clearing empties the search and the choice.
    frmCompaniesMaintenance v;
    // With search type 1, typing "Be" leaves Beta's row first in the grid. Clicking it loads that
    // record, whose discount 7 is then shown.
    v.cboSearchType->setCurrentIndex(1);
    QTest::keyClicks(v.txtSearch, "Be");
    // The click goes to the viewport at the centre of the cell's visual rectangle, which is where
    // a user's click on the table view lands.
    QTest::mouseClick(v.grid->viewport(), Qt::LeftButton, {},
                      v.grid->visualRect(v.grid->model()->index(0, 0)).center());
    QCOMPARE(v.cboDiscountAllowed->currentText(), QStringLiteral("7"));
    v.cmdAddNew->click();
    QCOMPARE(v.cboDiscountAllowed->currentIndex(), -1);

    // Deleting the search text by hand also takes the choice away and disables Update.
    frmCompaniesMaintenance u;
    // Under search type 0, "C" keeps both rows. Row 1 is Beta, as the discount 7 shown after the
    // click confirms.
    u.cboSearchType->setCurrentIndex(0);
    QTest::keyClicks(u.txtSearch, "C");
    QTest::mouseClick(u.grid->viewport(), Qt::LeftButton, {},
                      u.grid->visualRect(u.grid->model()->index(1, 0)).center());
    QCOMPARE(u.cboDiscountAllowed->currentText(), QStringLiteral("7"));
    // One Backspace empties the single-character search. The window then clears the loaded record
    // along with the discount choice, and Update is disabled because no record is shown.
    QTest::keyClick(u.txtSearch, Qt::Key_Backspace);
    QCOMPARE(u.cboDiscountAllowed->currentIndex(), -1);
    QVERIFY(u.txtCompanyFullName->text().isEmpty());
    QVERIFY(!u.cmdUpdate->isEnabled());
}

// Search type 2 matches on the discount: "1" keeps the two rows stored with 10, and "7" keeps only
// Beta.
void tst_frmCompaniesMaintenance::searchByDiscountAndDeleteQuestion()
{
    TempDatabase db;
    company(db, "COM0001", "Acme", 10);
    company(db, "COM0002", "Beta", 7);
    company(db, "COM0003", "Gamma", 10);
    MessageRecorder messages;
    frmCompaniesMaintenance w;
    w.cboSearchType->setCurrentIndex(2);
    QTest::keyClicks(w.txtSearch, "1");
    QCOMPARE(w.grid->model()->rowCount(), 2);
    // setText replaces the whole search in one step. keyClicks would have appended to the "1"
    // already typed.
    w.txtSearch->setText("7");
    QCOMPARE(w.grid->model()->rowCount(), 1);
    // Last stays within the search's rows.
    w.cmdLast->click();
    // With one row left, Last lands on COM0002 rather than the table's last id, COM0003. The
    // search text survives the move.
    QCOMPARE(w.txtCompanyID->text(), QStringLiteral("COM0002"));
    QCOMPARE(w.txtSearch->text(), QStringLiteral("7"));
    // The first recorded message is the delete question, which names the record by its company id.
    w.cmdDelete->click();
    QCOMPARE(messages.messages().first().text,
             QStringLiteral("Are You Sure You Wish To Delete Company ID COM0002's Record?"));
}

QTEST_MAIN(tst_frmCompaniesMaintenance)
#include "tst_frmCompaniesMaintenance.moc"
