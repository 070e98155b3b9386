/*
 * Offers log off, turn off or cancel in a frameless, non-modal dialog drawn over a panel picture.
 * The dialog has a one-pixel border in its own background colour. Log Off hands over to the main
 * frame's logOffNow when a frame exists, and otherwise opens the login window directly. Turn Off
 * calls frmMDI::endNow, and Cancel just closes. Each time the dialog is shown, it resizes to its
 * contents and centres itself on the primary screen.
 */
#include "frmTurnOff.h"

#include "Pictures.h"
#include "common/PictureIcon.h"
#include "frmLogin.h"
#include "frmMDI.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The icon is wrapped by greyedWhenDisabled at 48x48, and the button's icon size is set to match
// so the picture is not rescaled. The style comes from parent, so parent must not be null.
QToolButton *pictureButton(const char *name, QStyle::StandardPixmap icon, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1StringView(name));
    b->setIcon(greyedWhenDisabled(parent->style()->standardIcon(icon), QSize(48, 48)));
    b->setIconSize(QSize(48, 48));
    b->setAutoRaise(true);
    return b;
}

QLabel *captionUnder(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1StringView(name));
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

frmTurnOff::frmTurnOff(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmTurnOff"));
    setWindowTitle(QStringLiteral("Turn Off System?"));
    setModal(false);
    setMinimumWidth(340);

    auto *picture = fillWithPicture(this, PictureBox::Kind::Panel);
    // layout() is the layout that fillWithPicture gave the dialog. Its 1 px margin leaves a strip
    // of the dialog's own background, coloured by the style sheet below, around the picture.
    layout()->setContentsMargins(1, 1, 1, 1); // the border round the borderless dialog
    // The class-name selector applies the colour to the dialog alone, not to its child widgets.
    setStyleSheet(QStringLiteral("frmTurnOff { background: #123c69; }"));

    Label2 = new QLabel(QStringLiteral("Log Off / Turn Off"), picture);
    Label2->setObjectName(QStringLiteral("Label2"));
    makeHeading(Label2, 1.5);

    cmdLogOff = pictureButton("cmdLogOff", QStyle::SP_DialogResetButton, picture);
    // Replaces the standard icon that pictureButton set with the program's log-off icon, greyed in
    // the same way.
    cmdLogOff->setIcon(greyedWhenDisabled(logOffIcon(), QSize(48, 48)));
    cmdLogOff->setToolTip(QStringLiteral("Log Off"));
    lblLogOff = captionUnder("lblLogOff", QStringLiteral("Log Off"), picture);
    cmdTurnOff = pictureButton("cmdTurnOff", QStyle::SP_BrowserStop, picture);
    cmdTurnOff->setToolTip(QStringLiteral("Turn Off"));
    lblTurnOff = captionUnder("lblTurnOff", QStringLiteral("Turn Off"), picture);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), picture);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *choices = new QGridLayout;
    choices->setHorizontalSpacing(40);
    choices->addWidget(cmdLogOff, 0, 0, Qt::AlignHCenter);
    choices->addWidget(lblLogOff, 1, 0);
    choices->addWidget(cmdTurnOff, 0, 1, Qt::AlignHCenter);
    choices->addWidget(lblTurnOff, 1, 1);

    auto *cancelRow = new QHBoxLayout;
    cancelRow->addStretch();
    cancelRow->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(picture);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(16);
    layout->addWidget(Label2);
    layout->addLayout(choices);
    layout->addLayout(cancelRow);

    setTabOrder(cmdLogOff, cmdTurnOff);
    setTabOrder(cmdTurnOff, cmdCancel);

    connect(cmdLogOff, &QToolButton::clicked, this, &frmTurnOff::logOff);
    connect(cmdTurnOff, &QToolButton::clicked, this, [] { frmMDI::endNow(); });
    // The dialog sets no delete-on-close, so Cancel hides it without destroying it.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
}

void frmTurnOff::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Sizing to contents comes before centring, because the centring step uses rect().
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmTurnOff::logOff()
{
    // As a Yes to the log-off question: the login window first, then the frame closes with
    // everything the user opened, this dialog among them.
    if (frmMDI *main = frmMDI::current())
        main->logOffNow();
    else
        frmLogin::showLogin();
    // Runs after either branch, so the dialog goes away even when no frame exists to close it.
    close();
}
