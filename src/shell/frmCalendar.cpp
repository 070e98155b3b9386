#include "frmCalendar.h"

#include "common/CloseInterface.h"
#include "Pictures.h"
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
    cldrSystemCalendar->setMinimumSize(420, 300);
    cldrSystemCalendar->setSelectedDate(currentDate());
    cmdClose = new QPushButton(QStringLiteral("Close"), picture);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *layout = new QVBoxLayout(picture);
    layout->addStretch();
    layout->addWidget(cldrSystemCalendar, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(cmdClose, 0, Qt::AlignHCenter);
    layout->addStretch();

    connect(cmdClose, &QPushButton::clicked, this, [this] { askToCloseInterface(this); });
}
