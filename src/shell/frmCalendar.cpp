/*
 * Builds a window with a month calendar on a background picture, selected at the current date. A
 * Close button sits beneath it and goes through askToCloseInterface rather than closing the widget
 * directly.
 */
#include "frmCalendar.h"

#include "Pictures.h"
#include "common/CloseInterface.h"
#include "data/Clock.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmCalendar::frmCalendar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Calendar"));

    auto *picture = fillWithPicture(this, PictureBox::Kind::Background);

    cldrSystemCalendar = new QCalendarWidget(picture);
    cldrSystemCalendar->setObjectName(QStringLiteral("cldrSystemCalendar"));
    // Large where there is room, smaller rather than cut off in a tiled frame.
    cldrSystemCalendar->setMaximumSize(480, 340);
    cldrSystemCalendar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    cldrSystemCalendar->setSelectedDate(currentDate());
    cmdClose = new QPushButton(QStringLiteral("Close"), picture);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *layout = new QVBoxLayout(picture);
    auto *row = new QHBoxLayout;
    // The calendar has stretch 100 against 1 on each side, so nearly all spare room goes to it up
    // to its 480 by 340 maximum. Past that, the side stretches take the rest and keep it centred.
    row->addStretch(1);
    row->addWidget(cldrSystemCalendar, 100);
    row->addStretch(1);
    layout->addStretch(1);
    layout->addLayout(row, 100);
    layout->addSpacing(12);
    layout->addWidget(cmdClose, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    connect(cmdClose, &QPushButton::clicked, this, [this] { askToCloseInterface(this); });
}
