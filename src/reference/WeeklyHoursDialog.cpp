/*
 * Provides one weekly-hours dialog driven by a config record. The configs here are the
 * visiting-days setup, the channeling-hours setup, and a read-only day chooser copied from the
 * channeling one. The constructor builds seven day lines, declares Save's checks, then loads the
 * doctor's stored weeks from a shared recordset. Save fixes the doctor id, runs the check pipeline
 * through confirmAndWrite, and reads the ticked days only after the checks pass. It then writes
 * the week through the same recordset and closes on success. The dialog is non-modal and deletes
 * itself on close.
 */
#include "WeeklyHoursDialog.h"

#include "common/ConfirmedWrite.h"
#include "common/DateBox.h"
#include "common/Messages.h"
#include "common/OptionKeys.h"
#include "common/WriteRefused.h"
#include "data/Connection.h"
#include "data/SharedRecordsets.h"
#include "data/Values.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimeEdit>
#include <QVBoxLayout>

// Visiting days tick on any stored first time except the text "12:00:00 AM", and Monday's first
// picker starts at midnight. They require the doctor's record to be stored, and Save asks the
// opener for the doctor again.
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

// Channeling hours tick on any non-empty first time, and Monday's first picker starts at 12:59:56.
// A pick check of the doctor runs instead of the stored-record check. Save writes for the doctor
// shown at opening and checks the doctor and each ticked day's times.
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
    true,
    true,
};

// The day chooser shows the channeling hours read-only, with a column to choose a day.
const WeeklyHoursConfig dayChooserConfig = [] {
    // The chooser keeps the channeling table, tick rule, initial times and doctor fixed at
    // opening. It drops the doctor and hours checks, so only the pick check stays, and its Save
    // button becomes OK.
    WeeklyHoursConfig c = channelingHoursConfig;
    c.name = "frmSelectADay";
    c.caption = "Select A Day";
    c.heading = "Select-A-Day Wizard";
    c.checkDoctorAndHours = false;
    c.chooseHeading = "Choose Day";
    c.saveCaption = "&OK";
    c.saveName = "cmdOK";
    return c;
}();

const char *const doctorNotStoredMessage =
    "The Doctor's Record Must Be Saved First! Please Save The Doctor's Record Before Setting Up "
    "The Visiting Days!";
const char *const doctorNotStoredTitle = "Doctor's Record Not Saved!";
const char *const noDoctorMessage =
    "Error! No Doctor Has Been Selected! Please Select A Doctor First!";
const char *const noDoctorTitle = "No Doctor Selected!";

// Null never ticks; otherwise the rule judges the text, e.g. "12:00:00 AM" ticks under NotEmpty
// but not under NotMidnightAmPmText.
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
    // With this set, the close() that follows a written Save also destroys the dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // The order matters: the checks take focus targets from the day widgets built first, and load
    // fills those same widgets.
    buildControls();
    declareChecks();
    load();
    // The fixed-size constraint with adjustSize sizes the window to its contents before it is
    // centred.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // Without a primary screen the dialog keeps the position Qt gave it.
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
    // A non-null chooseHeading adds the option column at grid column 0 and shifts the day, first
    // and second columns right by one.
    const bool chooser = m_config.chooseHeading != nullptr;
    const int at = chooser ? 1 : 0; // the column of the days
    if (chooser)
        grid->addWidget(new QLabel(QLatin1String(m_config.chooseHeading), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Available Days"), this), 0, at);
    grid->addWidget(new QLabel(QLatin1String(m_config.firstHeading), this), 0, at + 1);
    grid->addWidget(new QLabel(QLatin1String(m_config.secondHeading), this), 0, at + 2);
    grid->setHorizontalSpacing(16);
    // Row 0 holds the headings, so day d sits on grid row d + 1; d 0 is the day whose first picker
    // takes mondayFirstInitial.
    for (int d = 0; d < 7; ++d) {
        const QString day = QLatin1String(weekdayNames[size_t(d)]);
        Day &line = m_days[size_t(d)];
        if (chooser) {
            line.option = new QRadioButton(this);
            line.option->setObjectName(QStringLiteral("opt") + day);
            line.option->setEnabled(false);
            line.option->setAccessibleName(day);
            // Without a caption the button has no focus frame: the keyboard's place is shaded.
            line.option->setStyleSheet(QStringLiteral("QRadioButton:focus { background-color: "
                                                      "palette(highlight); border-radius: 3px; }"));
            grid->addWidget(line.option, d + 1, 0, Qt::AlignCenter);
        }
        line.tick = new QCheckBox(this);
        line.tick->setObjectName(QStringLiteral("chk") + day);
        line.first = new QTimeEdit(this);
        // Picker object names come from the table's column names for that day, and tick and option
        // names come from the weekday name.
        line.first->setObjectName(QStringLiteral("dtp") + m_config.table->firstColumn(d));
        line.second = new QTimeEdit(this);
        line.second->setObjectName(QStringLiteral("dtp") + m_config.table->secondColumn(d));
        for (QTimeEdit *picker : {line.first, line.second}) {
            // Every picker starts at midnight and disabled, and only ticking its day enables it,
            // through the toggled connection below.
            setUpTimeBox(picker);
            picker->setTime(QTime(0, 0, 0));
            picker->setEnabled(false);
            // The chooser shows the stored hours; they are changed in the schedule setup.
            picker->setReadOnly(chooser);
            if (chooser)
                picker->setButtonSymbols(QAbstractSpinBox::NoButtons);
        }
        if (chooser) {
            // Only the stored week ticks a day here; the keyboard goes from option to option.
            line.tick->setEnabled(false);
            line.first->setFocusPolicy(Qt::NoFocus);
            line.second->setFocusPolicy(Qt::NoFocus);
        }
        // Only this one picker takes the config's initial time, e.g. 12:59:56 for the channeling
        // hours and the day chooser.
        if (d == 0)
            line.first->setTime(m_config.mondayFirstInitial);
        line.name = new QLabel(day, this);
        line.name->setBuddy(line.tick);
        // The weekday stands right beside its tick box.
        auto *dayCell = new QHBoxLayout;
        dayCell->addWidget(line.tick);
        dayCell->addWidget(line.name);
        dayCell->addStretch();
        grid->addLayout(dayCell, d + 1, at);
        grid->addWidget(line.first, d + 1, at + 1);
        grid->addWidget(line.second, d + 1, at + 2);
        // Because load ticks days with setChecked, this handler fires then too, so loaded days
        // come up with both pickers enabled.
        connect(line.tick, &QCheckBox::toggled, this,
                [first = line.first, second = line.second](bool on) {
                    first->setEnabled(on);
                    second->setEnabled(on);
                });
    }
    if (chooser) {
        QList<QAbstractButton *> options;
        for (const Day &line : m_days)
            options << line.option;
        // The seven options are passed together in weekday order.
        chooseByArrows(options);
    }
    outer->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    cmdSave = new QPushButton(QLatin1String(m_config.saveCaption), this);
    cmdSave->setObjectName(QLatin1String(m_config.saveName));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // With autoDefault off on both buttons, pressing Enter inside a picker triggers neither Save
    // nor Close.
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

    // The connection goes through the virtual save(), so an override in a subclass is the one that
    // runs.
    connect(cmdSave, &QPushButton::clicked, this, &WeeklyHoursDialog::save);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void WeeklyHoursDialog::load()
{
    // The id is read once here, and doctorToWrite uses this value when the config fixes the doctor
    // at opening.
    m_doctorAtOpening = m_doctorId();
    runGuarded([this] {
        openConnection();
        m_config.open();
        // The shared recordset is kept in m_rows, and the checks' database and Save's write later
        // use this same object.
        m_rows = *m_config.shared;
        // Every row of the doctor is applied in table order; a later row's times win.
        for (const StoredWeek &week : weeksOfDoctor(*m_rows, *m_config.table, m_doctorAtOpening)) {
            for (int d = 0; d < 7; ++d) {
                const StoredDay &stored = week[size_t(d)];
                // A day the tick rule finds unset stays unticked, and its pickers keep their
                // initial times.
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

// The stages in the order they are told: a doctor given and each ticked day's start before its
// end (the channeling hours), then the doctor still stored, read again inside the write as every
// pick is.
void WeeklyHoursDialog::declareChecks()
{
    // Of the three configs here, only the channeling hours one sets this flag. It adds a doctor
    // check first, then one time check per day.
    if (m_config.checkDoctorAndHours) {
        m_checks.addCheck({.decides = [this] { return !m_doctor.isEmpty(); },
                           .message = QLatin1String(noDoctorMessage),
                           .title = QLatin1String(noDoctorTitle)});
        // There are seven checks, one per day; each names its weekday in the message and puts
        // focus on that day's start picker when it fails.
        for (int d = 0; d < 7; ++d)
            m_checks.addCheck(
                {.decides =
                     [this, d] {
                         // week() is read when the check runs, so it sees the ticks at Save time.
                         // An unticked day passes, and a ticked day from 09:00 to 09:00 fails
                         // because the start must be strictly before the end.
                         const auto day = week()[size_t(d)];
                         return !day || day->first < day->second;
                     },
                 .message = QStringLiteral("Error! The Start Time Of %1 Must Be Before Its End "
                                           "Time!")
                                .arg(QLatin1String(weekdayNames[size_t(d)])),
                 .title = QStringLiteral("Invalid Channeling Times!"),
                 .focus = m_days[size_t(d)].first});
    }
    // This stage takes the Database, so the doctor lookup happens at check time, and an empty id
    // gets the same refusal as an unstored one. Otherwise a pick check of the doctor runs instead.
    if (m_config.requireStoredDoctor)
        m_checks.addCheck({.decides = [this](const Database &db) {
            const QString id = m_doctor;
            return refusedWhen(id.isEmpty() || !doctorIsStored(db, id),
                               QLatin1String(doctorNotStoredMessage),
                               QLatin1String(doctorNotStoredTitle), QMessageBox::Warning);
        }});
    else
        m_checks.addCheck(pickCheck([this] { return m_doctor; }, PickKind::Doctor));
    // The week is written on the connection its rows were read from.
    m_checks.setDatabase([this] {
        // m_rows is still empty if load stopped before reading the rows, so opening here still
        // gives the checks a database.
        if (!m_rows) {
            m_config.open();
            m_rows = *m_config.shared;
        }
        return m_rows->database();
    });
}

QString WeeklyHoursDialog::doctorToWrite() const
{
    // Channeling hours write for the doctor shown at opening, while visiting days ask the opener
    // again at Save.
    return m_config.doctorFixedAtOpening ? m_doctorAtOpening : m_doctorId();
}

WrittenWeek WeeklyHoursDialog::week() const
{
    // Unticked days stay empty, and a ticked day takes the pair of its two picker times, e.g. a
    // ticked day at index 1 from 09:00 to 12:00 becomes that pair at index 1.
    WrittenWeek week;
    for (int d = 0; d < 7; ++d) {
        const Day &line = m_days[size_t(d)];
        if (line.tick->isChecked())
            week[size_t(d)] = std::make_pair(line.first->time(), line.second->time());
    }
    return week;
}

void WeeklyHoursDialog::save()
{
    // The doctor is fixed before the checks run, so every stage and the write read the same id.
    m_doctor = doctorToWrite();
    WrittenWeek written;
    // The week is read in the checked step, after the stages pass, and written for m_doctor
    // through the rows load read. The dialog closes only when the outcome is Written.
    if (confirmAndWrite(m_checks, BoxOperation::Save,
                        {.checked = [&] { written = week(); },
                         .write =
                             [&](Database &, const StageReads &) {
                                 saveWeekOfDoctor(*m_rows, *m_config.table, m_doctor, written);
                             }}) == WriteOutcome::Written)
        close();
}
