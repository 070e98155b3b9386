/*
 * Drives the user account manager window through Qt Test against a temporary database that already
 * holds one administrator, EMP0001, to which each test adds its own accounts. Window shows the
 * form at a fixed size and offers a grid-row click and the filling of a new record. account reads
 * a whole stored row back so it can be compared before and after an action. The tests cover
 * several behaviours. Add New picks the next free identifier and uses it as the login name, and
 * Save stores the password as a hash made outside the write. Update leaves the login name and
 * password alone. The save checks run in a set order. At least one administrator must always
 * remain, even when another writer acts while a question is open.
 */
#include "TestSupport.h"
#include "data/Passwords.h"
#include "data/Variables.h"
#include "shell/frmManageUserAccounts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// EMP0001 is the fixture's administrator "admin"; these follow it.
void addAccount(TempDatabase &db, const char *id, const char *designation, const char *username,
                const char *password)
{
    // Every added account has the first name "Staff" and its identifier as last name, and the
    // password is stored exactly as passed, in clear unless the caller hashes it.
    db.insert("UserAccount", {{"UserID", id},
                              {"FirstName", "Staff"},
                              {"LastName", id},
                              {"EMail", "-"},
                              {"Designation", designation},
                              {"Username", username},
                              {"Password", password}});
}

// Holds the window as a member, so building a Window shows it, and the size gives the grid room
// for rows to be clicked.
struct Window
{
    frmManageUserAccounts w;
    Window()
    {
        w.resize(1400, 1000);
        w.show();
        // QVERIFY in a constructor only returns from the constructor, so a failed wait is recorded
        // but the test still goes on.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
    void clickRow(int row)
    {
        // Clicks the centre of the row's first cell so the pick goes through the grid's own mouse
        // handling. Row 0 is EMP0001 and row 1 the first added account in these tests.
        const QRect cell = w.grid->visualRect(w.grid->model()->index(row, 0));
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void fillNew(const QString &first, const QString &last, const QString &email,
                 const QString &designation, const QString &password, const QString &confirmation)
    {
        // Add New comes first because it fills the identifier and login name and enables the
        // boxes, which start disabled.
        QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
        QTest::keyClicks(w.txtFirstName, first);
        QTest::keyClicks(w.txtLastName, last);
        QTest::keyClicks(w.txtEmail, email);
        // findText gives -1 for an empty or unknown designation, which leaves the combo with no
        // selection, as the empty-designation rows need.
        w.cboDesignation->setCurrentIndex(w.cboDesignation->findText(designation));
        QTest::keyClicks(w.txtPassword, password);
        QTest::keyClicks(w.txtConfirmation, confirmation);
    }
};

QList<QVariantList> account(TempDatabase &db, const QString &id)
{
    // Columns come back in this fixed order, so index 3 is EMail, 5 Username and 6 Password in the
    // checks below.
    return db.rows("SELECT UserID, FirstName, LastName, EMail, Designation, Username, Password "
                   "FROM UserAccount WHERE UserID = ?",
                   {id});
}

bool highlighted(QWidget *box)
{
    // A box counts as highlighted when its base colour is the shared missing colour.
    return box->palette().color(QPalette::Base) == RecordWindow::missingColour();
}

const QString compulsory = "Error! Please Fill-in The Highlighted Textfields! They Are Compulsory!";

} // namespace

class tst_frmManageUserAccounts : public QObject
{
    Q_OBJECT
private slots:
    void init() { currentUserFullName = "System Administrator"; }
    void opening();
    void addNewIdentifierIsLoginName();
    void saveCheckOrder_data();
    void saveCheckOrder();
    void saveWritesHashedAccount();
    void saveHashesBeforeItsWrite();
    void saveRefusesTakenUsername_data();
    void saveRefusesTakenUsername();
    void pickAndMoves();
    void updateLeavesLoginAndPassword();
    void updateChecks_data();
    void updateChecks();
    void deleteQuestion();
    void lastAdministrator_data();
    void lastAdministrator();
    void searchAndFilter();
};

void tst_frmManageUserAccounts::opening()
{
    TempDatabase db;
    addAccount(db, "EMP0002", "Cashier", "EMP0002", "pw");
    Window t;
    QCOMPARE(t.w.windowTitle(), QString("Manage User Accounts"));
    const QAbstractItemModel *m = t.w.grid->model();
    QStringList headers;
    for (int c = 0; c < m->columnCount(); ++c)
        headers << m->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"UserID", "FirstName", "LastName", "EMail", "Designation"}));
    // Two rows, EMP0001 and EMP0002, and the grid shows no login name or password column.
    QCOMPARE(m->rowCount(), 2);
    QStringList items;
    for (int i = 0; i < t.w.cboDesignation->count(); ++i)
        items << t.w.cboDesignation->itemText(i);
    QCOMPARE(items, (QStringList{"Administrator", "Inpatient Staff", "Outpatient Staff", "Cashier",
                                 "Receptionist"}));
    QCOMPARE(t.w.txtPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(t.w.txtConfirmation->echoMode(), QLineEdit::Password);
    QVERIFY(!t.w.txtFirstName->isEnabled());
    QVERIFY(t.w.cmdAddNew->isEnabled());
    QVERIFY(!t.w.cmdSave->isEnabled());

    // Tab runs down the staff boxes, on through the account group (past the locked user name),
    // then to the record buttons.
    QList<QWidget *> expected{t.w.txtUserID,       t.w.txtFirstName,   t.w.txtLastName,
                              t.w.txtEmail,        t.w.cboDesignation, t.w.txtPassword,
                              t.w.txtConfirmation, t.w.cmdAddNew};
    // Walks the focus chain from the identifier box, keeping only widgets that accept Tab, until
    // as many are gathered as expected.
    QList<QWidget *> chain{t.w.txtUserID};
    for (QWidget *w = t.w.txtUserID->nextInFocusChain(); chain.size() < expected.size();
         w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w;
    QCOMPARE(chain, expected);
    // Both groups stand beside the record buttons, so the window fits a 1366-wide screen.
    QVERIFY(t.w.minimumSizeHint().width() <= 1140);
}

void tst_frmManageUserAccounts::addNewIdentifierIsLoginName()
{
    TempDatabase db;
    addAccount(db, "EMP0002", "Cashier", "EMP0002", "pw");
    addAccount(db, "EMP0003", "Cashier", "EMP0003", "pw");
    addAccount(db, "EMP0004", "Cashier", "EMP0004", "pw");
    MessageRecorder messages;
    Window t;
    QTest::mouseClick(t.w.cmdAddNew, Qt::LeftButton);
    // With EMP0002 to EMP0004 added, EMP0004 is the highest, so Add New offers EMP0005 and fills
    // the same text into the read-only login name.
    QCOMPARE(t.w.txtUserID->text(), QString("EMP0005"));
    QCOMPARE(t.w.txtUsername->text(), QString("EMP0005"));
    QVERIFY(t.w.txtUsername->isReadOnly());

    // After a delete the identifier still continues after the highest, never reusing a deleted
    // one...
    db.rows("DELETE FROM UserAccount WHERE UserID = 'EMP0003'");
    // The test calls opening() again before each new Add New, so the identifier is worked out from
    // the table as it is now.
    t.w.opening();
    QTest::mouseClick(t.w.cmdAddNew, Qt::LeftButton);
    // EMP0004 is still the highest, so the offer is EMP0005 again rather than the freed EMP0003.
    QCOMPARE(t.w.txtUserID->text(), QString("EMP0005"));
    // ... and passes over a login name already in use, whatever its letter case.
    addAccount(db, "EMP0003", "Cashier", "emp0005", "pw");
    t.w.opening();
    QTest::mouseClick(t.w.cmdAddNew, Qt::LeftButton);
    // The login "emp0005" now exists, so EMP0005 is passed over even though no UserID holds it,
    // giving EMP0006.
    QCOMPARE(t.w.txtUserID->text(), QString("EMP0006"));
    QCOMPARE(t.w.txtUsername->text(), QString("EMP0006"));
}

void tst_frmManageUserAccounts::saveCheckOrder_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("emailAfter");
    QTest::addColumn<QStringList>("highlightedBoxes");
    // Everything else is wrong too (no first name, no designation, no @), yet only the password
    // mismatch is told, and the e-mail keeps its text.
    QTest::newRow("mismatch first") << ""
                                    << "no-at"
                                    << ""
                                    << "a"
                                    << "b"
                                    << "Error! The Passwords You Provided Do Not Match"
                                    << "Password Mismatch!"
                                    << "no-at" << QStringList{};
    // With the passwords matching, a missing @ is told before the empty first name, and the e-mail
    // box is emptied.
    QTest::newRow("no @") << ""
                          << "ann.example.org"
                          << "Cashier"
                          << "a"
                          << "a"
                          << "Error! The Email ID You Provided Does Not Contain The @ Symbol!"
                          << "No @ Symbol!"
                          << "" << QStringList{};
    // Two @ signs get their own message, and the e-mail box is emptied as well.
    QTest::newRow("two @") << "Ann"
                           << "a@b@c"
                           << "Cashier"
                           << "a"
                           << "a"
                           << "Error! The Email ID You Provided Can Contain Only One @ Symbol!"
                           << "Too Many @ Symbols!"
                           << "" << QStringList{};
    // The compulsory boxes are coloured only once the e-mail passes. The last name is always "Lee"
    // here, so it is never highlighted.
    QTest::newRow("empty first name") << ""
                                      << "ann@example.org"
                                      << "Cashier"
                                      << "a"
                                      << "a" << compulsory << "Please Fill Highlighted Textfields"
                                      << "ann@example.org" << QStringList{"txtFirstName"};
    // An empty e-mail passes both @ checks and is not compulsory; the empty password and
    // confirmation match each other but are both highlighted.
    QTest::newRow("empty passwords") << "Ann"
                                     << ""
                                     << "Cashier"
                                     << ""
                                     << "" << compulsory << "Please Fill Highlighted Textfields"
                                     << "" << QStringList{"txtPassword", "txtConfirmation"};
    // Empty password and confirmation count as matching, so no mismatch is told, and each empty
    // compulsory box is coloured.
    QTest::newRow("everything missing")
        << ""
        << ""
        << ""
        << ""
        << "" << compulsory << "Please Fill Highlighted Textfields"
        << "" << QStringList{"txtFirstName", "cboDesignation", "txtPassword", "txtConfirmation"};
}

void tst_frmManageUserAccounts::saveCheckOrder()
{
    QFETCH(QString, first);
    QFETCH(QString, email);
    QFETCH(QString, designation);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, emailAfter);
    QFETCH(QStringList, highlightedBoxes);
    TempDatabase db;
    MessageRecorder messages;
    Window t;
    t.fillNew(first, "Lee", email, designation, password, confirmation);
    QTest::mouseClick(t.w.cmdSave, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, title);
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE(t.w.txtEmail->text(), emailAfter);
    // Highlights are checked only for the compulsory message; the user name box, which Add New
    // fills, must never be coloured.
    for (QWidget *box : QList<QWidget *>{t.w.txtFirstName, t.w.txtLastName, t.w.cboDesignation,
                                         t.w.txtUsername, t.w.txtPassword, t.w.txtConfirmation})
        if (message == compulsory)
            QVERIFY2(highlighted(box) == highlightedBoxes.contains(box->objectName()),
                     qPrintable(box->objectName()));
    // A refusal keeps the record in Adding mode with Save enabled and writes nothing beyond the
    // fixture row.
    QCOMPARE(t.w.mode(), RecordWindow::Mode::Adding);
    QVERIFY(t.w.cmdSave->isEnabled());
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM UserAccount").toInt(), 1);
}

void tst_frmManageUserAccounts::saveWritesHashedAccount()
{
    TempDatabase db;
    MessageRecorder messages;
    Window t;
    t.fillNew("Ann", "Lee", "", "Receptionist", "s3cret Pw", "s3cret Pw");
    // No ends the adding: the mode returns to Idle and the table still holds only EMP0001.
    messages.answer(QMessageBox::No);
    QTest::mouseClick(t.w.cmdSave, Qt::LeftButton);
    QCOMPARE(messages.last().text, QString("No Modifications Have Taken Place!"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM UserAccount").toInt(), 1);
    QCOMPARE(t.w.mode(), RecordWindow::Mode::Idle);

    messages.clear();
    t.fillNew("Ann", "Lee", "", "Receptionist", "s3cret Pw", "s3cret Pw");
    QCOMPARE(t.w.txtUserID->text(), QString("EMP0002")); // No made nothing
    messages.answer(QMessageBox::Yes);
    QTest::mouseClick(t.w.cmdSave, Qt::LeftButton);
    QCOMPARE(messages.texts(), (QStringList{"Are You Sure You Wish To Save This Record?",
                                            "The Record Was Saved Successfully!"}));
    const auto rows = account(db, "EMP0002");
    QCOMPARE(rows.size(), 1);
    // An empty e-mail is stored as "-", and the login name equals the identifier.
    QCOMPARE(rows[0].mid(0, 6),
             (QVariantList{"EMP0002", "Ann", "Lee", "-", "Receptionist", "EMP0002"}));
    const QString stored = rows[0][6].toString();
    QVERIFY(isPasswordHash(stored));
    QVERIFY(passwordMatches("s3cret Pw", stored));
    // The same password with one letter's case changed must fail, so the hash keeps letter case.
    QVERIFY(!passwordMatches("s3cret pw", stored));
    QCOMPARE(t.w.grid->model()->rowCount(), 2);
    // After the save the password box is emptied.
    QVERIFY(t.w.txtPassword->text().isEmpty());
}

// The hash takes long: another program may still write while it is made.
void tst_frmManageUserAccounts::saveHashesBeforeItsWrite()
{
    TempDatabase db;
    MessageRecorder messages;
    Window t;
    t.fillNew("Ann", "Lee", "", "Receptionist", "s3cret Pw", "s3cret Pw");
    messages.answer(QMessageBox::Yes);
    // The watch starts just before the click, so it counts only this save's hashing: one hash,
    // none made while the file was held.
    const HashingWatch watch(db.path());
    QTest::mouseClick(t.w.cmdSave, Qt::LeftButton);
    QCOMPARE(messages.last().text, QString("The Record Was Saved Successfully!"));
    QCOMPARE(watch.heldFile(), 0);
    QCOMPARE(watch.hashes(), 1);
    QVERIFY(passwordMatches("s3cret Pw", account(db, "EMP0002").value(0).value(6)));
}

void tst_frmManageUserAccounts::saveRefusesTakenUsername_data()
{
    QTest::addColumn<bool>("whileAsked"); // else before Save
    QTest::newRow("taken before Save") << false;
    QTest::newRow("taken while asked") << true;
}

void tst_frmManageUserAccounts::saveRefusesTakenUsername()
{
    QFETCH(bool, whileAsked);
    TempDatabase db;
    MessageRecorder messages;
    Window t;
    t.fillNew("Ann", "Lee", "ann@example.org", "Cashier", "pw", "pw");
    // Another account takes the login name meanwhile.
    const auto take = [&] { addAccount(db, "EMP0009", "Cashier", "Emp0002", "pw"); };
    if (whileAsked) {
        messages.answer(QMessageBox::Yes);
        messages.duringNextQuestion(take);
    } else {
        take();
    }
    QTest::mouseClick(t.w.cmdSave, Qt::LeftButton);
    // Taken before Save, the refusal comes before the question. Taken while asked, the name is
    // checked again after Yes, which gives a second box.
    QCOMPARE(messages.messages().size(), whileAsked ? 2 : 1);
    QCOMPARE(messages.last().text, QString("Error! The Username EMP0002 Is Already In Use! No Two "
                                           "Accounts Can Share A Username!"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    // Only the competing account holds the name in any case, so the new account was never written.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM UserAccount WHERE Username = 'EMP0002' COLLATE NOCASE")
                 .toInt(),
             1);
    QCOMPARE(t.w.mode(), RecordWindow::Mode::Adding);
}

void tst_frmManageUserAccounts::pickAndMoves()
{
    TempDatabase db;
    addAccount(db, "EMP0002", "Cashier", "EMP0002", "pw");
    MessageRecorder messages;
    Window t;
    // Leftover text in the three account boxes must be wiped when a row is picked.
    for (QLineEdit *box : {t.w.txtUsername, t.w.txtPassword, t.w.txtConfirmation})
        box->setText("left over");
    t.clickRow(1);
    QCOMPARE(t.w.txtUserID->text(), QString("EMP0002"));
    QCOMPARE(t.w.cboDesignation->currentText(), QString("Cashier"));
    QVERIFY(t.w.txtUsername->text().isEmpty());
    QVERIFY(t.w.txtPassword->text().isEmpty());
    QVERIFY(t.w.txtConfirmation->text().isEmpty());
    QVERIFY(t.w.txtFirstName->isEnabled());

    t.w.txtPassword->setText("typed");
    // First moves to EMP0001 but keeps the typed password.
    QTest::mouseClick(t.w.cmdFirst, Qt::LeftButton);
    QCOMPARE(t.w.txtUserID->text(), QString("EMP0001"));
    QCOMPARE(t.w.txtPassword->text(), QString("typed")); // moves leave it as it is

    // A pick by the keys empties them as a click does, so Update finds nothing to compare.
    t.w.txtConfirmation->setText("other");
    QTest::keyClick(t.w.grid, Qt::Key_Down);
    QCOMPARE(t.w.txtUserID->text(), QString("EMP0002"));
    for (QLineEdit *box : {t.w.txtUsername, t.w.txtPassword, t.w.txtConfirmation})
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    messages.answer(QMessageBox::Yes);
    QTest::mouseClick(t.w.cmdUpdate, Qt::LeftButton);
    QCOMPARE(messages.texts(), (QStringList{"Are You Sure You Wish To Update This Record?",
                                            "The Record Was Updated Successfully!"}));
    messages.clear();
    QTest::mouseClick(t.w.cmdFirst, Qt::LeftButton);

    // A digit typed into the first name is refused: the text stays as it was and the invalid-data
    // picture shows.
    QTest::keyClicks(t.w.txtFirstName, "7");
    QCOMPARE(t.w.txtFirstName->text(), QString("System"));
    QVERIFY(t.w.picInvalidDataMsg->isVisible());
}

void tst_frmManageUserAccounts::updateLeavesLoginAndPassword()
{
    TempDatabase db;
    addAccount(db, "EMP0002", "Cashier", "EMP0002", "clear-pw");
    const QVariantList before = account(db, "EMP0002")[0];
    const QVariantList admin = account(db, "EMP0001")[0];
    MessageRecorder messages;
    Window t;
    t.clickRow(1);
    t.w.txtLastName->setText("Perera");
    t.w.txtEmail->setText("no at sign"); // Update applies no "@" rule
    t.w.cboDesignation->setCurrentIndex(t.w.cboDesignation->findText("Inpatient Staff"));
    messages.answer(QMessageBox::Yes);
    QTest::mouseClick(t.w.cmdUpdate, Qt::LeftButton);
    QCOMPARE(messages.texts(), (QStringList{"Are You Sure You Wish To Update This Record?",
                                            "The Record Was Updated Successfully!"}));
    const QVariantList after = account(db, "EMP0002")[0];
    QCOMPARE(after.mid(0, 5),
             (QVariantList{"EMP0002", "Staff", "Perera", "no at sign", "Inpatient Staff"}));
    // Login name and password are compared as bytes, so the clear "clear-pw" stays exactly as
    // stored and is not rehashed by Update.
    QCOMPARE(after[5].toByteArray(), before[5].toByteArray());
    QCOMPARE(after[6].toByteArray(), before[6].toByteArray());
    // The administrator row is unchanged, so Update touched only the picked row.
    QCOMPARE(account(db, "EMP0001")[0], admin);

    // Empty e-mail becomes "-"; No writes nothing.
    t.clickRow(1);
    t.w.txtEmail->clear();
    messages.answer(QMessageBox::No);
    QTest::mouseClick(t.w.cmdUpdate, Qt::LeftButton);
    QCOMPARE(messages.last().text, QString("No Modifications Have Taken Place!"));
    QCOMPARE(account(db, "EMP0002")[0], after);
    // The row is picked again so this Update starts from the stored values.
    t.clickRow(1);
    t.w.txtEmail->clear();
    messages.answer(QMessageBox::Yes);
    QTest::mouseClick(t.w.cmdUpdate, Qt::LeftButton);
    QCOMPARE(account(db, "EMP0002")[0][3].toString(), QString("-"));
}

void tst_frmManageUserAccounts::updateChecks_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("clearLastName");
    QTest::addColumn<QString>("message");
    // The last name is cleared in both rows, so the mismatch row shows that the mismatch is told
    // before the empty last name.
    QTest::newRow("mismatch") << "a"
                              << "b" << true << "Error! The Passwords You Provided Do Not Match";
    QTest::newRow("last name empty") << ""
                                     << "" << true << compulsory;
}

void tst_frmManageUserAccounts::updateChecks()
{
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(bool, clearLastName);
    QFETCH(QString, message);
    TempDatabase db;
    addAccount(db, "EMP0002", "Cashier", "EMP0002", "pw");
    const auto before = account(db, "EMP0002");
    MessageRecorder messages;
    Window t;
    t.clickRow(1);
    if (clearLastName)
        t.w.txtLastName->clear();
    t.w.txtPassword->setText(password);
    t.w.txtConfirmation->setText(confirmation);
    QTest::mouseClick(t.w.cmdUpdate, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(account(db, "EMP0002"), before);
    // A refused Update stays in Showing mode and writes nothing.
    QCOMPARE(t.w.mode(), RecordWindow::Mode::Showing);
    if (message == compulsory) {
        QVERIFY(highlighted(t.w.txtLastName));
        QVERIFY(!highlighted(t.w.txtPassword)); // Update does not need the passwords
    }
}

void tst_frmManageUserAccounts::deleteQuestion()
{
    TempDatabase db;
    addAccount(db, "EMP0002", "Cashier", "EMP0002", "pw");
    MessageRecorder messages;
    Window t;
    t.clickRow(1);
    messages.answer(QMessageBox::No);
    QTest::mouseClick(t.w.cmdDelete, Qt::LeftButton);
    // The question names the picked identifier, and No gives the cancelled message and keeps the
    // row.
    QCOMPARE(messages.texts(),
             (QStringList{"Are You Sure You Wish To Delete User ID EMP0002's Record?",
                          "The Delete Procedure Was Cancelled!"}));
    QCOMPARE(messages.messages()[0].title, QString("Delete Record?"));
    QCOMPARE(account(db, "EMP0002").size(), 1);
    t.clickRow(1);
    messages.answer(QMessageBox::Yes);
    QTest::mouseClick(t.w.cmdDelete, Qt::LeftButton);
    QCOMPARE(messages.last().text, QString("The Record Has Been Deleted Successfully!"));
    QCOMPARE(account(db, "EMP0002").size(), 0);
    // Only the picked row goes; the administrator stays.
    QCOMPARE(account(db, "EMP0001").size(), 1);
}

void tst_frmManageUserAccounts::lastAdministrator_data()
{
    QTest::addColumn<bool>("secondAdministrator");
    QTest::addColumn<bool>("remove"); // delete, else give another designation
    QTest::addColumn<bool>("otherDemotedWhileAsked");
    QTest::newRow("delete the last") << false << true << false;
    QTest::newRow("redesignate the last") << false << false << false;
    QTest::newRow("delete one of two") << true << true << false;
    QTest::newRow("redesignate one of two") << true << false << false;
    QTest::newRow("delete one of two, the other demoted while asked") << true << true << true;
    QTest::newRow("redesignate one of two, the other demoted while asked") << true << false << true;
}

void tst_frmManageUserAccounts::lastAdministrator()
{
    QFETCH(bool, secondAdministrator);
    QFETCH(bool, remove);
    QFETCH(bool, otherDemotedWhileAsked);
    TempDatabase db;
    // EMP0002 is either a second administrator or a cashier, and row 0, EMP0001, is the one
    // deleted or redesignated.
    addAccount(db, "EMP0002", secondAdministrator ? "Administrator" : "Cashier", "EMP0002", "pw");
    const auto before = account(db, "EMP0001");
    MessageRecorder messages;
    Window t;
    t.clickRow(0);
    messages.answer(QMessageBox::Yes);
    // The demotion runs while the question is open, so EMP0001 becomes the last administrator only
    // after the check before the question has passed.
    if (otherDemotedWhileAsked)
        messages.duringNextQuestion([&] {
            db.scalar("UPDATE UserAccount SET Designation = 'Cashier' WHERE UserID = 'EMP0002'");
        });
    if (remove) {
        QTest::mouseClick(t.w.cmdDelete, Qt::LeftButton);
    } else {
        t.w.cboDesignation->setCurrentIndex(t.w.cboDesignation->findText("Cashier"));
        QTest::mouseClick(t.w.cmdUpdate, Qt::LeftButton);
    }
    // Only with a second administrator still in place does the action succeed and change EMP0001's
    // row.
    if (secondAdministrator && !otherDemotedWhileAsked) {
        QVERIFY(messages.last().text.contains("Successfully"));
        QVERIFY(account(db, "EMP0001") != before);
        return;
    }
    // Refused before the question, or inside the write once the question was answered.
    QCOMPARE(messages.messages().size(), otherDemotedWhileAsked ? 2 : 1);
    QCOMPARE(messages.last().text,
             QString(remove ? "Error! This Is The Last Administrator Account! It Cannot Be Deleted!"
                            : "Error! This Is The Last Administrator Account! It Cannot Be Given "
                              "Another Designation!"));
    QCOMPARE(messages.last().title, QString("Last Administrator!"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    // The refused action leaves EMP0001's row exactly as before.
    QCOMPARE(account(db, "EMP0001"), before);
}

void tst_frmManageUserAccounts::searchAndFilter()
{
    TempDatabase db;
    addAccount(db, "EMP0002", "Cashier", "EMP0002", "pw");
    addAccount(db, "EMP0003", "Administrator", "EMP0003", "pw");
    Window t;
    // Searching designations for "Ad" keeps only the two Administrator rows, in identifier order,
    // and leaves out the Cashier.
    t.w.cboSearchType->setCurrentIndex(t.w.cboSearchType->findText("Designation"));
    QTest::keyClicks(t.w.txtSearch, "Ad");
    const QAbstractItemModel *m = t.w.grid->model();
    QCOMPARE(m->rowCount(), 2);
    QCOMPARE(m->index(0, 0).data().toString(), QString("EMP0001"));
    QCOMPARE(m->index(1, 0).data().toString(), QString("EMP0003"));
}

QTEST_MAIN(tst_frmManageUserAccounts)
#include "tst_frmManageUserAccounts.moc"
