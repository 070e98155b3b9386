/*
 * Tests the login window and the start-up path it depends on. The first group covers Go enabling,
 * the password length limit, blocked clipboard keys, sign-in rules for clear and hashed stored
 * passwords, attempt counting up to the fourth-attempt end, log-off and quitting. The second group
 * runs a start-up file check that holdChecksAfter stops at a page count and letChecksGo releases.
 * It signs in while that check runs and renames other databases over the file at the path.
 * MessageRecorder and EndRecorder capture message boxes and program ends, while cleanup() resets
 * the main window and the current-user globals that every sign-in sets.
 */
#include "ShellFixture.h"
#include "app/registerWindows.h"

#include "common/Seams.h"
#include "common/WindowRegistry.h"
#include "data/Connection.h"
#include "shell/frmLogin.h"

#include <QClipboard>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <optional>

// Each private slot is a test. The static helpers type into the window and build the databases
// used in the file-replacement cases.
class TestLogin : public QObject
{
    Q_OBJECT

    static void typeAndGo(frmLogin &login, const QString &user, const QString &password)
    {
        // Both boxes are cleared first, so each attempt uses exactly the given text whatever an
        // earlier attempt left behind.
        login.txtUserName->clear();
        login.txtPassword->clear();
        QTest::keyClicks(login.txtUserName, user);
        QTest::keyClicks(login.txtPassword, password);
        QTest::mouseClick(login.cmdGo, Qt::LeftButton);
    }

    static void addNimal(TempDatabase &db)
    {
        // This is the account in the program's own file: EMP0002, password "Pa55word".
        addAccount(db, QStringLiteral("EMP0002"), QStringLiteral("nimal"),
                   QStringLiteral("Pa55word"), QStringLiteral("Receptionist"),
                   QStringLiteral("Nimal"), QStringLiteral("Silva"));
    }

    // The cashier "nimal" of a file restored over the program's, password "Cash1er".
    static void addRestoredNimal(TempDatabase &db)
    {
        // This account has the same user name as addNimal's, but a different ID, password, role
        // and surname. That lets a test tell which file the signed-in account was read from.
        addAccount(db, QStringLiteral("EMP0003"), QStringLiteral("nimal"),
                   QStringLiteral("Cash1er"), QStringLiteral("Cashier"), QStringLiteral("Nimal"),
                   QStringLiteral("Fernando"));
    }

    // This is the single message expected when the file at the path changed under a check or a
    // sign-in. It names the path.
    static QStringList askedAgain(const QString &path)
    {
        return {QStringLiteral("The database file \"%1\" has been replaced by another file. Your "
                               "account is read again from the file now in its place: please "
                               "sign in again.")
                    .arg(path)};
    }

    // Another program holding the file at the path until the program waits for it; meanwhile the
    // file is renamed away and `restored` renamed into its place.
    static std::optional<LockHeldUntilWaitedFor> replacedWhileWaitedFor(const QString &path,
                                                                        const QString &restored)
    {
        // The optional is built in place with the path and the action to run while the lock is
        // held. Calling reset() on it ends the hold at a point the test chooses.
        return std::optional<LockHeldUntilWaitedFor>(std::in_place, path, [path, restored] {
            // The file at the path is first moved aside to ".away" so that `restored` can take its
            // name.
            QVERIFY(renameOver(path, path + QStringLiteral(".away")));
            QVERIFY(renameOver(restored, path));
        });
    }

    static bool renameOver(const QString &from, const QString &to)
    {
        // QFile::encodeName gives the path in the encoding the platform's file functions expect.
        // std::rename returns 0 on success, so the helper yields true only when the move happened.
        return std::rename(QFile::encodeName(from).constData(),
                           QFile::encodeName(to).constData()) == 0;
    }

    static QString storedPassword(TempDatabase &db, const QString &userID)
    {
        // The user ID is bound as a parameter, so no ID text ends up inside the SQL.
        return db
            .scalar(QStringLiteral("SELECT Password FROM UserAccount WHERE UserID = ?"), {userID})
            .toString();
    }

    struct CheckHeldBack
    {
        // This is a base class, so its constructor runs before LoginWhileChecking's members are
        // built. The hold after three pages is therefore in place before ProgramStarted starts the
        // check.
        CheckHeldBack() { holdChecksAfter(3); }
    };

    // The start on the file set, its check held back after three pages, and the login window up.
    struct LoginWhileChecking : CheckHeldBack
    {
        // Members are built in declaration order: the start, then the check it began, then the
        // login window.
        ProgramStarted start;
        const std::shared_ptr<FileCheck> check = fileCheck();
        const QPointer<frmLogin> login = frmLogin::showLogin();
        // The QPointer is null if the window is already gone, and deleting a null pointer does
        // nothing.
        ~LoginWhileChecking() { delete login; }
    };

private slots:
    void initTestCase() { registerAllWindows(); }

    // Runs after every test, so a sign-in in one test leaves no main window or current user behind
    // for the next.
    void cleanup()
    {
        dropMainWindow();
        currentUserFullName.clear();
        currentUserRole.clear();
        currentUserID.clear();
    }

    // Go follows the user name box: it is enabled only while that box holds text.
    void goFollowsTheUserName()
    {
        TempDatabase db;
        frmLogin login;
        QVERIFY(!login.cmdGo->isEnabled());
        QTest::keyClicks(login.txtUserName, QStringLiteral("a"));
        QVERIFY(login.cmdGo->isEnabled());
        QTest::keyClick(login.txtUserName, Qt::Key_Backspace);
        QVERIFY(!login.cmdGo->isEnabled());
    }

    void passwordTakesAtMost1024Characters()
    {
        // The longest password the creation tool and the windows accept still fits.
        TempDatabase db;
        frmLogin login;
        // Inserting 1025 characters leaves 1024, so the box's limit is exactly 1024.
        login.txtPassword->insert(QString(1025, QLatin1Char('p')));
        QCOMPARE(login.txtPassword->text().size(), 1024);
    }

    void clipboardKeysDoNothing()
    {
        TempDatabase db;
        frmLogin login;
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        // Paste by Ctrl+V and by Shift+Insert, and cut by Ctrl+X on a full selection, each leave
        // the box's text as it was.
        for (QLineEdit *box : {login.txtUserName, login.txtPassword}) {
            QTest::keyClicks(box, QStringLiteral("ab"));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            QCOMPARE(box->text(), QStringLiteral("ab"));
            box->selectAll();
            QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
            QCOMPARE(box->text(), QStringLiteral("ab"));
        }
    }

    void signInRules_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // An empty message means the attempt should sign in; any other text is the refusal
        // expected.
        QTest::addColumn<QString>("message"); // empty: signed in

        const QString badUser = QStringLiteral("Sorry! Invalid User Name! Please Try Again!");
        const QString badPassword = QStringLiteral("Sorry! Invalid Password! Please Try Again!");
        const QVariant clear = QStringLiteral("Pa55word");
        // The same password is stored either as clear text or as a hash made by makePasswordHash,
        // so every rule is checked against both forms.
        const QVariant hashed = makePasswordHash(QStringLiteral("Pa55word"));
        QTest::newRow("clear, exact") << clear << "nimal"
                                      << "Pa55word" << QString();
        QTest::newRow("hashed, exact") << hashed << "nimal"
                                       << "Pa55word" << QString();
        // The user name is matched without regard to case.
        QTest::newRow("user name in other case") << hashed << "NiMaL"
                                                 << "Pa55word" << QString();
        // The password is compared case-sensitively, in both the clear and the hashed form.
        QTest::newRow("clear, password in other case") << clear << "nimal"
                                                       << "pa55word" << badPassword;
        QTest::newRow("hashed, password in other case") << hashed << "nimal"
                                                        << "PA55WORD" << badPassword;
        // Typing the stored hash itself is refused, so a hashed password is checked by matching
        // against the hash and never by plain text equality.
        QTest::newRow("hash text typed as the password")
            << hashed << "nimal" << hashed.toString() << badPassword;
        // A null stored password refuses even an empty typed password.
        QTest::newRow("null password") << QVariant() << "nimal"
                                       << "" << badPassword;
        QTest::newRow("unknown user") << hashed << "nimalx"
                                      << "Pa55word" << badUser;
        // "nim%" is refused, so the user name is not used as a LIKE pattern.
        QTest::newRow("user name as a pattern") << hashed << "nim%"
                                                << "Pa55word" << badUser;
    }

    void signInRules()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        TempDatabase db;
        addAccount(db, QStringLiteral("EMP0002"), QStringLiteral("nimal"), stored,
                   QStringLiteral("Cashier"), QStringLiteral("Nimal"), QStringLiteral("Silva"));
        MessageRecorder messages;
        frmLogin login;
        login.show();
        typeAndGo(login, user, password);

        if (message.isEmpty()) {
            QVERIFY(messages.messages().isEmpty());
            QVERIFY(frmMDI::current());
            QVERIFY(!login.isVisible());
            QCOMPARE(currentUserFullName, QStringLiteral("Nimal Silva"));
            QCOMPARE(currentUserRole, QStringLiteral("Cashier"));
            QCOMPARE(currentUserID, QStringLiteral("EMP0002"));
            // The counter stands at 1 before any refusal and rises by one with each refused
            // attempt. A successful sign-in leaves it where it was.
            QCOMPARE(login.loginAttempts(), qint16(1));
            QVERIFY(login.txtPassword->text().isEmpty());
            return;
        }
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().text, message);
        QCOMPARE(messages.last().title, QStringLiteral("Invalid Login!"));
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        QVERIFY(!frmMDI::current());
        QCOMPARE(login.loginAttempts(), qint16(2));
        // The message text tells which box was refused: a "User Name" refusal marks the user box,
        // and any other refusal marks the password box.
        const bool userRefused = message.contains(QStringLiteral("User Name"));
        QLineEdit *marked = userRefused ? login.txtUserName : login.txtPassword;
        QLineEdit *other = userRefused ? login.txtPassword : login.txtUserName;
        QVERIFY(marked->text().isEmpty());
        QVERIFY(login.txtPassword->text().isEmpty()); // never kept after an attempt
        // Only the refused box takes the tooltip base colour; the other box keeps the normal base
        // colour.
        QCOMPARE(marked->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::ToolTipBase));
        QCOMPARE(other->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
        // After a user-name refusal, the emptied user box disables Go. After a password refusal,
        // the kept user name leaves Go enabled.
        QCOMPARE(login.cmdGo->isEnabled(), !userRefused);
    }

    void clearPasswordIsHashedAtSignIn()
    {
        TempDatabase db;
        addAccount(db, QStringLiteral("EMP0002"), QStringLiteral("nimal"),
                   QStringLiteral("Pa55word"), QStringLiteral("Receptionist"));
        addAccount(db, QStringLiteral("EMP0003"), QStringLiteral("kamal"), QStringLiteral("other1"),
                   QStringLiteral("Receptionist"));
        MessageRecorder messages;
        frmLogin login;
        // The user name is typed in upper case on purpose; it still signs in.
        typeAndGo(login, QStringLiteral("NIMAL"), QStringLiteral("Pa55word"));
        QVERIFY(frmMDI::current());

        const QString stored =
            db.scalar(QStringLiteral("SELECT Password FROM UserAccount WHERE UserID = 'EMP0002'"))
                .toString();
        // The sign-in rewrote EMP0002's clear password as a hash that still matches "Pa55word".
        QVERIFY(isPasswordHash(stored));
        QVERIFY(passwordMatches(QStringLiteral("Pa55word"), stored));
        // EMP0003 did not sign in, so its clear password is left untouched.
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT Password FROM UserAccount WHERE UserID = 'EMP0003'")),
            QVariant(QStringLiteral("other1")));

        // The same password still signs in, now against its hash.
        dropMainWindow();
        login.show();
        // The second sign-in checks the typed password against the hash that the first sign-in
        // wrote.
        typeAndGo(login, QStringLiteral("nimal"), QStringLiteral("Pa55word"));
        QVERIFY(frmMDI::current());
        QVERIFY(messages.messages().isEmpty());
    }

    void onlyTheFirstOfTwoSameNamesIsCompared()
    {
        TempDatabase db;
        addAccount(db, QStringLiteral("EMP0002"), QStringLiteral("sam"),
                   makePasswordHash(QStringLiteral("first")), QStringLiteral("Cashier"));
        addAccount(db, QStringLiteral("EMP0003"), QStringLiteral("SAM"),
                   makePasswordHash(QStringLiteral("second")), QStringLiteral("Receptionist"));
        MessageRecorder messages;
        frmLogin login;
        // "Sam" matches both "sam" and "SAM", but only the account added first is compared.
        // EMP0003's password is therefore refused.
        typeAndGo(login, QStringLiteral("Sam"), QStringLiteral("second"));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Sorry! Invalid Password! Please Try Again!")});
        QVERIFY(!frmMDI::current());
        typeAndGo(login, QStringLiteral("Sam"), QStringLiteral("first"));
        QVERIFY(frmMDI::current());
        QCOMPARE(currentUserID, QStringLiteral("EMP0002"));
    }

    void otherDesignationsAreTurnedAwaySilently_data()
    {
        QTest::addColumn<QString>("designation");
        // The designation is compared exactly, so a lower-case variant, a trailing blank or an
        // empty role does not sign in.
        QTest::newRow("small letter") << "administrator";
        QTest::newRow("trailing blank") << "Cashier ";
        QTest::newRow("no role") << "";
    }

    void otherDesignationsAreTurnedAwaySilently()
    {
        QFETCH(QString, designation);
        TempDatabase db;
        addAccount(db, QStringLiteral("EMP0002"), QStringLiteral("ravi"),
                   makePasswordHash(QStringLiteral("pw")), designation);
        MessageRecorder messages;
        frmLogin login;
        login.show();
        typeAndGo(login, QStringLiteral("ravi"), QStringLiteral("pw"));
        // The account is turned away with no message, and the window stays up with the user name
        // still in its box.
        QVERIFY(messages.messages().isEmpty());
        QVERIFY(!frmMDI::current());
        QVERIFY(login.isVisible());
        QCOMPARE(login.txtUserName->text(), QStringLiteral("ravi"));
        QVERIFY(login.txtPassword->text().isEmpty()); // emptied by every attempt
        // A turned-away designation is not counted as an attempt.
        QCOMPARE(login.loginAttempts(), qint16(1));
        QVERIFY(currentUserRole.isEmpty());
    }

    void enterMovesOnAndSignsInFromThePassword()
    {
        TempDatabase db;
        MessageRecorder messages;
        frmLogin login;
        login.show();
        QApplication::setActiveWindow(&login);
        login.txtUserName->setFocus();
        QTest::keyClicks(login.txtUserName, QStringLiteral("admin"));
        // Return in the user name box only moves on to the password box; it does not sign in.
        QTest::keyClick(login.txtUserName, Qt::Key_Return);
        QVERIFY(!frmMDI::current());
        QTest::keyClicks(login.txtPassword, QStringLiteral("secret"));
        // Return in the password box signs in. The fresh TempDatabase has an admin account with
        // the password "secret", as this test shows.
        QTest::keyClick(login.txtPassword, Qt::Key_Return);
        QVERIFY(frmMDI::current());
        QCOMPARE(currentUserRole, QStringLiteral("Administrator"));
        QCOMPARE(currentUserFullName, QStringLiteral("System Administrator"));
    }

    void enterWithoutAUserNameCounts()
    {
        TempDatabase db;
        MessageRecorder messages;
        frmLogin login;
        // Enter with an empty user name still counts as an attempt: it is refused as an invalid
        // user name and the counter reaches 2.
        QTest::keyClick(login.txtPassword, Qt::Key_Enter);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Sorry! Invalid User Name! Please Try Again!")});
        QCOMPARE(login.loginAttempts(), qint16(2));
    }

    void fourthAttemptEndsTheProgram()
    {
        TempDatabase db;
        MessageRecorder messages;
        EndRecorder end;
        frmLogin login;
        typeAndGo(login, QStringLiteral("nobody"), QStringLiteral("x"));
        typeAndGo(login, QStringLiteral("admin"), QStringLiteral("wrong"));
        // "Secret" differs from "secret" in case only and is refused. That is the third refusal,
        // which brings the counter to 4.
        typeAndGo(login, QStringLiteral("admin"), QStringLiteral("Secret"));
        QCOMPARE(end.calls, 0);
        messages.clear();
        // The fourth attempt ends the program even with the right password, so the counter is
        // checked before the password.
        typeAndGo(login, QStringLiteral("admin"), QStringLiteral("secret"));
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().text,
                 QStringLiteral("Sorry! You Have To Login Within Three Tries! Unloading..."));
        QCOMPARE(messages.last().title, QStringLiteral("Login Failure"));
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        QCOMPARE(end.calls, 1);
        QVERIFY(!frmMDI::current());
    }

    void attemptsCountAcrossLogOff()
    {
        TempDatabase db;
        MessageRecorder messages;
        EndRecorder end;
        // showLogin() creates the window. The QPointer follows it so that it can be deleted safely
        // at the end of the test.
        auto *login = frmLogin::showLogin();
        QVERIFY(login);
        QPointer<frmLogin> guard(login);
        typeAndGo(*login, QStringLiteral("admin"), QStringLiteral("wrong"));
        typeAndGo(*login, QStringLiteral("admin"), QStringLiteral("wrong"));
        // Two refusals and then a sign-in leave the counter at 3.
        typeAndGo(*login, QStringLiteral("admin"), QStringLiteral("secret"));
        QVERIFY(frmMDI::current());

        messages.answer(QMessageBox::Yes);
        frmMDI::current()->logOff();
        // Deferred deletions are processed here so that the main window closed by log-off is
        // really gone before the checks below.
        flushDeletes();
        QVERIFY(!frmMDI::current());
        // Log-off shows the same login window again instead of a new one, with its boxes emptied.
        QCOMPARE(frmLogin::instance(), login);
        QVERIFY(login->isVisible());
        QVERIFY(login->txtUserName->text().isEmpty());
        QVERIFY(!login->cmdGo->isEnabled());
        // The refused password box is back in its normal colour for the next sign-in.
        for (QLineEdit *box : {login->txtUserName, login->txtPassword})
            QCOMPARE(box->palette().color(QPalette::Base),
                     QApplication::palette().color(QPalette::Base));

        // One more refusal after log-off makes the third refusal overall. The counter is not reset
        // by sign-in or log-off, so the next attempt is the fourth.
        typeAndGo(*login, QStringLiteral("admin"), QStringLiteral("wrong"));
        QCOMPARE(end.calls, 0);
        messages.clear();
        typeAndGo(*login, QStringLiteral("admin"), QStringLiteral("secret"));
        QCOMPARE(messages.texts(),
                 QStringList{
                     QStringLiteral("Sorry! You Have To Login Within Three Tries! Unloading...")});
        QCOMPARE(end.calls, 1);
        delete guard;
    }

    void quitAsksWithoutAName()
    {
        TempDatabase db;
        MessageRecorder messages;
        EndRecorder end;
        frmLogin login;
        QTest::mouseClick(login.cmdExit, Qt::LeftButton);
        QCOMPARE(messages.last().text,
                 QStringLiteral("Are You Sure You Wish To Quit The Application?"));
        QCOMPARE(messages.last().title, QStringLiteral("Quit Application?"));
        QCOMPARE(messages.last().icon, QMessageBox::Question);
        QCOMPARE(end.calls, 0);
        // The first click ran before an answer had been set, and it did not end the program; only
        // the Yes answer set here does.
        messages.answer(QMessageBox::Yes);
        QTest::mouseClick(login.cmdExit, Qt::LeftButton);
        QCOMPARE(end.calls, 1);
    }

    // The caption "Turn Off System" is part of its button.
    void turnOffCaptionIsClickable()
    {
        TempDatabase db;
        MessageRecorder messages;
        EndRecorder end;
        frmLogin login;
        messages.answer(QMessageBox::Yes);
        // Clicking the caption asks the same quit question as the Exit button and ends the program
        // on Yes.
        QTest::mouseClick(login.lblTurnOff, Qt::LeftButton);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Are You Sure You Wish To Quit The Application?")});
        QCOMPARE(end.calls, 1);
    }

    // The login window comes up and takes a sign-in while the file is still being checked; a
    // wrong password is told at once, a right one waits, showing how far the check has read, and
    // goes on by itself when the check passes, the clear password's hash written only then.
    void usableBeforeTheCheckEnds()
    {
        TempDatabase db;
        addNimal(db);
        MessageRecorder messages;
        // The start's check stops after three pages, so the login window is tested while the check
        // is still running.
        const LoginWhileChecking started;
        const std::shared_ptr<FileCheck> &check = started.check;
        const QPointer<frmLogin> &login = started.login;
        QVERIFY(check);
        QVERIFY(login && login->isVisible());
        QVERIFY(login->lblChecking->isHidden());
        QVERIFY(login->prgChecking->isHidden());
        QCOMPARE(check->state(), FileCheck::State::Checking);

        // A wrong password is refused at once, without waiting for the check, and counted as an
        // attempt.
        typeAndGo(*login, QStringLiteral("nimal"), QStringLiteral("wrong"));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Sorry! Invalid Password! Please Try Again!")});
        QCOMPARE(login->loginAttempts(), qint16(2));
        messages.clear();

        // The right password waits for the check. Both boxes and Go are disabled while it waits,
        // but Exit stays usable.
        typeAndGo(*login, QStringLiteral("nimal"), QStringLiteral("Pa55word"));
        QVERIFY(!frmMDI::current());
        QVERIFY(login->isVisible());
        QVERIFY(login->lblChecking->isVisible());
        QVERIFY(login->prgChecking->isVisible());
        QVERIFY(!login->txtUserName->isEnabled());
        QVERIFY(!login->txtPassword->isEnabled());
        QVERIFY(!login->cmdGo->isEnabled());
        QVERIFY(login->cmdExit->isEnabled());
        // The bar must show some progress but stay below its maximum, because the check is held
        // partway.
        QTRY_VERIFY(login->prgChecking->value() > 0);
        QVERIFY(login->prgChecking->value() < login->prgChecking->maximum());
        QCOMPARE(check->state(), FileCheck::State::Checking);
        // The clear password is still stored as clear text while the sign-in waits.
        QCOMPARE(db.scalar(QStringLiteral("SELECT Password FROM UserAccount WHERE UserID = "
                                          "'EMP0002'")),
                 QVariant(QStringLiteral("Pa55word")));

        letChecksGo();
        // After the check is released, the sign-in completes with no further input and only then
        // writes the password's hash.
        QTRY_VERIFY(frmMDI::current());
        QVERIFY(messages.messages().isEmpty());
        QVERIFY(!login->isVisible());
        QCOMPARE(currentUserID, QStringLiteral("EMP0002"));
        QVERIFY(login->lblChecking->isHidden());
        QVERIFY(isPasswordHash(storedPassword(db, QStringLiteral("EMP0002"))));
    }

    void fileReplacedDuringTheCheckAsksAgain_data()
    {
        QTest::addColumn<bool>("signInFirst");
        QTest::newRow("put in place before Sign In") << false;
        QTest::newRow("put in place while the sign-in waits") << true;
    }

    // Another database is renamed over the file while it is being checked, before Sign In or
    // while a sign-in waits: the account read from the file taken away never signs in to the
    // new one. The login window says why and asks again, counting no attempt; the account is
    // then read from the file now in place, whose own role the session gets.
    void fileReplacedDuringTheCheckAsksAgain()
    {
        QFETCH(bool, signInFirst);
        TempDatabase restored;
        addRestoredNimal(restored);
        TempDatabase db;
        addNimal(db);
        MessageRecorder messages;
        const LoginWhileChecking started;
        const std::shared_ptr<FileCheck> &check = started.check;
        const QPointer<frmLogin> &login = started.login;
        QVERIFY(check && login);
        // Renames the second database over the file that the running check is reading.
        const auto putInPlace = [&] { return renameOver(restored.path(), db.path()); };

        if (!signInFirst)
            QVERIFY(putInPlace());
        typeAndGo(*login, QStringLiteral("nimal"), QStringLiteral("Pa55word"));
        if (signInFirst) {
            QVERIFY(login->lblChecking->isVisible());
            // The check holds the file taken away: it has read its pages up to the hold.
            QTRY_COMPARE(check->pagesRead(), 3);
            QVERIFY(putInPlace());
            letChecksGo();
            // The check reads the file that was taken away, so it still passes.
            QTRY_COMPARE(check->state(), FileCheck::State::Passed);
        }
        QTRY_COMPARE(messages.texts(), askedAgain(db.path()));
        QCOMPARE(messages.last().title, QStringLiteral("Sign In Again!"));
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
        QVERIFY(!frmMDI::current());
        QVERIFY(currentUserID.isEmpty());
        QVERIFY(login->isVisible());
        QVERIFY(login->lblChecking->isHidden());
        QVERIFY(login->txtPassword->isEnabled());
        // Asking again does not count as an attempt; the counter stays at 1.
        QCOMPARE(login->loginAttempts(), qint16(1));
        // The file now in place has a check of its own.
        QVERIFY(fileCheck() && fileCheck() != check);
        messages.clear();

        // The checks are released so that the check of the file now in place runs to the end and
        // the sign-in below can complete.
        letChecksGo();
        typeAndGo(*login, QStringLiteral("nimal"), QStringLiteral("Cash1er"));
        QTRY_VERIFY(frmMDI::current());
        QVERIFY(messages.messages().isEmpty());
        QCOMPARE(currentUserID, QStringLiteral("EMP0003"));
        QCOMPARE(currentUserRole, QStringLiteral("Cashier"));
        QCOMPARE(currentUserFullName, QStringLiteral("Nimal Fernando"));
        // The hash was written for EMP0003 in the file at db's path, which is the restored file
        // that now stands there.
        QVERIFY(isPasswordHash(storedPassword(db, QStringLiteral("EMP0003"))));
    }

    // The start opens the file while another program holds it; meanwhile the file is renamed
    // away, another database renamed into its place, and the lock let go. The login window reads
    // the accounts of the file now in place: the account of the file taken away, which the
    // start's connection read, never signs in, and the session runs on the file at the path.
    void startOnAFileReplacedWhileItWaitsReadsTheNewOne()
    {
        TempDatabase restored;
        addRestoredNimal(restored);
        TempDatabase db;
        addNimal(db);
        MessageRecorder messages;
        // The hold is set up before the start, so ProgramStarted opens the file while the lock is
        // held and the renames happen during its wait.
        std::optional<LockHeldUntilWaitedFor> held =
            replacedWhileWaitedFor(db.path(), restored.path());
        const LoginWhileChecking started;
        QVERIFY(held->waitedFor());
        // Ending the hold after the wait releases the lock.
        held.reset();
        const QPointer<frmLogin> &login = started.login;
        QVERIFY(login && login->isVisible());

        typeAndGo(*login, QStringLiteral("nimal"), QStringLiteral("Pa55word"));
        // "Pa55word" belongs to the account of the file taken away. The file now in place holds a
        // different password for nimal, so the attempt is refused.
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Sorry! Invalid Password! Please Try Again!")});
        QVERIFY(!frmMDI::current());
        messages.clear();

        letChecksGo();
        typeAndGo(*login, QStringLiteral("nimal"), QStringLiteral("Cash1er"));
        QTRY_VERIFY(frmMDI::current());
        QVERIFY(messages.messages().isEmpty());
        QCOMPARE(currentUserID, QStringLiteral("EMP0003"));
        // The session's connection is open on the file now at the path.
        QCOMPARE(dbConnection->identity(), fileIdentity(db.path()));
    }

    // A file is put in place before Sign In, and the sign-in opens it while another program
    // holds it; meanwhile that file too is renamed away and another put in its place. The
    // account read from the file the sign-in's connection opened never signs in to the file
    // now at the path: the login window asks again until the account is read from the file the
    // session runs on, counting no attempt, and no SQLite message reaches the clerk.
    void fileReplacedWhileTheSignInOpensItAsksAgain()
    {
        TempDatabase restored;
        addRestoredNimal(restored);
        TempDatabase copied;
        addAccount(copied, QStringLiteral("EMP0004"), QStringLiteral("nimal"),
                   QStringLiteral("C0pied"), QStringLiteral("Doctor"), QStringLiteral("Nimal"),
                   QStringLiteral("Perera"));
        TempDatabase db;
        addNimal(db);
        MessageRecorder messages;
        const LoginWhileChecking started;
        const QPointer<frmLogin> &login = started.login;
        QVERIFY(login && login->isVisible());

        // The copied database takes the path after the start, so the running check belongs to the
        // file that was replaced.
        QVERIFY(renameOver(copied.path(), db.path()));
        std::optional<LockHeldUntilWaitedFor> held =
            replacedWhileWaitedFor(db.path(), restored.path());
        // The sign-in opens the file while the lock is held. During that wait, the copied file is
        // renamed away and the restored one put in its place.
        typeAndGo(*login, QStringLiteral("nimal"), QStringLiteral("C0pied"));
        QVERIFY(held->waitedFor());
        held.reset();
        QCOMPARE(messages.texts(), askedAgain(db.path()));
        messages.clear();

        // The same credentials are asked for again a second time, and neither attempt is counted.
        typeAndGo(*login, QStringLiteral("nimal"), QStringLiteral("C0pied"));
        QCOMPARE(messages.texts(), askedAgain(db.path()));
        QCOMPARE(messages.last().title, QStringLiteral("Sign In Again!"));
        QVERIFY(!frmMDI::current());
        QVERIFY(currentUserID.isEmpty());
        QCOMPARE(login->loginAttempts(), qint16(1));
        messages.clear();

        letChecksGo();
        typeAndGo(*login, QStringLiteral("nimal"), QStringLiteral("Cash1er"));
        QTRY_VERIFY(frmMDI::current());
        QVERIFY(messages.messages().isEmpty());
        QCOMPARE(currentUserID, QStringLiteral("EMP0003"));
        QCOMPARE(currentUserRole, QStringLiteral("Cashier"));
        QCOMPARE(dbConnection->identity(), fileIdentity(db.path()));
        // Beyond being on the file at the path, the connection passes its isSound() check.
        QVERIFY(dbConnection->isSound());
    }

    void quitQuestionHoldsTheSignIn_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }

    // Turn Off System while a sign-in waits for the check, which passes while the question is
    // open: nothing goes on meanwhile. No lets the sign-in go on; Yes ends the program.
    void quitQuestionHoldsTheSignIn()
    {
        QFETCH(bool, quit);
        TempDatabase db;
        addNimal(db);
        MessageRecorder messages;
        EndRecorder end;
        const LoginWhileChecking started;
        const std::shared_ptr<FileCheck> &check = started.check;
        const QPointer<frmLogin> &login = started.login;
        QVERIFY(check && login);
        // The spy records the check's ended signal, so the test can see when the check finishes.
        QSignalSpy ended(check.get(), &FileCheck::ended);
        typeAndGo(*login, QStringLiteral("nimal"), QStringLiteral("Pa55word"));
        QVERIFY(login->lblChecking->isVisible());

        bool endedWhileAsked = false;
        // The flag starts true, so the check at the end fails if the callback never ran during the
        // question.
        bool signedInWhileAsked = true;
        // While the quit question is open, the callback releases the check and waits up to 60
        // seconds for it to end. It then records whether a sign-in happened meanwhile.
        messages.duringNextQuestion([&] {
            letChecksGo();
            endedWhileAsked = QTest::qWaitFor([&ended] { return ended.count() == 1; }, 60000);
            signedInWhileAsked = frmMDI::current() || !currentUserID.isEmpty();
        });
        messages.answer(quit ? QMessageBox::Yes : QMessageBox::No);
        QTest::mouseClick(login->cmdExit, Qt::LeftButton);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Are You Sure You Wish To Quit The Application?")});
        QVERIFY(endedWhileAsked);
        QCOMPARE(check->state(), FileCheck::State::Passed);
        QVERIFY(!signedInWhileAsked);
        QCOMPARE(end.calls, quit ? 1 : 0);
        // On No, the held sign-in goes on once the question closes. On Yes, the program ends and
        // the login window stays up.
        QCOMPARE(bool(frmMDI::current()), !quit);
        QCOMPARE(currentUserID, quit ? QString() : QStringLiteral("EMP0002"));
        QCOMPARE(login->isVisible(), quit);
    }

    // The bar moves through the whole check, never back, and is whole only once the check has
    // passed: held where every page has been read once, most of the check, each row looked up in
    // its table's indexes, is still to come.
    void barEndsWithTheCheck()
    {
        TempDatabase db;
        {
            // 3000 rows written in one transaction make the file large enough for more than 20
            // pages. The statement is reset before each bind so that it can be reused.
            Transaction t(*dbConnection);
            Statement add(*dbConnection, "INSERT INTO Wards_Maintenance (WardID) VALUES (?1)");
            for (int i = 0; i < 3000; ++i) {
                add.reset();
                add.bindText(1, QStringLiteral("W%1").arg(i));
                add.run();
            }
            t.commit();
        }
        holdChecksAfter(3);
        ProgramStarted start;
        const std::shared_ptr<FileCheck> check = fileCheck();
        QVERIFY(check);
        QPointer<frmLogin> login = frmLogin::showLogin();
        QVERIFY(login);
        QList<int> shown;
        // This object is the connection's context. It is declared after `shown`, so it is
        // destroyed first, which drops the connection before the list it writes to goes away.
        QObject watching;
        connect(login->prgChecking, &QProgressBar::valueChanged, &watching,
                [&shown](int value) { shown << value; });
        typeAndGo(*login, QStringLiteral("admin"), QStringLiteral("secret"));
        QVERIFY(login->prgChecking->isVisible());

        QTRY_COMPARE(check->pagesRead(), 3);
        const qint64 pages = check->pages();
        QVERIFY(pages > 20);
        int last = 0;
        // The hold is moved to three pages, then half the pages, then all of them. At each stop
        // the bar must have risen yet stay below its maximum, because the index lookups are still
        // to come.
        for (const qint64 held : {qint64(3), pages / 2, pages}) {
            holdChecksAfter(held);
            QTRY_COMPARE(check->pagesRead(), held);
            QTRY_VERIFY(login->prgChecking->value() > last);
            last = login->prgChecking->value();
            QVERIFY2(last < login->prgChecking->maximum(), qPrintable(QString::number(last)));
            QCOMPARE(check->state(), FileCheck::State::Checking);
        }
        // The percentage is the bar's value divided by 100 with the remainder dropped; for
        // example, a value of 4250 shows "About 42% of the check done".
        QCOMPARE(login->prgChecking->text(),
                 QStringLiteral("About %1% of the check done").arg(last / 100));

        letChecksGo();
        QTRY_VERIFY(frmMDI::current());
        QCOMPARE(check->state(), FileCheck::State::Passed);
        QCOMPARE(login->prgChecking->value(), login->prgChecking->maximum());
        QVERIFY(shown.size() > 3);
        QVERIFY2(std::is_sorted(shown.begin(), shown.end()), qPrintable(QDebug::toString(shown)));
        // The bar reaches its maximum exactly once, after the check has passed.
        QCOMPARE(shown.count(login->prgChecking->maximum()), 1);
        delete login;
    }

    void unopenableDatabaseEndsCleanly()
    {
        QTemporaryDir dir;
        // The file is named inside a new, empty temporary directory, so no database exists at that
        // path.
        setDatabasePath(dir.filePath(QStringLiteral("kvr.mdb")));
        MessageRecorder messages;
        EndRecorder end;
        QVERIFY(!frmLogin::instance());
        // A database that cannot be opened gives no login window, one critical message naming the
        // file, and one end of the program.
        QVERIFY(!frmLogin::showLogin());
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        QVERIFY(messages.last().text.contains(QStringLiteral("kvr.mdb")));
        QCOMPARE(end.calls, 1);
        QVERIFY(!frmLogin::instance());
        // Resetting the path keeps later tests from using the temporary one.
        setDatabasePath({});
    }
};

// QTEST_MAIN supplies main(), creating the application object and running every private slot of
// the test class.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
