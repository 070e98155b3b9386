#pragma once

#include <QString>

// The signed-in user, which every window can read. Set at sign-in; log off clears none of them.
inline QString currentUserFullName;
inline QString currentUserRole;
inline QString currentUserID;
