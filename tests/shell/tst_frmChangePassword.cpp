/*
 * Drives the change-password window through Qt Test against a temporary database holding two
 * accounts, EMP0002 and EMP0003, with the same stored password. init makes EMP0002 the signed-in
 * user before every test, so each write is expected on that row, and the untouched EMP0003 row
 * shows that nothing else moved. MessageRecorder records the boxes the window raises, and it
 * supplies the Yes or No answer to its question. duringNextQuestion lets a test change the
 * database while that question is open. Each data row stores the old password either in clear or
 * as a makePasswordHash value, chosen through hashedOr, so every check runs against both stored
 * forms.
 */
#include "TestSupport.h"
#include "common/RecordWindow.h"
#include "data/Passwords.h"
#include "data/Variables.h"
#include "shell/frmChangePassword.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Two accounts with one old password, so a write to the wrong row shows.
struct Accounts
{
    // The database is a member, so it is torn down with the fixture at the end of each test.
    TempDatabase db;
    // Both rows take the same stored value, clear or hashed as the caller passes it, and each
    // login name equals its identifier.
    Accounts(const QString &stored)
    {
        for (const char *id : {"EMP0002", "EMP0003"})
            db.insert("UserAccount", {{"UserID", id},
                                      {"FirstName", "Ann"},
                                      {"LastName", "Lee"},
                                      {"EMail", "-"},
                                      {"Designation", "Cashier"},
                                      {"Username", id},
                                      {"Password", stored}});
    }
    QString password(const char *id)
    {
        // Reads the value stored now, so a test compares it before and after a save without going
        // through the window.
        return db.scalar("SELECT Password FROM UserAccount WHERE UserID = ?", {id}).toString();
    }
};

// Hosts the window in an MDI frame and returns the frame, so a test can check that closing the
// window also hid or deleted the frame.
QMdiSubWindow *showInFrame(QMdiArea &area, QWidget *w)
{
    QMdiSubWindow *frame = area.addSubWindow(w);
    area.show();
    frame->show();
    return frame;
}

// Turns a data row's form column into the stored value: "hashed" stores makePasswordHash of the
// password, and anything else stores it in clear. For example, ("clear", "Old-Pw") stores "Old-Pw"
// as it is.
QString hashedOr(const QString &form, const QString &password)
{
    return form == "hashed" ? makePasswordHash(password) : password;
}

} // namespace

class tst_frmChangePassword : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Every test runs as EMP0002, which is why the window shows that name and why EMP0003 must
        // stay as it was.
        currentUserID = "EMP0002";
        currentUserFullName = "Ann Lee";
    }
    void opening();
    void change_data();
    void change();
    void refusals_data();
    void refusals();
    void missingAccountClosesSilently();
    void changedElsewhereWhileAsked();
    void emptyNewPasswordIsRefused();
    void emptyNewPasswordInTurn_data();
    void emptyNewPasswordInTurn();
    void passwordsTakeAtMost1024Characters();
    void hashesHoldNothingOfTheFile();
};

void tst_frmChangePassword::opening()
{
    Accounts a("old");
    frmChangePassword w;
    QCOMPARE(w.windowTitle(), QString("Change Password Module"));
    // The user name box shows the signed-in identifier and is disabled, so it cannot be edited.
    QCOMPARE(w.txtUsername->text(), QString("EMP0002"));
    QVERIFY(!w.txtUsername->isEnabled());
    QCOMPARE(w.txtOldPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(w.txtConfirmPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(w.focusWidget(), w.txtOldPassword); // the user name takes no typing
}

void tst_frmChangePassword::change_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<bool>("yes");
    QTest::newRow("clear, Yes") << "clear"
                                << "N3w pass" << true;
    QTest::newRow("clear, No") << "clear"
                               << "N3w pass" << false;
    QTest::newRow("hashed, Yes") << "hashed"
                                 << "N3w pass" << true;
    QTest::newRow("hashed, No") << "hashed"
                                << "N3w pass" << false;
    // The same password again: after Yes, the new hash must still match "Old-Pw", and only this
    // row expects that in the passwordMatches check below.
    QTest::newRow("clear, Yes, same password again") << "clear"
                                                     << "Old-Pw" << true;
}

void tst_frmChangePassword::change()
{
    QFETCH(QString, form);
    QFETCH(QString, newPassword);
    QFETCH(bool, yes);
    Accounts a(hashedOr(form, "Old-Pw"));
    const QString before = a.password("EMP0002");
    const QString other = a.password("EMP0003");
    MessageRecorder messages;
    messages.answer(yes ? QMessageBox::Yes : QMessageBox::No);
    QMdiArea area;
    // Built on the heap because the MDI area takes it as a sub-window; the QPointer to the frame
    // turns null if closing deletes the frame.
    auto *w = new frmChangePassword;
    QPointer<QMdiSubWindow> frame = showInFrame(area, w);
    QTest::keyClicks(w->txtOldPassword, "Old-Pw");
    QTest::keyClicks(w->txtNewPassword, newPassword);
    QTest::keyClicks(w->txtConfirmPassword, newPassword);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);

    // Exactly two boxes, the confirmation question and then the outcome, whatever the answer was.
    QCOMPARE(messages.messages().size(), 2);
    QCOMPARE(messages.messages()[0].text,
             QString("Are You Sure You Wish To Change Your Password?"));
    QCOMPARE(messages.messages()[0].title, QString("Change Password?"));
    const QString after = a.password("EMP0002");
    if (yes) {
        QCOMPARE(messages.last().text, QString("Your Password Has Been Changed Successfully!"));
        QCOMPARE(messages.last().title, QString("Password Changed Succesfully!"));
        // Even an account that started with a clear password is left holding a hash after Yes.
        QVERIFY(isPasswordHash(after));
        QVERIFY(passwordMatches(newPassword, after));
        // The old password must stop matching unless the new one is the same text.
        QCOMPARE(passwordMatches("Old-Pw", after), newPassword == "Old-Pw");
    } else {
        QCOMPARE(messages.last().text, QString("No Modifications Have Taken Place!"));
        QCOMPARE(messages.last().title, QString("No Modifications!"));
        QCOMPARE(after, before);
    }
    QCOMPARE(messages.last().icon, QMessageBox::Information);
    QCOMPARE(a.password("EMP0003"), other); // only the signed-in account
    QVERIFY(!frame || !frame->isVisible()); // the window and its frame closed
}

void tst_frmChangePassword::refusals_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("boxesAfter"); // old, new, confirmation
    const QString wrongOld =
        "Error! The Old Password You Provided Was Incorrect! Please Check Your Password!";
    const QString mismatch =
        "Error! The New Passwords You Provided Do Not Match! Please Check Your Passwords!";
    // "old-pw" differs from the stored "Old-Pw" only in letter case, and "Old-P" is a prefix of
    // it, so neither comparison may be loose.
    QTest::newRow("clear, wrong old") << "clear"
                                      << "old-pw"
                                      << "fresh" << wrongOld << QStringList{"", "fresh", "fresh"};
    QTest::newRow("hashed, wrong old") << "hashed"
                                       << "Old-P"
                                       << "fresh" << wrongOld << QStringList{"", "fresh", "fresh"};
    // Both the old password and the confirmation are wrong here, yet only the wrong-old message
    // appears and only the old box is emptied, so the old password is checked first.
    QTest::newRow("wrong old before mismatch")
        << "hashed"
        << "x"
        << "other" << wrongOld << QStringList{"", "fresh", "other"};
    // A mismatch keeps the old password but empties both new boxes. "Fresh" against "fresh", and
    // the trailing space in "fresh ", show that the match is exact.
    QTest::newRow("clear, mismatch") << "clear"
                                     << "Old-Pw"
                                     << "Fresh" << mismatch << QStringList{"Old-Pw", "", ""};
    QTest::newRow("hashed, mismatch") << "hashed"
                                      << "Old-Pw"
                                      << "fresh " << mismatch << QStringList{"Old-Pw", "", ""};
}

void tst_frmChangePassword::refusals()
{
    QFETCH(QString, form);
    QFETCH(QString, oldPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QFETCH(QStringList, boxesAfter);
    Accounts a(hashedOr(form, "Old-Pw"));
    const QString before = a.password("EMP0002");
    MessageRecorder messages;
    frmChangePassword w;
    w.show();
    QTest::keyClicks(w.txtOldPassword, oldPassword);
    QTest::keyClicks(w.txtNewPassword, "fresh");
    QTest::keyClicks(w.txtConfirmPassword, confirmation);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    // One box only: a refusal ends the save before any confirmation question is asked.
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, QString("Password Mismatch!"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE((QStringList{w.txtOldPassword->text(), w.txtNewPassword->text(),
                          w.txtConfirmPassword->text()}),
             boxesAfter);
    QCOMPARE(a.password("EMP0002"), before);
    // A refusal leaves the window open so the user can retype.
    QVERIFY(w.isVisible());
    // The focus goes to the box that was emptied.
    QCOMPARE(w.focusWidget(), boxesAfter.first().isEmpty() ? w.txtOldPassword : w.txtNewPassword);
}

void tst_frmChangePassword::emptyNewPasswordIsRefused()
{
    Accounts a("Old-Pw");
    const QString before = a.password("EMP0002");
    MessageRecorder messages;
    frmChangePassword w;
    w.show();
    QTest::keyClicks(w.txtOldPassword, "Old-Pw");
    // Only the right old password is typed, so the empty-new-password check is reached with both
    // new boxes empty.
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QCOMPARE(messages.texts(),
             QStringList{"Error! Please Fill-in The Highlighted Textfields! They Are Compulsory!"});
    QCOMPARE(messages.last().title, QString("Please Fill Highlighted Textfields"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    // The new password box is painted in the shared missing colour from RecordWindow.
    QCOMPARE(w.txtNewPassword->palette().color(QPalette::Base), RecordWindow::missingColour());
    QCOMPARE(a.password("EMP0002"), before);
    QVERIFY(w.isVisible());
}

// The empty new password is told after a wrong old password and before a mismatch; only the
// check told leaves its mark (the colour, the emptied boxes).
void tst_frmChangePassword::emptyNewPasswordInTurn_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("coloured");          // the new password shows it is missing
    QTest::addColumn<QStringList>("boxesAfter"); // old, confirmation
    QTest::newRow("wrong old first") << "x"
                                     << "other"
                                     << "Password Mismatch!" << false << QStringList{"", "other"};
    // With the right old password the empty new password is told, and the confirmation keeps
    // "other", so the mismatch check never ran.
    QTest::newRow("then the empty new password")
        << "Old-Pw"
        << "other"
        << "Please Fill Highlighted Textfields" << true << QStringList{"Old-Pw", "other"};
}

void tst_frmChangePassword::emptyNewPasswordInTurn()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, title);
    QFETCH(bool, coloured);
    QFETCH(QStringList, boxesAfter);
    Accounts a("Old-Pw");
    MessageRecorder messages;
    frmChangePassword w;
    w.show();
    QTest::keyClicks(w.txtOldPassword, oldPassword);
    // The new password box is never typed into, in either row.
    QTest::keyClicks(w.txtConfirmPassword, confirmation);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.last().title, title);
    QCOMPARE(w.txtNewPassword->palette().color(QPalette::Base) == RecordWindow::missingColour(),
             coloured);
    QCOMPARE((QStringList{w.txtOldPassword->text(), w.txtConfirmPassword->text()}), boxesAfter);
    // Focus goes to whichever box the told check points at: the new password when it is
    // highlighted, otherwise the emptied old password.
    QCOMPARE(w.focusWidget(), coloured ? w.txtNewPassword : w.txtOldPassword);
    QCOMPARE(a.password("EMP0002"), QString("Old-Pw"));
}

void tst_frmChangePassword::passwordsTakeAtMost1024Characters()
{
    Accounts a("Old-Pw");
    frmChangePassword w;
    // Each box caps its text at 1024 characters, so one character of the 1025 is dropped.
    for (QLineEdit *box : {w.txtOldPassword, w.txtNewPassword, w.txtConfirmPassword}) {
        box->insert(QString(1025, 'p')); // as a paste would
        QCOMPARE(box->text().size(), 1024);
    }
}

void tst_frmChangePassword::missingAccountClosesSilently()
{
    Accounts a("Old-Pw");
    MessageRecorder messages;
    frmChangePassword w;
    w.show();
    // The signed-in row vanishes after the window is shown, so the save finds no account. It must
    // then raise no box, close the window and leave EMP0003 as it was.
    a.db.rows("DELETE FROM UserAccount WHERE UserID = 'EMP0002'");
    QTest::keyClicks(w.txtOldPassword, "Old-Pw");
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QVERIFY(messages.messages().isEmpty());
    QVERIFY(!w.isVisible());
    QCOMPARE(a.password("EMP0003"), QString("Old-Pw"));
}

// Another copy of the program changes the password while the question is up: the old password
// typed no longer holds, so the write is refused and the other change stays.
void tst_frmChangePassword::changedElsewhereWhileAsked()
{
    Accounts a(makePasswordHash("Old-Pw"));
    MessageRecorder messages;
    QMdiArea area;
    auto *w = new frmChangePassword;
    QPointer<QMdiSubWindow> frame = showInFrame(area, w);
    QTest::keyClicks(w->txtOldPassword, "Old-Pw");
    QTest::keyClicks(w->txtNewPassword, "Fresh-Pw");
    QTest::keyClicks(w->txtConfirmPassword, "Fresh-Pw");
    // The callback runs while the confirmation is open, after the first old-password check and
    // before the write.
    messages.duringNextQuestion([&] {
        a.db.rows("UPDATE UserAccount SET Password = ? WHERE UserID = 'EMP0002'",
                  {makePasswordHash("Elsewhere")});
    });
    messages.answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // The old password is checked again after Yes, against the value stored now, and fails with
    // the same message as a wrong entry.
    QCOMPARE(messages.texts(),
             (QStringList{"Are You Sure You Wish To Change Your Password?",
                          "Error! The Old Password You Provided Was Incorrect! Please Check Your "
                          "Password!"}));
    QCOMPARE(messages.last().title, QString("Password Mismatch!"));
    QVERIFY(passwordMatches("Elsewhere", a.password("EMP0002")));
    QVERIFY(frame && frame->isVisible());
    // Only the old box is emptied; the new and confirmation boxes keep "Fresh-Pw", so typing the
    // current password alone is enough to retry.
    QVERIFY(w->txtOldPassword->text().isEmpty());

    // With the password now in force, the change goes through.
    QTest::keyClicks(w->txtOldPassword, "Elsewhere");
    messages.answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages.last().text, QString("Your Password Has Been Changed Successfully!"));
    QVERIFY(passwordMatches("Fresh-Pw", a.password("EMP0002")));
}

// The old password checked and the new one hashed, each taking long, while another program
// may still write: none of it under the write's transaction.
void tst_frmChangePassword::hashesHoldNothingOfTheFile()
{
    Accounts a(makePasswordHash("Old-Pw"));
    MessageRecorder messages;
    QMdiArea area;
    auto *w = new frmChangePassword;
    showInFrame(area, w);
    QTest::keyClicks(w->txtOldPassword, "Old-Pw");
    QTest::keyClicks(w->txtNewPassword, "Fresh-Pw");
    QTest::keyClicks(w->txtConfirmPassword, "Fresh-Pw");
    messages.answer(QMessageBox::Yes);
    // The watch is built on the database path just before the click, so it counts only this save's
    // hashing.
    const HashingWatch watch(a.db.path());
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    QCOMPARE(messages.last().text, QString("Your Password Has Been Changed Successfully!"));
    QCOMPARE(watch.heldFile(), 0);
    QCOMPARE(watch.hashes(), 2); // the old password's check, then the new one's hash
    QVERIFY(passwordMatches("Fresh-Pw", a.password("EMP0002")));
}

QTEST_MAIN(tst_frmChangePassword)
#include "tst_frmChangePassword.moc"
