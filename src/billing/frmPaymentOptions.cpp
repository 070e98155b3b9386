/*
 * A small fixed-size dialog that asks for the patient type. Each choice shows the matching
 * overall-bill window through showWindowOf and then closes this dialog. The Close button only
 * closes the dialog.
 */
#include "frmPaymentOptions.h"

#include "common/PickList.h"
#include "common/WindowRegistry.h"
#include "frmIPDOverallBilling.h"
#include "frmOPDOverallBilling.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The three buttons share one minimum size, so the centred column lines up evenly whatever each
// caption's width.
QPushButton *choice(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1StringView(name));
    b->setMinimumSize(220, 36);
    return b;
}
} // namespace

frmPaymentOptions::frmPaymentOptions(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPaymentOptions"));
    setWindowTitle(QStringLiteral("Please Select Patient Type"));
    // The dialog is not modal, so other windows stay usable while it is open.
    setModal(false);
    lblHeading = new QLabel(QStringLiteral("Please Select Patient Type"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setAlignment(Qt::AlignCenter);
    QFont f = lblHeading->font();
    f.setBold(true);
    // The heading is drawn 1.3 times the default size; for example, a 9-point font becomes 11.7
    // points.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblHeading->setFont(f);
    cmdInpatient = choice("cmdInpatient", QStringLiteral("Inpatient"), this);
    cmdOutpatient = choice("cmdOutpatient", QStringLiteral("Outpatient"), this);
    cmdClose = choice("cmdClose", QStringLiteral("Close"), this);
    connect(cmdInpatient, &QPushButton::clicked, this,
            [this] { openBill<frmIPDOverallBilling>(); });
    connect(cmdOutpatient, &QPushButton::clicked, this,
            [this] { openBill<frmOPDOverallBilling>(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(10);
    layout->addWidget(lblHeading);
    for (QPushButton *b : {cmdInpatient, cmdOutpatient, cmdClose})
        layout->addWidget(b, 0, Qt::AlignHCenter);
    // adjustSize lays the dialog out first, so that sizeHint reflects its contents before
    // setFixedSize locks that size.
    adjustSize();
    setFixedSize(sizeHint());
    centreOnScreen(this);
}

template <class Bill> void frmPaymentOptions::openBill()
{
    // The bill window is shown before this dialog closes. The code sets no delete-on-close
    // attribute here, so close hides the dialog rather than destroying it.
    showWindowOf<Bill>();
    close();
}
