#pragma once

#include "Database.h"

#include <optional>

// The account a sign-in attempt looks up by its user name.
struct SignInAccount
{
    qint64 rowId = -1;
    QString userID;
    QString firstName;
    QString lastName;
    QString designation;
    QVariant password; // null when the account has none
    FileIdentity file; // the database file it was read from
};

// The first account (in insertion order) whose user name equals the typed one, ignoring letter
// case as the user names have always been compared.
std::optional<SignInAccount> findSignInAccount(const Database &db, const QString &userName);

// Replaces a password still stored in the clear by its hash, once its owner has signed in with
// it. The row is changed only while it still holds that clear password.
void replaceClearPassword(const Database &db, qint64 rowId, const QString &clearPassword);
