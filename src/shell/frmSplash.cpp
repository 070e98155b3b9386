/*
 * Shows the startup splash: a frameless window that stays on top, with a banner, a message, a
 * progress bar and the rights notice, centred on the primary screen. A 25 ms timer moves the bar
 * from 0 to 100. The tick after 100 opens the login window and closes the splash, and m_done keeps
 * later ticks from doing anything. A key pressed on the splash or on any of its controls ends the
 * program instead. current() reports the splash through a QPointer that empties when the widget is
 * deleted.
 */
#include "frmSplash.h"

#include "Pictures.h"
#include "common/Seams.h"
#include "frmLogin.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

QString rightsNotice()
{
    return QStringLiteral(
        "This product is the property of Halvern Carewell Hospital and is protected by copyright. "
        "All rights, moral rights included, are reserved. Copying or using it without written "
        "permission is prohibited.");
}

namespace {
// A function-local static. QPointer becomes null when the splash is destroyed, so current()
// returns nullptr instead of a dangling pointer once the splash has closed.
QPointer<frmSplash> &theSplash()
{
    static QPointer<frmSplash> w;
    return w;
}
} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // close() deletes the splash, which is what empties the QPointer behind current().
    setAttribute(Qt::WA_DeleteOnClose);
    // StrongFocus lets the splash itself receive key presses.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *banner = new PictureBox(PictureBox::Kind::Banner, this);
    auto *title =
        new QLabel(QStringLiteral("Halvern Carewell's\nHospital Management System"), banner);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: white;"));
    title->setAlignment(Qt::AlignCenter);
    auto *bannerLayout = new QVBoxLayout(banner);
    bannerLayout->setContentsMargins(24, 28, 24, 28);
    bannerLayout->addWidget(title);

    Label1 =
        new QLabel(QStringLiteral("Initializing Zovavur Azodazaziv.....Please Standby....."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    auto *notice = new QLabel(rightsNotice(), this);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    QFont small = notice->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    notice->setFont(small);
    notice->setStyleSheet(QStringLiteral("color: #555;"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 18);
    layout->setSpacing(14);
    layout->addWidget(banner, 1);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(28, 0, 28, 0);
    body->setSpacing(10);
    body->addWidget(Label1);
    body->addWidget(ProgressBar1);
    body->addWidget(notice);
    layout->addLayout(body);

    // Only children that exist at this point get the filter, so any control added later would see
    // keys before the splash does.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    resize(560, 340);
    // Centring: a 1366x728 available area has centre (683,364), and a 560x340 rect has centre
    // (279,169), so the top-left lands at (404,195).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Values 0 to 100 take 101 ticks, plus one more to finish: about 102 ticks × 25 ms ≈ 2.55 s.
    Timer1->setInterval(25);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::tick);
    Timer1->start();
    theSplash() = this;
}

frmSplash *frmSplash::current()
{
    return theSplash();
}

void frmSplash::tick()
{
    // After the splash finishes or is dismissed, a timeout still queued does nothing.
    if (m_done)
        return;
    // m_count is 101 only after the bar has shown 100, so the full bar is drawn before login
    // opens.
    if (m_count > 100) {
        m_done = true;
        Timer1->stop();
        frmLogin::showLogin();
        close();
        return;
    }
    ProgressBar1->setValue(m_count);
    ++m_count;
}

void frmSplash::dismiss()
{
    m_done = true;
    Timer1->stop();
    close();
}

void frmSplash::keyPressed()
{
    // Without this guard, a repeated key or a second key after dismiss would call endProgram
    // again.
    if (m_done)
        return;
    dismiss();
    endProgram(0);
}

void frmSplash::keyPressEvent(QKeyEvent *)
{
    keyPressed();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    // The splash sees every key before its controls do.
    if (event->type() == QEvent::KeyPress) {
        keyPressed();
        // Returning true consumes the key, so the control that had focus never acts on it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
