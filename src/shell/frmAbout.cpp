/*
 * The About window. It fills itself with the background picture and centres a card on it. The card
 * holds a heading, a short description, the rights notice, a copying warning, a selectable enquiry
 * line and a Close button that closes the window through closeInterface. The card's width is
 * capped, and its text wraps when the window is narrow.
 */
#include "frmAbout.h"

#include "Pictures.h"
#include "common/CloseInterface.h"
#include "frmSplash.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// A public static, shown in the enquiries line below.
const QString frmAbout::enquiryAddress = QStringLiteral("systems@halverncarewell.org");

frmAbout::frmAbout(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));

    // The picture is the parent of the card and carries the layout built at the end.
    auto *picture = fillWithPicture(this, PictureBox::Kind::Background);

    auto *card = makeCard(picture);
    // Full width where there is room; narrower, with the text wrapped, in a tiled frame.
    card->setMaximumWidth(620);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto *title =
        new QLabel(QStringLiteral("Halvern Carewell's - Hospital Management System"), card);
    makeHeading(title, 1.5);
    title->setWordWrap(true);

    auto *text = new QLabel(
        QStringLiteral(
            "<p>Version 1.0, for the staff of Halvern Carewell Hospital.</p>"
            "<p>Reference data, inpatients with guardian and admission, outpatients, "
            "treatments, bills and instalment payments, discharge, doctor channeling, reports, "
            "user accounts and backup, kept in one database file.</p>"),
        card);
    auto *notice = new QLabel(rightsNotice(), card);
    // These object names let the labels be found by name with findChild.
    notice->setObjectName(QStringLiteral("lblNotice"));
    auto *warning = new QLabel(
        QStringLiteral("Warning: copying or passing on this program, or any part of it, without "
                       "permission may lead to prosecution under the law."),
        card);
    warning->setObjectName(QStringLiteral("lblWarning"));
    auto *enquiries = new QLabel(
        QStringLiteral("For permission and all other enquiries write to %1.").arg(enquiryAddress),
        card);
    enquiries->setObjectName(QStringLiteral("lblEnquiries"));
    // The enquiry text can be selected with the mouse, so the address can be copied.
    enquiries->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel *l : {notice, warning, enquiries})
        l->setWordWrap(true);
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);

    cmdClose = new QPushButton(QStringLiteral("&Close"), card);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(28, 24, 28, 20);
    cardLayout->setSpacing(12);
    cardLayout->addWidget(title);
    cardLayout->addWidget(text);
    cardLayout->addWidget(notice);
    cardLayout->addWidget(warning);
    cardLayout->addWidget(enquiries);
    cardLayout->addWidget(cmdClose, 0, Qt::AlignRight);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // The 1:100:1 stretches give the card almost all the width up to its 620 cap, and split the
    // rest evenly: in a frame 1000 wide, each side gets 190.
    row->addWidget(card, 100);
    row->addStretch(1);
    auto *layout = new QVBoxLayout(picture);
    layout->addStretch();
    layout->addLayout(row);
    // The free height is split 1 above and 2 below, so 300 spare pixels put 100 above the card and
    // 200 below it.
    layout->addStretch(2);

    // Close shuts the window without a question, unlike the backup window's askToCloseInterface.
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeInterface(this); });
}
