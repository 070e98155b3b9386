/*
 * Hashes and checks passwords with the sodium library, which each hashing call first starts
 * through ensureSodium. A test may register a watch that runs as each hash is made or checked.
 * Clear password bytes live only in ClearBytes copies, which are zeroed when they go out of scope.
 * Stored values that are not Argon2id strings are compared as older clear text.
 */
#include "Passwords.h"

#include <sodium.h>
#include <stdexcept>

namespace {
void ensureSodium()
{
    // The static runs sodium_init once; a failing result stays stored, so every later call throws
    // again.
    static const int ready = sodium_init();
    if (ready < 0)
        throw std::runtime_error("the password library could not start");
}
// The UTF-8 copy of a clear password handed to the library; wiped as it goes.
struct ClearBytes
{
    QByteArray bytes;
    explicit ClearBytes(const QString &text) : bytes(text.toUtf8()) {}
    ~ClearBytes() { sodium_memzero(bytes.data(), size_t(bytes.size())); }
    ClearBytes(const ClearBytes &) = delete;
    ClearBytes &operator=(const ClearBytes &) = delete;
};
std::function<void()> &hashingWatch()
{
    static std::function<void()> watch;
    return watch;
}

void hashing()
{
    ensureSodium();
    if (hashingWatch())
        hashingWatch()();
}
} // namespace

void watchPasswordHashing(std::function<void()> watch)
{
    hashingWatch() = std::move(watch);
}

void wipePassword(QString &password)
{
    // QString::data() would first copy shared characters, wiping only the copy; hence only an
    // unshared string is overwritten.
    if (password.isDetached())
        sodium_memzero(password.data(), size_t(password.size()) * sizeof(QChar));
    password.clear();
}

bool isPasswordHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

QString makePasswordHash(const QString &password)
{
    hashing();
    const ClearBytes utf8(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.bytes.constData(), quint64(utf8.bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // crypto_pwhash_str writes a NUL-terminated ASCII string, read here up to that NUL.
    return QString::fromLatin1(out);
}

bool passwordMatches(const QString &typed, const QVariant &stored)
{
    // A null or invalid stored value matches no typed password, not even an empty one.
    if (stored.isNull() || !stored.isValid())
        return false;
    const QString value = stored.toString();
    if (isPasswordHash(value)) {
        hashing();
        const QByteArray hash = value.toLatin1();
        const ClearBytes utf8(typed);
        return crypto_pwhash_str_verify(hash.constData(), utf8.bytes.constData(),
                                        quint64(utf8.bytes.size())) == 0;
    }
    // Older clear passwords: exact, letter case included, compared in constant time.
    const ClearBytes a(typed);
    const ClearBytes b(value);
    return a.bytes.size() == b.bytes.size() &&
           sodium_memcmp(a.bytes.constData(), b.bytes.constData(), size_t(a.bytes.size())) == 0;
}
