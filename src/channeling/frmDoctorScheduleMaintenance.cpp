/*
 * Builds a window where a doctor is picked and that doctor's channeling schedule is then set up.
 * The "..." button opens the doctor pick-list, whose take callback hands the picked row's DoctorID
 * and DoctorCategory to applyDoctor. applyDoctor puts the ID in the locked box and fills the grid
 * only for a Visiting doctor. The setup button needs that ID and opens the schedule setup as a
 * separate window, which reads the ID through a guarded pointer each time it asks. The window
 * deletes itself on close.
 */
#include "frmDoctorScheduleMaintenance.h"

#include "common/BoxForm.h"
#include "common/CloseInterface.h"
#include "common/Messages.h"
#include "common/RecordGrid.h"
#include "common/SessionWindows.h"
#include "data/SharedRecordsets.h"
#include "frmDoctorSearchWizardSchedule.h"
#include "reference/WeeklyHoursDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

frmDoctorScheduleMaintenance::frmDoctorScheduleMaintenance(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDoctorScheduleMaintenance"));
    setWindowTitle(QStringLiteral("Maintain Doctor's Schedule Module"));
    // Closing destroys the window, which is why the setup window reads the ID box only through a
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *group = new QGroupBox(this);
    auto *lblDoctorsScheduleInformation =
        new QLabel(QStringLiteral("Doctor's Schedule Information"), group);
    lblDoctorsScheduleInformation->setObjectName(QStringLiteral("lblDoctorsScheduleInformation"));
    QFont bold = lblDoctorsScheduleInformation->font();
    bold.setBold(true);
    lblDoctorsScheduleInformation->setFont(bold);
    auto *lblDoctorID = new QLabel(QStringLiteral("Doctor ID"), group);
    lblDoctorID->setObjectName(QStringLiteral("lblDoctorID"));
    txtDoctorID = new QLineEdit(group);
    txtDoctorID->setObjectName(QStringLiteral("txtDoctorID"));
    // Read-only with click focus only, so the ID can come only from the pick-list.
    lockBox(txtDoctorID);
    txtDoctorID->setAlignment(Qt::AlignCenter);
    txtDoctorID->setFixedWidth(180);
    lblDoctorID->setBuddy(txtDoctorID);
    cmdDoctorSearchWizard = new QPushButton(QStringLiteral("..."), group);
    cmdDoctorSearchWizard->setObjectName(QStringLiteral("cmdDoctorSearchWizard"));
    cmdDoctorSearchWizard->setToolTip(QStringLiteral("Click Here to select a Doctor"));
    cmdDoctorSearchWizard->setFixedWidth(32);
    cmdSetUpChannelingTimes =
        new QPushButton(QStringLiteral("Set Up Doctor's Channeling Times"), group);
    cmdSetUpChannelingTimes->setObjectName(QStringLiteral("cmdSetUpChannelingTimes"));

    auto *doctorRow = new QHBoxLayout;
    doctorRow->addWidget(lblDoctorID);
    doctorRow->addWidget(txtDoctorID);
    doctorRow->addWidget(cmdDoctorSearchWizard);
    doctorRow->addSpacing(24);
    doctorRow->addWidget(cmdSetUpChannelingTimes);
    doctorRow->addStretch();
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(lblDoctorsScheduleInformation);
    groupLayout->addLayout(doctorRow);

    auto *caption = new QLabel(QStringLiteral("Visiting Doctors Visit Schedule"), this);
    caption->setFont(bold);
    m_model = new RecordsetModel(this);
    dgrdVisitingDoctorsVisitSchedule =
        makeRecordGrid(this, QStringLiteral("dgrdVisitingDoctorsVisitSchedule"), m_model, {});
    caption->setBuddy(dgrdVisitingDoctorsVisitSchedule);

    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setMinimumWidth(100);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);

    auto *main = new QVBoxLayout(this);
    main->addWidget(group);
    main->addWidget(caption);
    main->addWidget(dgrdVisitingDoctorsVisitSchedule, 1);
    main->addLayout(buttons);

    connect(cmdDoctorSearchWizard, &QPushButton::clicked, this, [this] {
        // The pick-list is tracked in m_doctorList; the take callback gets the picked row and
        // reads its DoctorID and DoctorCategory columns.
        showPickList(m_doctorList, this, {.take = [this](const RecordsetPtr &rows) {
                         applyDoctor(rows->text(u"DoctorID"), rows->text(u"DoctorCategory"));
                     }});
    });
    connect(cmdSetUpChannelingTimes, &QPushButton::clicked, this,
            &frmDoctorScheduleMaintenance::setUpChannelingTimes);
    connect(cmdClose, &QPushButton::clicked, this, [this] { askToCloseInterface(this); });
    // The ID box is locked, so the keyboard starts on the button that fills it.
    cmdDoctorSearchWizard->setFocus();
}

frmDoctorScheduleMaintenance::~frmDoctorScheduleMaintenance() = default;

void frmDoctorScheduleMaintenance::applyDoctor(const QString &doctorId, const QString &category)
{
    txtDoctorID->setText(doctorId);
    // The category test is exact: only "Visiting" loads visit times; any other category, an empty
    // one included, leaves the grid with no recordset, so a previous doctor's times do not stay on
    // show.
    if (category == QLatin1String("Visiting")) {
        // When opening the visit times fails, the model keeps what it held and only the columns
        // are fitted again.
        if (runGuarded([&] { openVisitTimesOfDoctor(doctorId); }))
            showRowsFitted(dgrdVisitingDoctorsVisitSchedule, m_model, rsVisitTimesOfDoctor);
        else
            fitGridColumns(dgrdVisitingDoctorsVisitSchedule);
    } else {
        m_model->setRecordset(nullptr);
    }
}

void frmDoctorScheduleMaintenance::setUpChannelingTimes()
{
    // An empty ID means no doctor was picked yet: a critical message, and no setup window opens.
    if (txtDoctorID->text().isEmpty()) {
        showMessage(QLatin1String(noDoctorMessage), QLatin1String(noDoctorTitle),
                    QMessageBox::Critical);
        return;
    }
    // m_setUp tracks the setup window; the lambda builds a new one when showSeparateWindow needs
    // it.
    showSeparateWindow(m_setUp, [this] {
        // Guarded because the setup window may outlive this one: once the box is destroyed the ID
        // reads as an empty string instead of touching a deleted widget.
        QPointer<QLineEdit> idBox = txtDoctorID;
        return new frmSetUpChannelingSchedule(
            [idBox] { return idBox ? idBox->text() : QString(); });
    });
}
