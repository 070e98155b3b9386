#pragma once

#include "Recordset.h"

// The accounts window's own browse of UserAccount: every column but the login name and the
// password, so neither ever reaches its grid.
RecordsetPtr openUserAccountsBrowse();

// True when an account already signs in with this user name (compared as sign-in compares it,
// ignoring letter case).
bool isUsernameTaken(const Database &db, const QString &username);

// True when the row is the only account whose designation is "Administrator".
bool isLastAdministrator(const Database &db, qint64 rowId);
