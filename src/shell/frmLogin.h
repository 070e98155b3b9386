#pragma once

#include "data/SignIn.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class FileCheck;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;
class QToolButton;

// Where every use of the system begins and where log off returns. The one window object lives
// for the whole run, so the refused attempts count across log off.
class frmLogin : public QWidget
{
    Q_OBJECT
public:
    // Opens the connection: the first of the run. Throws DbError when the file cannot be opened.
    explicit frmLogin(QWidget *parent = nullptr);
    ~frmLogin() override;

    // Shows the one login window, creating it the first time. A database that cannot be opened is
    // reported and ends the program; then nullptr is returned.
    static frmLogin *showLogin();
    static frmLogin *instance(); // the window object, or nullptr before it is made

    void signIn(); // cmdGo, or Enter in the password box
    void quit();   // cmdExit
    qint16 loginAttempts() const { return m_loginAttempts; }

    QLineEdit *txtUserName;
    QLineEdit *txtPassword;
    QToolButton *cmdGo;
    QToolButton *cmdExit;
    QLabel *lblUserName;
    QLabel *lblPassword;
    QLabel *lblTurnOff;
    // Shown while a sign-in waits for the database file's whole check.
    QLabel *lblChecking;
    QProgressBar *prgChecking;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuse(QLineEdit *marked, QLineEdit *other, const QString &text);
    void attempt(const QString &typed);
    // The main window, and any write the sign-in makes, wait until the file has passed its check.
    // It goes on only on the file its account was read from: where another file was put in its
    // place meanwhile, the sign-in is asked again, saying why.
    void goOnWhenChecked();
    void signInAgain();
    void endSignIn(); // the sign-in waiting is forgotten, its clear password wiped
    void showChecking(bool waiting);
    void showCheckProgress();
    void signInNow();
    qint16 m_loginAttempts = 1;
    std::optional<SignInAccount> m_signingIn; // the account let in, waiting for the check
    QString m_heldPassword;                   // its clear password, while its hash is still due
    bool m_rehash = false;
    bool m_askingToQuit = false; // the quit question is open: a sign-in waiting stays put
    QPointer<FileCheck> m_check;
    QTimer *m_checkProgress;
};
