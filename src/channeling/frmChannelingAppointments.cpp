#include "frmChannelingAppointments.h"

#include "Booking.h"
#include "ChannelingReceipt.h"
#include "common/CloseInterface.h"
#include "common/KeyFilter.h"
#include "common/Messages.h"
#include "common/PickList.h"
#include "common/RecordWindow.h"
#include "common/SessionWindows.h"
#include "data/Clock.h"
#include "data/SharedRecordsets.h"
#include "data/Values.h"
#include "frmDoctorSearchChanneling.h"
#include "frmSelectADay.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QTime midnight(0, 0, 0);

QString dateRefusalText(DateRefusal refusal, const QString &day)
{
    if (refusal == DateRefusal::BeforeToday)
        return QStringLiteral(
            "The Date You Have Chosen Has Already Passed! Please Choose Today Or A Later Date!");
    return QStringLiteral("The Date You Have Chosen Is Not A %1! Please Choose A %1!").arg(day);
}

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

    KeyFilter::install(txtFirstName, KeyFilter::Letters,
                       [this] { showPanel(picInvalidDataMsg, txtFirstName); });
    KeyFilter::install(txtLastName, KeyFilter::Letters,
                       [this] { showPanel(picInvalidDataMsg, txtLastName); });
    KeyFilter::install(txtContactNo, KeyFilter::Digits,
                       [this] { showPanel(picInvalidKeypressMsg, txtContactNo); });
    txtContactNo->setMaxLength(12);

    // The calendar closing is the date choice; a date typed and left is one too.
    dtpChosenDate->calendarWidget()->window()->installEventFilter(this);
    connect(dtpChosenDate, &QDateEdit::dateChanged, this, [this] { m_dateEdited = true; });
    connect(dtpChosenDate, &QDateEdit::editingFinished, this, [this] {
        if (m_dateEdited && !dtpChosenDate->calendarWidget()->isVisible())
            dateChosen();
    });
    connect(cmdLaunchDocSearch, &QPushButton::clicked, this,
            [this] { showPickList(m_doctorList, this); });
    connect(cmdCheckChannelingDays, &QPushButton::clicked, this, [this] {
        showSeparateWindow(m_dayChooser, [this] { return new frmSelectADay(this); });
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmChannelingAppointments::save);
    connect(cmdPrint, &QPushButton::clicked, this, &frmChannelingAppointments::print);
    connect(cmdClose, &QPushButton::clicked, this, [this] { askToCloseInterface(this); });
    connect(tmrErrMsg, &QTimer::timeout, this, &frmChannelingAppointments::tmrErrMsgTimer);
    cmdLaunchDocSearch->setFocus();
}

frmChannelingAppointments::~frmChannelingAppointments() = default;

void frmChannelingAppointments::buildControls()
{
    const auto lineBox = [this](const char *name, bool readOnly) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setReadOnly(readOnly);
        box->setEnabled(false);
        box->setMinimumWidth(220);
        return box;
    };
    const auto timePicker = [this](const char *name) {
        auto *picker = new QTimeEdit(midnight, this);
        picker->setObjectName(QLatin1String(name));
        picker->setDisplayFormat(displayTimeFormat());
        // The window sets these from the doctor's hours and the bookings, never the user; they
        // are enabled with the box of the step that fills them.
        picker->setReadOnly(true);
        picker->setButtonSymbols(QAbstractSpinBox::NoButtons);
        picker->setEnabled(false);
        // Tab would step through its hour, minute and second instead of passing on.
        picker->setFocusPolicy(Qt::NoFocus);
        return picker;
    };
    const auto panel = [this](const char *name, const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
        label->setWordWrap(true);
        label->setFixedWidth(280);
        label->hide();
        return label;
    };

    cmdLaunchDocSearch = new QPushButton(QStringLiteral("Launch Doctor-Search Wizard"), this);
    cmdLaunchDocSearch->setObjectName(QStringLiteral("cmdLaunchDocSearch"));
    cmdLaunchDocSearch->setToolTip(QStringLiteral("Click here to launch the Search Wizard"));
    cmdCheckChannelingDays =
        new QPushButton(QStringLiteral("Check Doctor's Channeling Days"), this);
    cmdCheckChannelingDays->setObjectName(QStringLiteral("cmdCheckChannelingDays"));
    cmdCheckChannelingDays->setToolTip(QStringLiteral("Click here to launch the Search Wizard"));
    cmdCheckChannelingDays->setEnabled(false);

    txtDoctorID = lineBox("txtDoctorID", true);
    txtSpecialization = lineBox("txtSpecialization", true);
    txtChannelingCharges = lineBox("txtChannelingCharges", true);
    txtAppointmentDuration = lineBox("txtAppointmentDuration", true);
    txtChosenDay = lineBox("txtChosenDay", true);
    dtpStartTime = timePicker("dtpStartTime");
    dtpEndTime = timePicker("dtpEndTime");
    dtpChosenDate = new QDateEdit(this);
    dtpChosenDate->setObjectName(QStringLiteral("dtpChosenDate"));
    dtpChosenDate->setCalendarPopup(true);
    dtpChosenDate->setDisplayFormat(displayDateFormat());
    dtpChosenDate->setEnabled(false);
    txtTokenNo = lineBox("txtTokenNo", true);
    dtpAppointmentStartTime = timePicker("dtpAppointmentStartTime");
    dtpAppointmentEndTime = timePicker("dtpAppointmentEndTime");
    txtFirstName = lineBox("txtFirstName", false);
    txtLastName = lineBox("txtLastName", false);
    txtContactNo = lineBox("txtContactNo", false);
    picInvalidDataMsg = panel("picInvalidDataMsg", onlyLettersMessage);
    picInvalidKeypressMsg = panel("picInvalidKeypressMsg", onlyDigitsMessage);
    clearDate();

    auto *boxes = new QGridLayout;
    boxes->setHorizontalSpacing(10);
    boxes->setColumnMinimumWidth(2, 30);
    const auto place = [this, boxes](int row, int column, const char *label, QWidget *box) {
        auto *lbl = new QLabel(QLatin1String(label), this);
        lbl->setBuddy(box);
        boxes->addWidget(lbl, row, column);
        boxes->addWidget(box, row, column + 1);
    };
    place(0, 0, "Doctor ID", txtDoctorID);
    place(1, 0, "Specialization", txtSpecialization);
    place(2, 0, "Channeling Charges", txtChannelingCharges);
    place(3, 0, "Appointment Duration", txtAppointmentDuration);
    place(4, 0, "Chosen Day", txtChosenDay);
    place(5, 0, "Start Time", dtpStartTime);
    place(6, 0, "End Time", dtpEndTime);
    place(0, 3, "Please Choose Date", dtpChosenDate);
    place(1, 3, "Token No", txtTokenNo);
    place(2, 3, "Appointment Start Time", dtpAppointmentStartTime);
    place(3, 3, "Appointment End Time", dtpAppointmentEndTime);
    place(4, 3, "Patient First Name", txtFirstName);
    place(5, 3, "Patient Last Name", txtLastName);
    place(6, 3, "Contact No", txtContactNo);
    boxes->setColumnStretch(6, 1);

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

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Click Here To Save This Record"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setToolTip(QStringLiteral("Click Here To Print This Record"));
    cmdPrint->setEnabled(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("Click Here To Close This Interface"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdSave, cmdPrint, cmdClose}) {
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }

    auto *main = new QVBoxLayout(this);
    main->addLayout(launchers);
    main->addLayout(boxes);
    main->addWidget(caption);
    main->addWidget(dgrdChannelingInfo, 1);
    main->addLayout(buttons);

    tmrErrMsg = new QTimer(this);
    tmrErrMsg->setObjectName(QStringLiteral("tmrErrMsg"));
    tmrErrMsg->setInterval(1000);
}

// ---- the steps of a booking ---------------------------------------------------------------------

void frmChannelingAppointments::applyDoctor(const QString &doctorId, const QString &specialization,
                                            const QString &channelingCharges,
                                            const QString &appointmentDuration)
{
    txtDoctorID->setText(doctorId);
    txtSpecialization->setText(specialization);
    txtChannelingCharges->setText(channelingCharges);
    txtAppointmentDuration->setText(appointmentDuration);
    for (QWidget *box :
         std::initializer_list<QWidget *>{txtDoctorID, txtSpecialization, txtChannelingCharges,
                                          txtAppointmentDuration, cmdCheckChannelingDays})
        box->setEnabled(true);
    cmdCheckChannelingDays->setFocus();
    // The day and its hours were the last doctor's.
    txtChosenDay->clear();
    dtpStartTime->setTime(midnight);
    dtpEndTime->setTime(midnight);
    for (QWidget *box :
         std::initializer_list<QWidget *>{txtChosenDay, dtpStartTime, dtpEndTime, dtpChosenDate})
        box->setEnabled(false);
    clearDate();
}

void frmChannelingAppointments::applyDay(const QString &day, QTime start, QTime end)
{
    txtChosenDay->setText(day);
    dtpStartTime->setTime(start);
    dtpEndTime->setTime(end);
    for (QWidget *box :
         std::initializer_list<QWidget *>{txtChosenDay, dtpStartTime, dtpEndTime, dtpChosenDate})
        box->setEnabled(true);
    clearDate();
    dtpChosenDate->setFocus();
}

// The date, the token and the slot are forgotten; the picker starts again at today.
void frmChannelingAppointments::clearDate()
{
    m_chosenDate = QDate();
    const QDate today = currentDate();
    dtpChosenDate->setMinimumDate(today);
    dtpChosenDate->setDate(today);
    m_dateEdited = false;
    txtTokenNo->clear();
    dtpAppointmentStartTime->setTime(midnight);
    dtpAppointmentEndTime->setTime(midnight);
}

void frmChannelingAppointments::dateChosen()
{
    m_dateEdited = false;
    const QDate date = dtpChosenDate->date();
    const DateRefusal refusal = refuseDate(date, txtChosenDay->text(), currentDate());
    if (refusal != DateRefusal::None) {
        showMessage(dateRefusalText(refusal, txtChosenDay->text()),
                    QStringLiteral("Incorrect Date!"), QMessageBox::Warning);
        clearDate();
        return;
    }
    RecordsetPtr rows;
    if (!runGuarded([&] {
            rows = appointmentsOfDoctorOn(currentConnection(), txtDoctorID->text(), date);
        })) {
        clearDate();
        return;
    }
    showRows(rows);
    QStringList ends;
    const int endColumn = rows->columnIndex("AppointmentEndTime");
    for (int p = 0; p < rows->recordCount(); ++p)
        ends << rows->storedAt(p, endColumn);
    const NextSlot slot =
        nextSlot(ends, dtpStartTime->time(), dtpEndTime->time(), txtAppointmentDuration->text());
    if (slot.outcome == NextSlot::NoDuration) {
        showMessage(noDurationText, noDurationTitle, QMessageBox::Critical);
        clearDate();
        return;
    }
    if (slot.outcome == NextSlot::DayFull) {
        showMessage(allSlotsBookedText, allSlotsBookedTitle, QMessageBox::Critical);
        closeInterface(this);
        return;
    }
    m_chosenDate = date;
    for (QWidget *box :
         std::initializer_list<QWidget *>{txtFirstName, txtLastName, txtContactNo, txtTokenNo,
                                          dtpAppointmentStartTime, dtpAppointmentEndTime})
        box->setEnabled(true);
    txtTokenNo->setText(QString::number(slot.token));
    dtpAppointmentStartTime->setTime(slot.start);
    dtpAppointmentEndTime->setTime(slot.end);
    cmdSave->setEnabled(true);
    if (txtFirstName->text().isEmpty())
        txtFirstName->setFocus();
}

// ---- Save and Print
// -------------------------------------------------------------------------------

bool frmChannelingAppointments::compulsoryMissing()
{
    bool missing = false;
    const auto mark = [&missing](QWidget *box, bool empty) {
        RecordWindow::colourBox(box, empty ? RecordWindow::missingColour()
                                           : RecordWindow::filledColour());
        missing = missing || empty;
    };
    mark(txtDoctorID, txtDoctorID->text().isEmpty());
    mark(txtChosenDay, txtChosenDay->text().isEmpty());
    mark(dtpChosenDate, !m_chosenDate.isValid() || dtpChosenDate->date() != m_chosenDate);
    mark(txtFirstName, txtFirstName->text().isEmpty());
    mark(txtLastName, txtLastName->text().isEmpty());
    mark(txtContactNo, txtContactNo->text().isEmpty());
    if (missing)
        showMessage(QStringLiteral(
                        "Error! Please Fill-in The Highlighted Textfields! They Are Compulsory!"),
                    QStringLiteral("Please Fill Highlighted Textfields"), QMessageBox::Critical);
    return missing;
}

void frmChannelingAppointments::save()
{
    if (compulsoryMissing())
        return;
    if (askYesNo(QStringLiteral("Are You Sure You Wish To Save This Record?"),
                 QStringLiteral("Save This Record?"))) {
        Appointment a;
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
        a.todaysDate = currentDate();
        Booking booking;
        if (runGuarded([&] { booking = bookAppointment(*currentConnection(), a); })) {
            if (booking.slot.outcome == NextSlot::Offered) {
                // Another window may have taken the slot shown: the boxes show what was stored.
                txtTokenNo->setText(QString::number(booking.slot.token));
                dtpAppointmentStartTime->setTime(booking.slot.start);
                dtpAppointmentEndTime->setTime(booking.slot.end);
                m_savedKey = booking.key;
                cmdSave->setEnabled(false);
                showMessage(QStringLiteral("The Record Was Saved Successfully!"),
                            QStringLiteral("Succesful Save Procedure"), QMessageBox::Information);
            } else {
                showMessage(booking.slot.outcome == NextSlot::DayFull ? allSlotsBookedText
                                                                      : noDurationText,
                            booking.slot.outcome == NextSlot::DayFull ? allSlotsBookedTitle
                                                                      : noDurationTitle,
                            QMessageBox::Critical);
                clearDate();
            }
        }
    }
    showDoctorsAppointments();
    cmdPrint->setEnabled(m_savedKey >= 0 && channelingReceiptAvailable());
}

// Every appointment of the doctor, of every date.
void frmChannelingAppointments::showDoctorsAppointments()
{
    if (runGuarded([this] { openAppointmentsOfDoctor(txtDoctorID->text()); }))
        showRows(rsAppointmentsOfDoctor);
}

void frmChannelingAppointments::showRows(RecordsetPtr rows)
{
    m_model->setRecordset(std::move(rows));
    fitGridColumns(dgrdChannelingInfo);
}

void frmChannelingAppointments::print()
{
    if (m_savedKey < 0)
        return;
    if (runGuarded([this] { printChannelingReceipt(m_savedKey); }))
        closeInterface(this);
}

// ---- key filter panels ------------------------------------------------------------------------

// The panel stands beside the box, over the empty space there, so nothing moves.
void frmChannelingAppointments::showPanel(QLabel *panel, QWidget *box)
{
    panel->adjustSize();
    const QRect r = box->geometry();
    panel->move(r.right() + 12, r.center().y() - panel->height() / 2);
    panel->raise();
    panel->show();
    tmrErrMsg->start();
}

void frmChannelingAppointments::tmrErrMsgTimer()
{
    picInvalidDataMsg->hide();
    picInvalidKeypressMsg->hide();
    tmrErrMsg->stop();
}

bool frmChannelingAppointments::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched == dtpChosenDate->calendarWidget()->window() &&
        dtpChosenDate->isEnabled())
        QTimer::singleShot(0, this, &frmChannelingAppointments::dateChosen);
    return QWidget::eventFilter(watched, event);
}
