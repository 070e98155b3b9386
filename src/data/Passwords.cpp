#include "Passwords.h"

#include <sodium.h>
#include <stdexcept>

namespace {
void ensureSodium()
{
    static const int ready = sodium_init();
    if (ready < 0)
        throw std::runtime_error("the password library could not start");
}
} // namespace

bool isPasswordHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

QString makePasswordHash(const QString &password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool passwordMatches(const QString &typed, const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid())
        return false;
    const QString value = stored.toString();
    if (isPasswordHash(value)) {
        ensureSodium();
        const QByteArray hash = value.toLatin1();
        const QByteArray utf8 = typed.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) ==
               0;
    }
    // Older clear passwords: exact, letter case included, compared in constant time.
    const QByteArray a = typed.toUtf8();
    const QByteArray b = value.toUtf8();
    return a.size() == b.size() &&
           sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}
