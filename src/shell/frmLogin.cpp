/*
 * Runs the sign-in window. There is a single instance, held through a static QPointer and shown
 * again by showLogin, and each show clears its boxes. A sign-in goes signIn, attempt,
 * goOnWhenChecked, signInNow. attempt looks the account up only while the file at the path is
 * still the one opened, checks the password and role, and holds the account in m_signingIn.
 * goOnWhenChecked waits on the FileCheck's ended signal, showing progress from a timer, and asks
 * for the sign-in again when another file has replaced the one read. endSignIn forgets the account
 * and wipes any held clear password. quit sets m_askingToQuit so a check ending during its
 * question waits for the answer.
 */
#include "frmLogin.h"

#include "Pictures.h"
#include "common/KeyFilter.h"
#include "common/Messages.h"
#include "common/Seams.h"
#include "common/WindowBehaviour.h"
#include "data/Connection.h"
#include "data/FileCheck.h"
#include "data/Passwords.h"
#include "data/Schema.h"
#include "data/SignIn.h"
#include "data/Variables.h"
#include "frmMDI.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A function-local static, so the pointer exists before any window does. QPointer turns null when
// the window is deleted, and showLogin then makes a new one.
QPointer<frmLogin> &theLogin()
{
    static QPointer<frmLogin> w;
    return w;
}

// Matches the platform's Copy, Paste and Cut bindings and also a bare Ctrl with C, V or X.
// eventFilter swallows both forms.
bool isClipboardKey(const QKeyEvent *ke)
{
    if (ke->matches(QKeySequence::Copy) || ke->matches(QKeySequence::Paste) ||
        ke->matches(QKeySequence::Cut))
        return true;
    const bool ctrl = ke->modifiers().testFlag(Qt::ControlModifier);
    return ctrl && (ke->key() == Qt::Key_C || ke->key() == Qt::Key_V || ke->key() == Qt::Key_X);
}

// Changes only the box's Base colour, taken from the application palette's colour for the given
// role. QPalette::Base restores the normal look; ToolTipBase marks a refused box.
void colourBox(QLineEdit *box, QPalette::ColorRole role)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, QGuiApplication::palette().color(role));
    box->setPalette(pal);
}

// The file a session begun now would run on: the connection is opened anew first where another
// file was put at the path.
FileIdentity fileNowAtPath()
{
    // The connection is reopened before its identity is read. Where another file now stands at the
    // path, the identity returned is the new file's, which callers compare with the one recorded
    // earlier.
    openConnection();
    return currentConnection()->identity();
}
} // namespace

frmLogin::frmLogin(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    // Done before any widget is made; showLogin catches the DbError this may throw.
    openConnection();

    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));

    auto *picture = fillWithPicture(this, PictureBox::Kind::Background);

    auto *card = makeCard(picture);
    card->setMinimumWidth(420);

    auto *heading =
        new QLabel(QStringLiteral("Halvern Carewell's\nHospital Management System"), card);
    makeHeading(heading, 1.5);
    heading->setAlignment(Qt::AlignCenter);

    auto *prompt = new QLabel(QStringLiteral("Please sign in to continue."), card);
    prompt->setAlignment(Qt::AlignCenter);

    txtUserName = new QLineEdit(card);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtPassword = new QLineEdit(card);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    for (QLineEdit *box : {txtUserName, txtPassword})
        KeyFilter::install(box, KeyFilter::None, {});
    txtPassword->setEchoMode(QLineEdit::Password);
    // The same length limit the change-password window puts on its boxes.
    txtPassword->setMaxLength(maxPasswordLength);
    txtPassword->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                                     Qt::ImhSensitiveData);
    lblUserName = new QLabel(QStringLiteral("&User Name:"), card);
    lblUserName->setObjectName(QStringLiteral("lblUserName"));
    lblUserName->setBuddy(txtUserName);
    lblPassword = new QLabel(QStringLiteral("&Password:"), card);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    lblPassword->setBuddy(txtPassword);

    cmdGo = new QToolButton(card);
    cmdGo->setObjectName(QStringLiteral("cmdGo"));
    cmdGo->setText(QStringLiteral("Go"));
    cmdGo->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    cmdGo->setIconSize(QSize(24, 24));
    cmdGo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    cmdGo->setToolTip(QStringLiteral("Click To Access System"));
    // Go starts disabled. The textChanged connection below enables it only while a user name is
    // typed, and showChecking keeps to that rule.
    cmdGo->setEnabled(false);

    lblChecking = new QLabel(QStringLiteral("The database file is being checked. You are signed "
                                            "in as soon as the check has passed."),
                             card);
    lblChecking->setObjectName(QStringLiteral("lblChecking"));
    lblChecking->setWordWrap(true);
    lblChecking->setAlignment(Qt::AlignCenter);
    prgChecking = new QProgressBar(card);
    prgChecking->setObjectName(QStringLiteral("prgChecking"));
    prgChecking->setFormat(QStringLiteral("About %p% of the check done"));
    // The range 0 to 10000 matches FileCheck::doneOf10000, so the value passes straight through.
    // The format's %p shows it as a percentage, for example 2500 shows 25%.
    prgChecking->setRange(0, 10000);
    m_checkProgress = new QTimer(this);
    // Polls every 100 ms, but only while a sign-in waits; showChecking starts and stops it.
    m_checkProgress->setInterval(100);
    connect(m_checkProgress, &QTimer::timeout, this, &frmLogin::showCheckProgress);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(lblUserName, txtUserName);
    form->addRow(lblPassword, txtPassword);

    auto *goRow = new QHBoxLayout;
    goRow->addStretch();
    goRow->addWidget(cmdGo);

    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(32, 28, 32, 24);
    cardLayout->setSpacing(14);
    cardLayout->addWidget(heading);
    cardLayout->addWidget(prompt);
    cardLayout->addLayout(form);
    cardLayout->addLayout(goRow);
    cardLayout->addWidget(lblChecking);
    cardLayout->addWidget(prgChecking);
    // Hidden, and the fields left enabled, until a sign-in waits for the check.
    showChecking(false);

    cmdExit = new QToolButton(picture);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    cmdExit->setIconSize(QSize(28, 28));
    cmdExit->setAutoRaise(true);
    cmdExit->setToolTip(QStringLiteral("Turn Off System"));
    lblTurnOff = new QLabel(QStringLiteral("Turn Off System"), picture);
    lblTurnOff->setObjectName(QStringLiteral("lblTurnOff"));
    lblTurnOff->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    lblTurnOff->setCursor(Qt::PointingHandCursor);
    // Filtered so that a left click on the caption presses cmdExit.
    lblTurnOff->installEventFilter(this);

    auto *exitRow = new QHBoxLayout;
    exitRow->addStretch();
    exitRow->addWidget(cmdExit);
    exitRow->addWidget(lblTurnOff);

    auto *centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(card);
    centre->addStretch();
    auto *pictureLayout = new QVBoxLayout(picture);
    pictureLayout->setContentsMargins(24, 24, 24, 24);
    pictureLayout->addStretch(2);
    pictureLayout->addLayout(centre);
    pictureLayout->addStretch(3);
    pictureLayout->addLayout(exitRow);

    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, cmdGo);
    setTabOrder(cmdGo, cmdExit);

    // Filtering both boxes lets eventFilter swallow clipboard keys and turn Enter into a move to
    // the next field, or into a sign-in from the password box.
    txtUserName->installEventFilter(this);
    txtPassword->installEventFilter(this);
    connect(txtUserName, &QLineEdit::textChanged, this,
            [this](const QString &text) { cmdGo->setEnabled(!text.isEmpty()); });
    connect(cmdGo, &QToolButton::clicked, this, &frmLogin::signIn);
    connect(cmdExit, &QToolButton::clicked, this, &frmLogin::quit);

    // Registered last, so a constructor that throws leaves the static pointer null.
    theLogin() = this;
}

frmLogin::~frmLogin() = default;

frmLogin *frmLogin::instance()
{
    return theLogin();
}

frmLogin *frmLogin::showLogin()
{
    frmLogin *w = theLogin();
    // A window is made only when none exists yet or the old one was deleted. A DbError is
    // reported, the program ends with code 1, and nullptr is returned.
    if (!w) {
        try {
            w = new frmLogin;
        } catch (const DbError &e) {
            showDatabaseError(e);
            endProgram(1);
            return nullptr;
        }
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        w->setGeometry(screen->availableGeometry());
    w->showMaximized();
    handFocusBack(w, w->txtUserName);
    return w;
}

void frmLogin::showEvent(QShowEvent *event)
{
    // Runs on every show, including the return after log off. The last user's name and password
    // are cleared, refusal colours reset, and Go disabled.
    txtUserName->clear();
    txtPassword->clear();
    // A new sign-in starts with both boxes in their normal colour.
    colourBox(txtUserName, QPalette::Base);
    colourBox(txtPassword, QPalette::Base);
    cmdGo->setEnabled(false);
    txtUserName->setFocus();
    QWidget::showEvent(event);
}

bool frmLogin::eventFilter(QObject *watched, QEvent *event)
{
    // The caption beside the turn-off picture is part of the button.
    if (watched == lblTurnOff && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        cmdExit->click();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *ke = static_cast<QKeyEvent *>(event);
    // Consumed, so nothing is copied out of, cut from or pasted into either box.
    if (isClipboardKey(ke))
        return true;
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
        // Enter moves the focus on, as Tab would. Only from the password box does it also sign in,
        // so Enter in the user name box just moves to the password.
        focusNextChild();
        if (watched == txtPassword)
            signIn();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmLogin::signIn()
{
    // The clear password stays in the box no longer than the attempt needs it.
    QString typed = txtPassword->text();
    txtPassword->clear();
    // Checked before the attempt. m_loginAttempts starts at 1 and refuse adds one per refusal, so
    // three refusals leave it at 4 and the fourth press ends the program.
    if (m_loginAttempts > 3) {
        wipePassword(typed);
        showMessage(QStringLiteral("Sorry! You Have To Login Within Three Tries! Unloading..."),
                    QStringLiteral("Login Failure"), QMessageBox::Critical);
        frmMDI::endNow();
        return;
    }
    // The local copy is wiped once runGuarded returns. attempt keeps its own copy in
    // m_heldPassword only when a rehash is due.
    runGuarded([&] { attempt(typed); });
    wipePassword(typed);
}

void frmLogin::refuse(QLineEdit *marked, QLineEdit *other, const QString &text)
{
    // Each refusal counts toward the limit signIn checks. Resetting the other box leaves only the
    // box at fault marked.
    ++m_loginAttempts;
    showMessage(text, QStringLiteral("Invalid Login!"), QMessageBox::Critical);
    colourBox(marked, QPalette::ToolTipBase);
    colourBox(other, QPalette::Base);
    marked->clear();
    marked->setFocus();
}

void frmLogin::attempt(const QString &typed)
{
    // The account is never looked up in a file that another has taken the place of.
    const FileIdentity opened = currentConnection()->identity();
    // The identity is taken before fileNowAtPath reopens the connection. When they differ, the
    // typed name is never looked up and the user is asked to sign in again.
    if (fileNowAtPath() != opened)
        return signInAgain();
    const auto account = findSignInAccount(*currentConnection(), txtUserName->text());
    if (!account) {
        refuse(txtUserName, txtPassword,
               QStringLiteral("Sorry! Invalid User Name! Please Try Again!"));
        return;
    }
    if (!passwordMatches(typed, account->password)) {
        refuse(txtPassword, txtUserName,
               QStringLiteral("Sorry! Invalid Password! Please Try Again!"));
        return;
    }
    // Only the five roles get in; any other designation is turned away without a word.
    if (!roleNames.contains(account->designation))
        return;

    // Held while the file check may still run. Its recorded file is what goOnWhenChecked compares
    // with the file at the path.
    m_signingIn = account;
    // A stored password that is not a hash gets replaced at sign-in. Only then is the clear text
    // kept for signInNow, and endSignIn wipes it.
    m_rehash = !isPasswordHash(account->password.toString());
    if (m_rehash)
        m_heldPassword = typed;
    goOnWhenChecked();
}

void frmLogin::goOnWhenChecked()
{
    // Nothing goes on while the quit question is open; its No goes on from here.
    if (!m_signingIn || m_askingToQuit)
        return;
    // Asked as the attempt ends and again as the check ends, just before the main window opens:
    // a session runs on the file its account was read from.
    bool onFileRead = false;
    // A failure reading the file at the path drops the sign-in rather than going on with a file
    // not known.
    if (!runGuarded([this, &onFileRead] { onFileRead = fileNowAtPath() == m_signingIn->file; })) {
        showChecking(false);
        return endSignIn();
    }
    if (!onFileRead)
        return signInAgain();
    // The shared_ptr keeps the check alive for this call. m_check only watches it, and turns null
    // once it is gone.
    const std::shared_ptr<FileCheck> check = fileCheck();
    m_check = check.get();
    if (check && check->state() == FileCheck::State::Checking) {
        // This same method runs again when the check ends. UniqueConnection keeps repeated calls,
        // such as one after a declined quit, from connecting it twice.
        connect(check.get(), &FileCheck::ended, this, &frmLogin::goOnWhenChecked,
                Qt::UniqueConnection);
        showChecking(true);
        return;
    }
    // The file the account was read from was never checked: another stood at the path when the
    // check opened it.
    if (check && check->state() == FileCheck::State::Replaced)
        return signInAgain();
    // From here every path ends the sign-in. A pass, or no check at all, opens the main window
    // first; any other state leaves the user on this window.
    showChecking(false);
    // A file refused is told by the start, which ends the program: nobody signs in to it.
    if (!check || check->state() == FileCheck::State::Passed)
        signInNow();
    // After signInNow, which still reads m_signingIn and the held password, both are released
    // here.
    endSignIn();
}

void frmLogin::endSignIn()
{
    m_signingIn.reset();
    wipePassword(m_heldPassword);
}

void frmLogin::signInAgain()
{
    // The user name stays typed; only the password is asked for again.
    showChecking(false);
    endSignIn();
    showMessage(QStringLiteral("The database file \"%1\" has been replaced by another file. Your "
                               "account is read again from the file now in its place: please "
                               "sign in again.")
                    .arg(databasePath()),
                QStringLiteral("Sign In Again!"), QMessageBox::Warning);
    txtPassword->clear();
    txtPassword->setFocus();
}

void frmLogin::showChecking(bool waiting)
{
    // The timer starts or stops only on a change of state, so repeated calls with the same value
    // leave it running. On stopping, one last reading shows where the check ended.
    if (waiting && !m_checkProgress->isActive()) {
        m_checkProgress->start();
        showCheckProgress();
    } else if (!waiting && m_checkProgress->isActive()) {
        showCheckProgress(); // as the check ended: whole when it passed
        m_checkProgress->stop();
    }
    lblChecking->setVisible(waiting);
    prgChecking->setVisible(waiting);
    // The sign-in under way is the one that goes on; only Turn Off System stays open.
    for (QWidget *w : {static_cast<QWidget *>(txtUserName), static_cast<QWidget *>(txtPassword),
                       static_cast<QWidget *>(cmdGo)})
        w->setEnabled(!waiting && (w != cmdGo || !txtUserName->text().isEmpty()));
}

void frmLogin::showCheckProgress()
{
    // Shows 0 once the check object is gone, since m_check is then null.
    prgChecking->setValue(m_check ? m_check->doneOf10000() : 0);
}

void frmLogin::signInNow()
{
    const SignInAccount &account = *m_signingIn;
    // The replacement's result is not looked at, so the sign-in goes on either way.
    if (m_rehash)
        runGuarded(
            [&] { replaceClearPassword(*currentConnection(), account.rowId, m_heldPassword); });
    // Set before the main window is made, since frmMDI reads the role and full name while it
    // builds its panels and menus.
    currentUserFullName = account.firstName + QLatin1Char(' ') + account.lastName;
    currentUserRole = account.designation;
    currentUserID = account.userID;
    frmMDI::openMainWindow();
    // Closing hides the window without deleting it, so the same object and its attempt count
    // return at log off.
    close();
}

void frmLogin::quit()
{
    // A sign-in waiting for the check waits for the answer too.
    m_askingToQuit = true;
    // While this question is open, a check that ends calls goOnWhenChecked, which returns at once.
    // On No, the waiting sign-in goes on from here.
    const bool quitting = askYesNo(QStringLiteral("Are You Sure You Wish To Quit The Application?"),
                                   QStringLiteral("Quit Application?"));
    m_askingToQuit = false;
    if (!quitting)
        return goOnWhenChecked();
    // On Yes, the waiting sign-in is dropped and its held password wiped before the program ends
    // with code 0.
    endSignIn();
    endProgram(0);
}
