#pragma once

#include "Recordset.h"

#include <optional>

// The accounts window's own browse of UserAccount: every column but the login name and the
// password, so neither ever reaches its grid.
RecordsetPtr openUserAccountsBrowse();

// True when an account already signs in with this user name (compared as sign-in compares it,
// ignoring letter case).
bool isUsernameTaken(const Database &db, const QString &username);

// True when the row is the only account whose designation is "Administrator".
bool isLastAdministrator(const Database &db, qint64 rowId);

// An account's row and its stored password (a hash, or a plain text from an older file).
struct StoredPassword
{
    qint64 rowId;
    QVariant hash;
};
std::optional<StoredPassword> storedPassword(const Database &db, const QString &userID);

// Replaces the password of the account row.
void setPasswordHash(const Database &db, qint64 rowId, const QString &hash);
