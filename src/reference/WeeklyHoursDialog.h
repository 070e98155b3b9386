#pragma once

#include "common/CheckPipeline.h"
#include "data/Recordset.h"
#include "data/WeeklyHours.h"

#include <QDialog>
#include <QTime>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimeEdit;

// When loading ticks a day, judged by the stored value of its first column.
enum class TickRule {
    NotEmpty,           // set unless Null or empty text
    NotMidnightAmPmText // set unless Null or exactly "12:00:00 AM"
};
bool dayIsSet(TickRule rule, const QVariant &storedFirst);

// What makes one week dialog the visiting-days one or the channeling-hours one.
struct WeeklyHoursConfig
{
    const char *name; // the window's system name, also its objectName
    const char *caption;
    const char *heading;
    const char *firstHeading;  // "Time In", "Start Time"
    const char *secondHeading; // "Time Out", "End Time"
    const WeeklyHoursTable *table;
    TickRule tickRule;
    QTime mondayFirstInitial; // every other picker starts at midnight
    void (*open)();           // the shared recordset's open routine
    RecordsetPtr *shared;     // and the shared name it fills
    // Refuse to write unless the doctor's record is stored (an unsaved doctor's hours would
    // otherwise pass to the next doctor given that identifier).
    bool requireStoredDoctor;
    // The doctor is the one shown when the dialog opened; Save writes that doctor's row even
    // when the opener has moved on to another doctor.
    bool doctorFixedAtOpening = false;
    // Save refuses an empty doctor id and a ticked day whose start is not before its end.
    bool checkDoctorAndHours = false;
    // Non-null: a column of option buttons headed so, to choose one day (the day chooser).
    const char *chooseHeading = nullptr;
    const char *saveCaption = "Save";
    const char *saveName = "cmdSave";
};

extern const WeeklyHoursConfig visitingDaysConfig;
extern const WeeklyHoursConfig channelingHoursConfig;
extern const WeeklyHoursConfig dayChooserConfig;

extern const char *const doctorNotStoredMessage;
extern const char *const doctorNotStoredTitle;
extern const char *const noDoctorMessage;
extern const char *const noDoctorTitle;

// A doctor's week: seven lines of a tick box and two time pickers. Loads the doctor's row when
// created, writes it on Save, asks nothing. The doctor id is read from the opener each time.
// Save's checks are the form's stages, the doctor's among them, run again inside the write.
class WeeklyHoursDialog : public QDialog
{
    Q_OBJECT
public:
    WeeklyHoursDialog(const WeeklyHoursConfig &config, std::function<QString()> doctorId,
                      QWidget *parent = nullptr);

    QCheckBox *dayBox(int day) const { return m_days[size_t(day)].tick; }
    QTimeEdit *firstPicker(int day) const { return m_days[size_t(day)].first; }
    QTimeEdit *secondPicker(int day) const { return m_days[size_t(day)].second; }
    QRadioButton *optionButton(int day) const { return m_days[size_t(day)].option; }
    QLabel *dayLabel(int day) const { return m_days[size_t(day)].name; }

    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    virtual void save();

private:
    struct Day
    {
        QRadioButton *option = nullptr;
        QCheckBox *tick = nullptr;
        QLabel *name = nullptr;
        QTimeEdit *first = nullptr;
        QTimeEdit *second = nullptr;
    };
    void buildControls();
    void declareChecks();
    void load();
    QString doctorToWrite() const;
    WrittenWeek week() const;

    const WeeklyHoursConfig &m_config;
    std::function<QString()> m_doctorId;
    QString m_doctorAtOpening;
    std::array<Day, 7> m_days;
    RecordsetPtr m_rows;
    CheckPipeline m_checks;
    QString m_doctor; // the doctor Save writes for, which the stages read
};

// The visiting days of the doctor shown in the doctors window.
class frmDoctorVisitingDaysWizard : public WeeklyHoursDialog
{
    Q_OBJECT
public:
    explicit frmDoctorVisitingDaysWizard(std::function<QString()> doctorId,
                                         QWidget *parent = nullptr)
        : WeeklyHoursDialog(visitingDaysConfig, std::move(doctorId), parent)
    {
    }
};

// The channeling hours of the doctor chosen in the doctor's schedule window.
class frmSetUpChannelingSchedule : public WeeklyHoursDialog
{
    Q_OBJECT
public:
    explicit frmSetUpChannelingSchedule(std::function<QString()> doctorId,
                                        QWidget *parent = nullptr)
        : WeeklyHoursDialog(channelingHoursConfig, std::move(doctorId), parent)
    {
    }
};
