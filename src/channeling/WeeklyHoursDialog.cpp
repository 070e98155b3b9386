/*
 * A dialog that edits one doctor's weekly hours. For each weekday there is a tick box and two time
 * pickers. A WeeklyHoursConfig chooses the headings, the table columns, the tick rule and the
 * shared recordset, and two such configs are defined here. The constructor builds the controls and
 * then load fills them from the stored rows. save collects the ticked days and writes them through
 * saveWeekOfDoctor, closing the dialog only after a successful write.
 */
#include "WeeklyHoursDialog.h"

#include "common/Messages.h"
#include "data/Connection.h"
#include "data/SharedRecordsets.h"
#include "data/Values.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <QVBoxLayout>

// Under these settings, a day counts as set unless its first stored value reads "12:00:00 AM".
const WeeklyHoursConfig visitingDaysConfig{
    "frmDoctorVisitingDaysWizard",
    "Doctor's Visiting Days Setup Wizard",
    "Visiting Doctor's Schedule Setup Wizard",
    "Time In",
    "Time Out",
    &visitTimesTable,
    TickRule::NotMidnightAmPmText,
    QTime(0, 0, 0),
    openVisitTimes,
    &rsVisitTimes,
    true,
};

// Under these settings, any non-empty first stored value marks the day as set.
const WeeklyHoursConfig channelingHoursConfig{
    "frmSetUpChannelingSchedule",
    "Doctor's Schedule Setup Wizard",
    "Doctor's Channeling Times Setup Wizard",
    "Start Time",
    "End Time",
    &channelingHoursTable,
    TickRule::NotEmpty,
    QTime(12, 59, 56),
    openDoctorSchedules,
    &rsDoctorSchedules,
    false,
};

const char *const doctorNotStoredMessage =
    "The Doctor's Record Must Be Saved First! Please Save The Doctor's Record Before Setting Up "
    "The Visiting Days!";
const char *const doctorNotStoredTitle = "Doctor's Record Not Saved!";

// Decides from a day's first stored value whether its tick box starts checked. A null value never
// does. For example, "9:00:00 AM" is set under both rules.
bool dayIsSet(TickRule rule, const QVariant &storedFirst)
{
    if (storedFirst.isNull())
        return false;
    const QString text = storedFirst.toString();
    switch (rule) {
    case TickRule::NotEmpty:
        return !text.isEmpty();
    case TickRule::NotMidnightAmPmText:
        return text != QLatin1String("12:00:00 AM");
    }
    // This is reached only for a rule value outside the two enumerators.
    return false;
}

WeeklyHoursDialog::WeeklyHoursDialog(const WeeklyHoursConfig &config,
                                     std::function<QString()> doctorId, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_config(config), m_doctorId(std::move(doctorId))
{
    setObjectName(QLatin1String(config.name));
    setWindowTitle(QLatin1String(config.caption));
    // The dialog is deleted when closed, so each opening builds a fresh dialog and loads again.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    buildControls();
    // load runs after buildControls because it writes into the tick boxes and pickers.
    load();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // The dialog is centred on the primary screen. With no screen, it stays where Qt places it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void WeeklyHoursDialog::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    auto *heading = new QLabel(QLatin1String(m_config.heading), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    outer->addWidget(heading);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Available Days"), this), 0, 0);
    grid->addWidget(new QLabel(QLatin1String(m_config.firstHeading), this), 0, 1);
    grid->addWidget(new QLabel(QLatin1String(m_config.secondHeading), this), 0, 2);
    grid->setHorizontalSpacing(16);
    const QString format = displayTimeFormat();
    // Row d holds weekdayNames[d], and its pickers are named after the table's column names for
    // that day.
    for (int d = 0; d < 7; ++d) {
        const QString day = QLatin1String(weekdayNames[size_t(d)]);
        Day &line = m_days[size_t(d)];
        line.tick = new QCheckBox(this);
        line.tick->setObjectName(QStringLiteral("chk") + day);
        line.first = new QTimeEdit(this);
        line.first->setObjectName(QStringLiteral("dtp") + m_config.table->firstColumn(d));
        line.second = new QTimeEdit(this);
        line.second->setObjectName(QStringLiteral("dtp") + m_config.table->secondColumn(d));
        for (QTimeEdit *picker : {line.first, line.second}) {
            picker->setDisplayFormat(format);
            // Every picker starts at midnight and disabled, and stays disabled until its day is
            // ticked.
            picker->setTime(QTime(0, 0, 0));
            picker->setEnabled(false);
        }
        // Only Monday's first picker takes the config's own initial time.
        if (d == 0)
            line.first->setTime(m_config.mondayFirstInitial);
        auto *label = new QLabel(day, this);
        label->setBuddy(line.tick);
        // The weekday stands right beside its tick box.
        auto *dayCell = new QHBoxLayout;
        dayCell->addWidget(line.tick);
        dayCell->addWidget(label);
        dayCell->addStretch();
        grid->addLayout(dayCell, d + 1, 0);
        grid->addWidget(line.first, d + 1, 1);
        grid->addWidget(line.second, d + 1, 2);
        // The lambda captures the two picker pointers by value and enables or disables both as the
        // tick changes.
        connect(line.tick, &QCheckBox::toggled, this,
                [first = line.first, second = line.second](bool on) {
                    first->setEnabled(on);
                    second->setEnabled(on);
                });
    }
    outer->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // With autoDefault off, neither button becomes the dialog's default, so Enter in a picker does
    // not press Save or Close.
    cmdSave->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    outer->addLayout(buttons);
    auto *footer =
        new QLabel(QStringLiteral("Halvern Carewell's Hospital Management System"), this);
    footer->setAlignment(Qt::AlignCenter);
    outer->addWidget(footer);

    connect(cmdSave, &QPushButton::clicked, this, &WeeklyHoursDialog::save);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void WeeklyHoursDialog::load()
{
    // The connection and the shared recordset are opened inside the guarded block before any row
    // is read.
    runGuarded([this] {
        openConnection();
        m_config.open();
        // The opened recordset is kept, so save writes to the same rows without opening them
        // again.
        m_rows = *m_config.shared;
        // Every row of the doctor is applied in table order; a later row's times win.
        for (const StoredWeek &week : weeksOfDoctor(*m_rows, *m_config.table, m_doctorId())) {
            for (int d = 0; d < 7; ++d) {
                const StoredDay &stored = week[size_t(d)];
                if (!dayIsSet(m_config.tickRule, stored.first))
                    continue;
                Day &line = m_days[size_t(d)];
                line.tick->setChecked(true);
                // A value that is no time leaves the picker at its initial time.
                const QTime first = timeFromStoredText(stored.first.toString());
                const QTime second = timeFromStoredText(stored.second.toString());
                if (first.isValid())
                    line.first->setTime(first);
                if (second.isValid())
                    line.second->setTime(second);
            }
        }
    });
}

void WeeklyHoursDialog::save()
{
    // The doctor ID is fetched through the callback at save time, so it reflects the record as it
    // stands now.
    const QString doctorId = m_doctorId();
    WrittenWeek week;
    for (int d = 0; d < 7; ++d) {
        const Day &line = m_days[size_t(d)];
        // An unticked day leaves its entry in the week unset.
        if (line.tick->isChecked())
            week[size_t(d)] = std::make_pair(line.first->time(), line.second->time());
    }
    // This flag tells a doctor who is not stored apart from a failed write, because the guarded
    // block returns normally in that case.
    bool stored = true;
    const bool written = runGuarded([&] {
        if (m_config.requireStoredDoctor &&
            (doctorId.isEmpty() || !doctorIsStored(*currentConnection(), doctorId))) {
            stored = false;
            return;
        }
        // m_rows is still empty if load stopped before setting it, so the recordset is opened
        // here.
        if (!m_rows) {
            m_config.open();
            m_rows = *m_config.shared;
        }
        saveWeekOfDoctor(*m_rows, *m_config.table, doctorId, week);
    });
    // The warning is shown after the guarded block, and the dialog stays open with the user's
    // ticks.
    if (!stored) {
        showMessage(QLatin1String(doctorNotStoredMessage), QLatin1String(doctorNotStoredTitle),
                    QMessageBox::Warning);
        return;
    }
    // A failed write leaves the dialog open.
    if (written)
        close();
}
