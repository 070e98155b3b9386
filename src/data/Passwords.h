#pragma once

#include <QString>
#include <QVariant>
#include <functional>

// The longest password any box takes or the creation tool accepts, so every password that can
// be made can also be typed into the login box.
constexpr int maxPasswordLength = 1024;

// The stored password form: an Argon2id hash in the PHC string format with a fresh random salt.
QString makePasswordHash(const QString &password);

// True when the typed password matches the stored value: a PHC hash is checked by the hashing
// library; any other stored value is an older clear password, compared exactly. Null matches
// nothing.
bool passwordMatches(const QString &typed, const QVariant &stored);

bool isPasswordHash(const QString &stored);

// Called as each hash is made or checked: a test sees there what holds the database meanwhile.
void watchPasswordHashing(std::function<void()> watch); // empty: none

// Overwrites the string's characters, when no other copy shares them, and empties it.
void wipePassword(QString &password);
