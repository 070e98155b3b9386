/*
 * Books one appointment inside a single transaction, working out its slot from the end times
 * stored for that doctor and date.
 */
#include "Booking.h"

Booking bookAppointment(Database &db, Appointment appointment)
{
    Transaction transaction(db);
    Booking booking;
    booking.slot =
        nextSlot(bookedEndTimes(db, appointment.doctorId, appointment.chosenDate),
                 appointment.startTime, appointment.endTime, appointment.appointmentDuration);
    // When no slot is offered, the function returns before any insert or commit.
    if (booking.slot.outcome != NextSlot::Offered)
        return booking;
    appointment.tokenNo = booking.slot.token;
    appointment.appointmentStartTime = booking.slot.start;
    appointment.appointmentEndTime = booking.slot.end;
    // The key of the inserted row is returned in the Booking for printing the receipt.
    booking.key = insertAppointment(db, appointment);
    transaction.commit();
    return booking;
}
