/*
 * Lays out a launcher page of report buttons in three groups with bold headings, plus a Close
 * button. Each button calls showWindow() with the window name it carries, the same names the
 * report tables and menus use. group() appends every button to one shared list, and Close is added
 * last. That list becomes the key order, so the order of the group() calls, not their place in the
 * grid, decides Tab order.
 */
#include "frmReportsQuickLaunch.h"

#include "common/CloseInterface.h"
#include "common/WindowBehaviour.h"
#include "common/WindowRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One button: its object name, its caption with an & mnemonic, and the name of the window it
// opens.
struct Button
{
    const char *name, *caption, *window;
};

const Button masterButtons[] = {
    {"cmdInpatientsMasterReport", "&Inpatients Master Report", "frmReportInpatientMaster"},
    {"cmdOutpatientsMasterReport", "&Outpatients Master Report", "frmReportOutpatientMaster"},
    {"Command1", "&Channeling Patients Master Report", "frmReportChannelingMaster"},
    {"cmdPatientAdmissionMasterReport", "&Patient Admission Master Report",
     "frmReportPatientAdmission"},
    {"Command2", "&Patient Discharge Master Report", "frmReportPatientDischarge"}};

const Button revenueButtons[] = {
    {"cmdInpatientsInvoice", "&Inpatients Invoice", "frmReportInpatientInvoice"},
    {"cmdInpatientsRevenueReport", "&Inpatients Revenue Report", "frmReportInpatientRevenue"},
    {"cmdOutpatientsRevenueReport", "&Outpatients Revenue Report", "frmReportOutpatientRevenue"},
    {"cmdBillStatusReport", "&Bill Status Report", "frmReportAging"}};

const Button treatmentButtons[] = {
    {"cmdInpatientsMedicalTreatmentsReport", "&Inpatients Medical Treatments Report",
     "frmReportInpatientMedicalTreatment"},
    {"cmdOutpatientsMedicalTreatmentsReport", "&Outpatients Medical Treatments Report",
     "frmReportOutpatientMedicalTreatments"},
    {"cmdInpatientsServiceTreatmentsReport", "&Inpatients Service Treatments Report",
     "frmReportInpatientServiceTreatments"},
    {"cmdOutpatientsServiceTreatmentsReport", "&Outpatients Service Treatments Report",
     "frmReportOutPatientPatientServiceTreatements"}};

// Buttons of one size, stacked in a group whose heading sits in the gap of its frame.
template <size_t N>
QGroupBox *group(const char *name, const QString &heading, const Button (&buttons)[N],
                 QWidget *parent, QList<QWidget *> &tabOrder)
{
    // N comes from the array passed in, so each group holds exactly its table's rows.
    auto *box = new QGroupBox(heading, parent);
    box->setObjectName(QLatin1StringView(name));
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    auto *column = new QVBoxLayout(box);
    column->setSpacing(7);
    for (const Button &b : buttons) {
        auto *button = new QPushButton(QLatin1StringView(b.caption), box);
        button->setObjectName(QLatin1StringView(b.name));
        // Children inherit the box's bold font, so each button is set back to the page's font and
        // only the heading stays bold.
        button->setFont(parent->font());
        // At least the usual size, wider and taller where the caption needs it: never clipped.
        button->setMinimumSize(265, 25);
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        const QString window = QLatin1StringView(b.window);
        // The window name is copied into the lambda, and the button is the connection's context,
        // so the connection is removed along with the button.
        QObject::connect(button, &QPushButton::clicked, button, [window] { showWindow(window); });
        column->addWidget(button);
        tabOrder << button;
    }
    return box;
}

} // namespace

frmReportsQuickLaunch::frmReportsQuickLaunch(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmReportsQuickLaunch"));
    setWindowTitle(QStringLiteral("Reports Quick Launch"));

    imgBanner = new QLabel(QStringLiteral("Halvern Carewell Hospital Management System"), this);
    imgBanner->setObjectName(QStringLiteral("imgBanner"));
    // A fixed 718 by 125 coloured label with centred title text; it does not grow with the page.
    imgBanner->setFixedSize(718, 125);
    imgBanner->setAlignment(Qt::AlignCenter);
    imgBanner->setStyleSheet(
        QStringLiteral("background: #1f3f73; color: white; font-size: 18pt; font-weight: bold;"));

    QList<QWidget *> tabOrder;
    // Built as master, revenue, treatments, so Tab goes through revenue before treatments,
    // although the grid shows treatments on the left.
    Label10 = group("Label10", QStringLiteral("Master Reports"), masterButtons, this, tabOrder);
    Label2 = group("Label2", QStringLiteral("Revenue Reports"), revenueButtons, this, tabOrder);
    Label1 =
        group("Label1", QStringLiteral("Treatments Reports"), treatmentButtons, this, tabOrder);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setFixedSize(265, 25);
    tabOrder << cmdClose;
    setKeyOrder(tabOrder);
    connect(cmdClose, &QPushButton::clicked, this, [this] { askToCloseInterface(this); });

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(20);
    // Master spans both columns at the top. Treatments sit right-aligned in the left column and
    // revenue left-aligned in the right, so the two groups meet across the 40-pixel gap.
    grid->addWidget(Label10, 0, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(Label1, 1, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(Label2, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(cmdClose, 2, 0, 1, 2, Qt::AlignHCenter);

    auto *page = new QVBoxLayout(this);
    page->addWidget(imgBanner, 0, Qt::AlignHCenter);
    // A stretch of 1 above and 2 below puts the button block one third of the spare height under
    // the banner.
    page->addStretch(1);
    page->addLayout(grid);
    page->addStretch(2);
}
