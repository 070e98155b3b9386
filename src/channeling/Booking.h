#pragma once

#include "AppointmentSlot.h"
#include "data/Appointments.h"

// What a Save did: the slot it worked out, and the stored row's key when it stored one.
struct Booking
{
    NextSlot slot;
    qint64 key = -1;
};

// Works out the token and slot again inside one transaction, from the bookings stored at that
// moment, and stores the appointment with them; nothing is stored unless a slot is offered. Two
// Saves of one slot, from one window or two, get two tokens.
Booking bookAppointment(Database &db, Appointment appointment);
