#pragma once

#include "AppointmentSlot.h"
#include "common/RecordsetModel.h"

#include <QPointer>
#include <QProperty>
#include <QWidget>

class ActionBar;
class BoxForm;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimeEdit;
class QTimer;
class frmDoctorSearchChanneling;
class frmSelectADay;

// Books a patient into a doctor's channeling hours: the doctor from the pick-list, one of the
// doctor's days from the day chooser, then a date, which gives the token and the slot.
class frmChannelingAppointments : public QWidget
{
    Q_OBJECT
public:
    explicit frmChannelingAppointments(QWidget *parent = nullptr);
    ~frmChannelingAppointments() override;

    QLineEdit *txtDoctorID, *txtSpecialization, *txtChannelingCharges, *txtAppointmentDuration,
        *txtChosenDay, *txtTokenNo, *txtFirstName, *txtLastName, *txtContactNo;
    QTimeEdit *dtpStartTime, *dtpEndTime, *dtpAppointmentStartTime, *dtpAppointmentEndTime;
    QDateEdit *dtpChosenDate;
    QTableView *dgrdChannelingInfo;
    QPushButton *cmdLaunchDocSearch, *cmdCheckChannelingDays, *cmdSave, *cmdPrint, *cmdClose;
    QLabel *picInvalidDataMsg, *picInvalidKeypressMsg;
    QTimer *tmrErrMsg;

    // The pick-list's Apply: another doctor empties the day, the date, the token and the slot.
    void applyDoctor(const QString &doctorId, const QString &specialization,
                     const QString &channelingCharges, const QString &appointmentDuration);
    // The day chooser's OK: another day empties the date, the token and the slot.
    void applyDay(const QString &day, QTime start, QTime end);

    // The date picker's calendar has closed: the date's token and slot are worked out.
    void dateChosen();
    void save();
    void print();
    void tmrErrMsgTimer();

    // The key of the appointment this window stored last, or -1.
    qint64 savedAppointment() const { return m_savedKey; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void clearDate();
    void showDoctorsAppointments();
    void showRows(RecordsetPtr rows);

    ActionBar *m_bar;
    BoxForm *m_form;
    RecordsetModel *m_model;
    QDate m_chosenDate;        // the date the token and slot were worked out for; null when none
    bool m_dateEdited = false; // the picker's date changed since the last date choice
    // The window's state, which its bar follows.
    QProperty<qint64> m_savedKey{-1};
    QProperty<bool> m_doctorChosen{false}; // the doctor's boxes filled: the day may be chosen
    QProperty<bool> m_dayChosen{false};    // the day's boxes filled: the date may be chosen
    QProperty<bool> m_slotOffered{false};  // a date gave a slot: the patient's boxes are open
    bool m_patientBooked = false; // the patient's boxes hold the booking just saved, for Print
    // The slot worked out has been booked: Save waits for a date.
    QProperty<bool> m_slotBooked{false};
    QPointer<frmDoctorSearchChanneling> m_doctorList;
    QPointer<frmSelectADay> m_dayChooser;
};
