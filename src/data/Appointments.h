#pragma once

#include "Recordset.h"

#include <QDate>
#include <QTime>

// One channeling appointment as it is stored, column by column.
struct Appointment
{
    QString doctorId;
    QDate chosenDate;
    int tokenNo = 0;
    QString specialization;
    QString channelingCharges;
    QString appointmentDuration;
    QString chosenDay;
    QTime startTime; // the chosen day's hours
    QTime endTime;
    QTime appointmentStartTime; // the slot, stored as time text
    QTime appointmentEndTime;
    QString firstName;
    QString lastName;
    QString contactNo;
    QDate todaysDate;
};

// The stored end times of the doctor's bookings on the date, in the order they were booked.
QStringList bookedEndTimes(const Database &db, const QString &doctorId, QDate date);

// The doctor's appointments on the date with the eight columns the appointments grid shows
// (DoctorID, TokenNo, AppointmentStartTime, AppointmentEndTime, FirstName, LastName, ContactNo,
// ChosenDate), in booking order.
RecordsetPtr appointmentsOfDoctorOn(std::shared_ptr<Database> db, const QString &doctorId,
                                    QDate date);

// Adds the row and gives back its key. The table refuses a second row with the same doctor,
// date and token.
qint64 insertAppointment(const Database &db, const Appointment &appointment);
