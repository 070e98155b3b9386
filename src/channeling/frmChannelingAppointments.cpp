/*
 * The window that books a channeling appointment in steps. The user picks a doctor from the pick
 * list (applyDoctor), then a day and its hours through frmSelectADay (applyDay), then a date.
 * dateChosen lists that date's bookings and offers the next token and slot. save books again
 * through bookAppointment and shows what was stored, and print shows the saved appointment's
 * receipt. The flags m_doctorChosen, m_dayChosen, m_slotOffered and m_slotBooked decide which
 * boxes and buttons the ActionBar enables.
 */
#include "frmChannelingAppointments.h"

#include "Booking.h"
#include "common/ActionBar.h"
#include "common/BoxForm.h"
#include "common/CloseInterface.h"
#include "common/DateBox.h"
#include "common/KeyFilter.h"
#include "common/Messages.h"
#include "common/PickList.h"
#include "common/RecordGrid.h"
#include "common/RecordsetModel.h"
#include "common/SessionWindows.h"
#include "common/Texts.h"
#include "common/WriteRefused.h"
#include "data/Clock.h"
#include "data/SharedRecordsets.h"
#include "data/Values.h"
#include "frmDoctorSearchChanneling.h"
#include "frmSelectADay.h"
#include "reports/Documents.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Box = RecordBox;
// Midnight is the blank time that every time picker returns to when cleared.
const QTime midnight(0, 0, 0);

// Any refusal other than BeforeToday gets the weekday text, with the day filled in twice; for
// example, "Monday" gives "...Is Not A Monday! Please Choose A Monday!".
QString dateRefusalText(DateRefusal refusal, const QString &day)
{
    if (refusal == DateRefusal::BeforeToday)
        return QStringLiteral(
            "The Date You Have Chosen Has Already Passed! Please Choose Today Or A Later Date!");
    return QStringLiteral("The Date You Have Chosen Is Not A %1! Please Choose A %1!").arg(day);
}

// dateChosen and save both use these texts, so a full day or a missing length reads the same in
// either place.
const QString allSlotsBookedText =
    QStringLiteral("All Appointment Slots Have Been Booked! Please Choose Another Day!");
const QString allSlotsBookedTitle = QStringLiteral("All Slots Booked!");
const QString noDurationText = QStringLiteral(
    "The Doctor's Appointment Duration Is Not Set! Please Set It In The Doctor's Record First!");
const QString noDurationTitle = QStringLiteral("No Appointment Duration!");

} // namespace

frmChannelingAppointments::frmChannelingAppointments(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmChannelingAppointments"));
    setWindowTitle(QStringLiteral("Maintain Channeling Appointments"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();

    // The contact number is limited to twelve characters.
    txtContactNo->setMaxLength(12);

    // The calendar closing is the date choice; a date typed and left is one too.
    dtpChosenDate->calendarWidget()->window()->installEventFilter(this);
    // m_dateEdited records a change since the last choice, so leaving the box without changing the
    // date does not work out the slot again.
    connect(dtpChosenDate, &QDateEdit::dateChanged, this, [this] { m_dateEdited = true; });
    connect(dtpChosenDate, &QDateEdit::editingFinished, this, [this] {
        // While the calendar popup is visible, the hide filter handles the choice, so this path
        // stays out to avoid a second call.
        if (m_dateEdited && !dtpChosenDate->calendarWidget()->isVisible())
            dateChosen();
    });
    connect(cmdLaunchDocSearch, &QPushButton::clicked, this, [this] {
        // The take callback reads the chosen doctor's ID, specialization, charges and appointment
        // length from the rows handed back.
        showPickList(m_doctorList, this, {.take = [this](const RecordsetPtr &rows) {
                         applyDoctor(rows->text(u"DoctorID"), rows->text(u"Specialization"),
                                     rows->text(u"ChannelingCharges"),
                                     rows->text(u"AppointmentDuration"));
                     }});
    });
    connect(cmdCheckChannelingDays, &QPushButton::clicked, this, [this] {
        // m_dayChooser is passed along with a factory that builds frmSelectADay with this window
        // as its parent.
        showSeparateWindow(m_dayChooser, [this] { return new frmSelectADay(this); });
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmChannelingAppointments::save);
    connect(cmdPrint, &QPushButton::clicked, this, &frmChannelingAppointments::print);
    cmdLaunchDocSearch->setFocus();
}

frmChannelingAppointments::~frmChannelingAppointments() = default;

void frmChannelingAppointments::buildControls()
{
    m_form = new BoxForm(this, "Channeling_Appointments", QString());
    tmrErrMsg = m_form->timer();
    picInvalidDataMsg = m_form->addPanel(QStringLiteral("picInvalidDataMsg"), onlyLettersMessage);
    picInvalidKeypressMsg =
        m_form->addPanel(QStringLiteral("picInvalidKeypressMsg"), onlyDigitsMessage);
    // The shown boxes are locked, filled by the steps rather than by typing, and can take extra
    // flags such as Compulsory.
    const auto shown = [this](const char *name, const char *label, Box::Flags more = {}) {
        return m_form->addLineBox(QLatin1String(name), QLatin1String(label),
                                  {.flags = Box::Locked | more});
    };
    // The typed boxes are compulsory, and each has a key filter and the panel that reports a
    // rejected key.
    const auto typed = [this](const char *name, const char *label, KeyFilter::Kind filter,
                              QLabel *panel) {
        return m_form->addLineBox(QLatin1String(name), QLatin1String(label),
                                  {.flags = Box::Compulsory, .filter = filter, .panel = panel});
    };
    const auto timePicker = [this](const char *name, const char *label) {
        auto *picker = new QTimeEdit(midnight, this);
        picker->setObjectName(QLatin1String(name));
        setUpTimeBox(picker);
        // The window sets these from the doctor's hours and the bookings, never the user.
        picker->setReadOnly(true);
        picker->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // Tab would step through its hour, minute and second instead of passing on.
        picker->setFocusPolicy(Qt::NoFocus);
        m_form->addBox(picker, QLatin1String(label));
        return picker;
    };

    txtDoctorID = shown("txtDoctorID", "Doctor ID", Box::Compulsory);
    m_form->addPick(txtDoctorID, PickKind::Doctor);
    txtSpecialization = shown("txtSpecialization", "Specialization");
    txtChannelingCharges = shown("txtChannelingCharges", "Channeling Charges");
    txtAppointmentDuration = shown("txtAppointmentDuration", "Appointment Duration");
    txtChosenDay = shown("txtChosenDay", "Chosen Day", Box::Compulsory);
    dtpStartTime = timePicker("dtpStartTime", "Start Time");
    dtpEndTime = timePicker("dtpEndTime", "End Time");
    // The patient's side stands beside the doctor's.
    QGroupBox *appointment = m_form->beginGroup(QStringLiteral("fraAppointment"), QString());
    dtpChosenDate = new QDateEdit(this);
    dtpChosenDate->setObjectName(QStringLiteral("dtpChosenDate"));
    setUpDateBox(dtpChosenDate);
    // Filled only by a date choice that gave a token and a slot.
    m_form->addBox(dtpChosenDate, QStringLiteral("Please Choose Date"),
                   {.flags = Box::Compulsory, .isEmpty = [this](const QString &) {
                        return !m_chosenDate.isValid() || dtpChosenDate->date() != m_chosenDate;
                    }});
    txtTokenNo = shown("txtTokenNo", "Token No");
    dtpAppointmentStartTime = timePicker("dtpAppointmentStartTime", "Appointment Start Time");
    dtpAppointmentEndTime = timePicker("dtpAppointmentEndTime", "Appointment End Time");
    txtFirstName =
        typed("txtFirstName", "Patient First Name", KeyFilter::Letters, picInvalidDataMsg);
    txtLastName = typed("txtLastName", "Patient Last Name", KeyFilter::Letters, picInvalidDataMsg);
    txtContactNo = typed("txtContactNo", "Contact No", KeyFilter::Digits, picInvalidKeypressMsg);
    m_form->declareUnbound({QStringLiteral("TodaysDate")});
    // Side by side; the panels stand over the free space right of the patient's boxes.
    m_form->arrangeColumns({{m_form->group()}, {appointment}}, true);
    m_form->finish();
    for (QLabel *panel : {picInvalidDataMsg, picInvalidKeypressMsg}) {
        panel->setWordWrap(true);
        panel->setFixedWidth(200);
    }
    // Clearing the date also sets the picker's minimum to today.
    clearDate();

    cmdLaunchDocSearch = new QPushButton(QStringLiteral("Launch Doctor-Search Wizard"), this);
    cmdLaunchDocSearch->setObjectName(QStringLiteral("cmdLaunchDocSearch"));
    cmdLaunchDocSearch->setToolTip(launchSearchTip);
    cmdCheckChannelingDays =
        new QPushButton(QStringLiteral("Check Doctor's Channeling Days"), this);
    cmdCheckChannelingDays->setObjectName(QStringLiteral("cmdCheckChannelingDays"));
    cmdCheckChannelingDays->setToolTip(launchSearchTip);

    auto *launchers = new QHBoxLayout;
    launchers->addWidget(cmdLaunchDocSearch);
    launchers->addWidget(cmdCheckChannelingDays);
    launchers->addStretch();

    auto *caption = new QLabel(QStringLiteral("Appointments Schedule"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    m_model = new RecordsetModel(this);
    dgrdChannelingInfo =
        makeRecordGrid(this, QStringLiteral("dgrdChannelingInfo"), m_model, [](int) {});
    caption->setBuddy(dgrdChannelingInfo);

    cmdSave = ActionBar::saveButton(this);
    cmdPrint = ActionBar::printButton(this);
    cmdClose = ActionBar::closeButton(this);
    // A slot worked out and not yet booked is work a close would drop.
    m_bar = new ActionBar(
        this, {.buttons = {cmdSave, cmdPrint, cmdClose},
               .close = cmdClose,
               .unsavedWork = [this] { return m_chosenDate.isValid() && !m_slotBooked; },
               .states =
                   [this] {
                       // Save stays enabled until the slot is booked, and Print turns on only once
                       // a stored row's key is held.
                       ActionStates on{{cmdSave, !m_slotBooked}, {cmdPrint, m_savedKey >= 0}};
                       // The steps open the boxes in turn: the doctor, the day, the slot.
                       for (QWidget *box : std::initializer_list<QWidget *>{
                                txtDoctorID, txtSpecialization, txtChannelingCharges,
                                txtAppointmentDuration, cmdCheckChannelingDays})
                           on.append({box, m_doctorChosen});
                       for (QWidget *box : std::initializer_list<QWidget *>{
                                txtChosenDay, dtpStartTime, dtpEndTime, dtpChosenDate})
                           on.append({box, m_dayChosen});
                       for (QWidget *box : std::initializer_list<QWidget *>{
                                txtFirstName, txtLastName, txtContactNo, txtTokenNo,
                                dtpAppointmentStartTime, dtpAppointmentEndTime})
                           on.append({box, m_slotOffered});
                       return on;
                   },
               .form = *m_form,
               .alignRight = true,
               .minimumWidth = 100});

    auto *main = new QVBoxLayout(this);
    main->addLayout(launchers);
    main->addWidget(m_form->area());
    main->addWidget(caption);
    main->addWidget(dgrdChannelingInfo, 1);
    main->addLayout(m_bar->row());
}

// ---- the steps of a booking ---------------------------------------------------------------------

void frmChannelingAppointments::applyDoctor(const QString &doctorId, const QString &specialization,
                                            const QString &channelingCharges,
                                            const QString &appointmentDuration)
{
    // Choosing a doctor opens the next step and drops the day, its hours and any date worked out
    // for the previous doctor.
    txtDoctorID->setText(doctorId);
    txtSpecialization->setText(specialization);
    txtChannelingCharges->setText(channelingCharges);
    txtAppointmentDuration->setText(appointmentDuration);
    m_doctorChosen = true;
    cmdCheckChannelingDays->setFocus();
    // The day and its hours were the last doctor's.
    txtChosenDay->clear();
    dtpStartTime->setTime(midnight);
    dtpEndTime->setTime(midnight);
    m_dayChosen = false;
    clearDate();
}

void frmChannelingAppointments::applyDay(const QString &day, QTime start, QTime end)
{
    txtChosenDay->setText(day);
    dtpStartTime->setTime(start);
    dtpEndTime->setTime(end);
    // Choosing a day opens the date step; the date, token and slot are cleared because they
    // belonged to the previous day.
    m_dayChosen = true;
    clearDate();
    dtpChosenDate->setFocus();
}

// The date, the token and the slot are forgotten; the picker starts again at today.
void frmChannelingAppointments::clearDate()
{
    // An invalid m_chosenDate makes the date box count as empty until a new slot is offered.
    m_chosenDate = QDate();
    const QDate today = currentDate();
    dtpChosenDate->setMinimumDate(today);
    dtpChosenDate->setDate(today);
    // The reset picker is not counted as a fresh edit.
    m_dateEdited = false;
    txtTokenNo->clear();
    dtpAppointmentStartTime->setTime(midnight);
    dtpAppointmentEndTime->setTime(midnight);
}

void frmChannelingAppointments::dateChosen()
{
    // The flag is cleared first, so every path out of this function leaves the date as not edited.
    m_dateEdited = false;
    // A booking saved is done with: the next one is another patient's.
    if (m_patientBooked) {
        m_patientBooked = false;
        for (QLineEdit *box : {txtFirstName, txtLastName, txtContactNo})
            box->clear();
    }
    const QDate date = dtpChosenDate->date();
    // The date must be today or later and must fall on the chosen weekday; for example, a Tuesday
    // date under "Monday" is refused.
    const DateRefusal refusal = refuseDate(date, txtChosenDay->text(), currentDate());
    if (refusal != DateRefusal::None) {
        showMessage(dateRefusalText(refusal, txtChosenDay->text()),
                    QStringLiteral("Incorrect Date!"), QMessageBox::Warning);
        clearDate();
        return;
    }
    RecordsetPtr rows;
    // If reading the bookings fails, the date is cleared and nothing is offered.
    if (!runGuarded([&] {
            rows = appointmentsOfDoctorOn(currentConnection(), txtDoctorID->text(), date);
        })) {
        clearDate();
        return;
    }
    showRows(rows);
    QStringList ends;
    // The end times are passed as their stored text, and nextSlot parses them.
    const int endColumn = rows->columnIndex("AppointmentEndTime");
    for (int p = 0; p < rows->recordCount(); ++p)
        ends << rows->storedAt(p, endColumn);
    // Example: the hours are 09:00 to 12:00, there are three bookings with the latest ending at
    // 09:45, and the length is "15". The offer is then token 4, from 09:45 to 10:00.
    const NextSlot slot =
        nextSlot(ends, dtpStartTime->time(), dtpEndTime->time(), txtAppointmentDuration->text());
    if (slot.outcome == NextSlot::NoDuration) {
        showMessage(noDurationText, noDurationTitle, QMessageBox::Critical);
        clearDate();
        return;
    }
    if (slot.outcome == NextSlot::DayFull) {
        showMessage(allSlotsBookedText, allSlotsBookedTitle, QMessageBox::Critical);
        // When the day is full, the window is closed rather than just cleared.
        closeInterface(this);
        return;
    }
    // m_chosenDate is set only once a slot is offered, which is what lets the date box count as
    // filled.
    m_chosenDate = date;
    m_slotOffered = true;
    txtTokenNo->setText(QString::number(slot.token));
    dtpAppointmentStartTime->setTime(slot.start);
    dtpAppointmentEndTime->setTime(slot.end);
    // A new slot is not booked yet, so Save is enabled again after an earlier booking.
    m_slotBooked = false;
    if (txtFirstName->text().isEmpty())
        txtFirstName->setFocus();
}

// ---- Save and Print
// -------------------------------------------------------------------------------

void frmChannelingAppointments::save()
{
    Appointment a;
    // The appointment as the boxes were checked.
    const auto checked = [&] {
        a.doctorId = txtDoctorID->text();
        a.chosenDate = m_chosenDate;
        a.specialization = txtSpecialization->text();
        a.channelingCharges = txtChannelingCharges->text();
        a.appointmentDuration = txtAppointmentDuration->text();
        a.chosenDay = txtChosenDay->text();
        a.startTime = dtpStartTime->time();
        a.endTime = dtpEndTime->time();
        a.firstName = txtFirstName->text();
        a.lastName = txtLastName->text();
        a.contactNo = txtContactNo->text();
    };
    Booking booking;
    bool slotGone = false;
    // Today's date is taken at write time, and bookAppointment works out the slot again from the
    // stored bookings. If no slot is left, the write is refused with the matching message.
    const auto write = [&](Database &db, const StageReads &) {
        a.todaysDate = currentDate();
        booking = bookAppointment(db, a);
        if (booking.slot.outcome == NextSlot::Offered)
            return;
        slotGone = true;
        const bool full = booking.slot.outcome == NextSlot::DayFull;
        throw WriteRefused(full ? allSlotsBookedText : noDurationText,
                           full ? allSlotsBookedTitle : noDurationTitle);
    };
    // Another window may have taken the slot shown: the boxes show what was stored.
    const auto written = [&] {
        txtTokenNo->setText(QString::number(booking.slot.token));
        dtpAppointmentStartTime->setTime(booking.slot.start);
        dtpAppointmentEndTime->setTime(booking.slot.end);
        m_savedKey = booking.key;
        m_patientBooked = true;
        m_slotBooked = true;
    };
    // When the bar reports Refused, the window is left exactly as it stands.
    if (m_bar->save({.question = saveQuestion,
                     .questionTitle = saveQuestionTitle,
                     .checked = checked,
                     .write = write,
                     .written = written,
                     .done = QStringLiteral("The Record Was Saved Successfully!"),
                     .doneTitle = QStringLiteral("Succesful Save Procedure"),
                     .sayNoModifications = false}) == WriteOutcome::Refused)
        return;
    // slotGone is set only when the write found no slot, so the user must choose the date again.
    if (slotGone)
        clearDate();
    // Whatever the answer, the grid lists the doctor's bookings.
    showDoctorsAppointments();
}

// Every appointment of the doctor, of every date.
void frmChannelingAppointments::showDoctorsAppointments()
{
    // The doctor's appointments are listed only if opening them succeeds; otherwise the grid keeps
    // its current rows.
    if (runGuarded([this] { openAppointmentsOfDoctor(txtDoctorID->text()); }))
        showRows(rsAppointmentsOfDoctor);
}

void frmChannelingAppointments::showRows(RecordsetPtr rows)
{
    // The rows are shown through showRowsFitted in this window's grid and model.
    showRowsFitted(dgrdChannelingInfo, m_model, std::move(rows));
}

void frmChannelingAppointments::print()
{
    // Nothing is printed until a booking has been stored and its key is held.
    if (m_savedKey >= 0)
        m_bar->print([this] { return showChannelingReceipt(m_savedKey); });
}

// ---- key filter panels ------------------------------------------------------------------------

void frmChannelingAppointments::tmrErrMsgTimer()
{
    // Each tick of the error-message timer is handed to the form, which owns the message panels.
    m_form->tick();
}

bool frmChannelingAppointments::eventFilter(QObject *watched, QEvent *event)
{
    // The date is taken when the calendar popup hides while the picker is enabled. The call is
    // queued, so dateChosen runs after the popup has finished closing and the picker holds the
    // picked date.
    if (event->type() == QEvent::Hide && watched == dtpChosenDate->calendarWidget()->window() &&
        dtpChosenDate->isEnabled())
        QTimer::singleShot(0, this, &frmChannelingAppointments::dateChosen);
    // The event is passed on unchanged, so the popup still hides normally.
    return QWidget::eventFilter(watched, event);
}
