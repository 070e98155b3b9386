/*
 * Builds the welcome page on top of a background picture: a wrapping heading, a two-column grid
 * that pairs captions with values, a date line and a button that opens the about window. The
 * constructor fills the sign-in time and today's date once. From then on, a 100 ms timer calls
 * tick, which rewrites only the present-time value. The designation value starts empty in this
 * constructor.
 */
#include "frmQuickLaunch.h"

#include "Pictures.h"
#include "common/WindowRegistry.h"
#include "data/Clock.h"
#include "data/Values.h"
#include "frmAbout.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The font is copied, made bold and set back, because QLabel::font() returns a copy and changing
// that copy does not touch the label.
QLabel *label(const char *name, const QString &text, QWidget *parent, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1StringView(name));
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}
} // namespace

frmQuickLaunch::frmQuickLaunch(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQuickLaunch"));
    setWindowTitle(QStringLiteral("Quick Launch"));

    // Every control below is parented to, and laid out on, the widget this call returns rather
    // than the page itself.
    auto *picture = fillWithPicture(this, PictureBox::Kind::Background);

    Label1 = label("Label1", QStringLiteral("Halvern QRX - Carewell Hospital Management System"),
                   picture, true);
    makeHeading(Label1, 2);
    Label1->setWordWrap(true);

    Label3 = label("Label3", QStringLiteral("Welcome, "), picture, true);
    lblDesignation = label("lblDesignation", QString(), picture, true);
    lblTimeIn = label("lblTimeIn", QStringLiteral("Time In : "), picture);
    lblDisplayTimeIn = label("lblDisplayTimeIn", QString(), picture);
    lblPresentTime = label("lblPresentTime", QStringLiteral("Present Time :"), picture);
    lblDisplayPresentTime = label("lblDisplayPresentTime", QString(), picture);
    lblCurrentDateTime = label("lblCurrentDateTime", QStringLiteral("--"), picture, true);
    // Each of these labels is scaled by 1.25, so an 8 pt font becomes 10 pt. Label1 is left out
    // because makeHeading sets its size.
    for (QLabel *l : {Label3, lblDesignation, lblTimeIn, lblDisplayTimeIn, lblPresentTime,
                      lblDisplayPresentTime, lblCurrentDateTime}) {
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 1.25);
        l->setFont(f);
    }

    lblCurrentDateTime->setWordWrap(true);

    cmdAbout = new QPushButton(QStringLiteral("About Halvern QRX"), picture);
    cmdAbout->setObjectName(QStringLiteral("cmdAbout"));
    cmdAbout->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(lblDesignation, 0, 1);
    grid->addWidget(lblTimeIn, 1, 0);
    grid->addWidget(lblDisplayTimeIn, 1, 1);
    grid->addWidget(lblPresentTime, 2, 0);
    grid->addWidget(lblDisplayPresentTime, 2, 1);
    // Empty column 2 takes all spare width, so the caption and value columns keep their natural
    // widths and each value stays beside its caption.
    grid->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(picture);
    layout->setContentsMargins(48, 40, 48, 40);
    layout->setSpacing(18);
    layout->addWidget(Label1);
    layout->addSpacing(12);
    layout->addLayout(grid);
    layout->addWidget(lblCurrentDateTime);
    layout->addSpacing(12);
    layout->addWidget(cmdAbout);
    layout->addStretch();

    connect(cmdAbout, &QPushButton::clicked, this, [] { showWindowOf<frmAbout>(); });

    // The time-in value is the clock reading when the page is built.
    lblDisplayTimeIn->setText(timeText(currentTime()));
    lblCurrentDateTime->setText(QStringLiteral("Today is ") +
                                QLocale::system().toString(currentDate(), QLocale::LongFormat));

    tmrTimer = new QTimer(this);
    tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    // At ten ticks a second, the shown time changes at most 0.1 s after the clock does. The timer
    // is a child of the page, so it goes away with the page.
    tmrTimer->setInterval(100);
    connect(tmrTimer, &QTimer::timeout, this, &frmQuickLaunch::tick);
    tmrTimer->start();
}

void frmQuickLaunch::tick()
{
    lblDisplayPresentTime->setText(timeText(currentTime()));
}
