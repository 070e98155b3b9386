#pragma once

#include <QString>

// The shared values every window can read. Set at sign-in and by the admission steps;
// log off clears none of them.
inline QString currentUserFullName;
inline QString currentUserRole;
inline QString currentUserID;
inline QString newPatientID;
inline QString newGuardianID;
