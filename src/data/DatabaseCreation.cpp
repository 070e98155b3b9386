#include "DatabaseCreation.h"

#include "Database.h"
#include "Passwords.h"
#include "Schema.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void createDatabase(const QString &path, const QString &adminUser, const QString &adminPassword)
{
    if (adminUser.trimmed().isEmpty())
        throw DbError(QStringLiteral("The first account needs a user name."));
    if (adminPassword.isEmpty())
        throw DbError(QStringLiteral("The first account needs a password."));
    if (adminPassword.size() > maxPasswordLength)
        throw DbError(QStringLiteral("A password may have at most 1,024 characters."));

    // The file is made here, in one step that fails when anything is already at the path, and
    // readable by its owner only: it holds every patient's details and the password hashes.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST)
            throw DbError(
                QStringLiteral("The file \"%1\" already exists; it was left as it is.").arg(path));
        throw DbError(QStringLiteral("The file \"%1\" cannot be created: %2.")
                          .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    const bool ownerOnly = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    // On failure only what was made here goes: a companion file that was there before is not
    // this run's to remove.
    QStringList made{path};
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        if (!QFileInfo::exists(path + QLatin1StringView(suffix)))
            made << path + QLatin1StringView(suffix);
    try {
        if (!ownerOnly)
            throw DbError(QStringLiteral("The file \"%1\" cannot be made private.").arg(path));
        // Hashed before the transaction, as every password is: the hash takes long.
        const QString adminHash = makePasswordHash(adminPassword);
        Database db(path, Database::Mode::CreateNew);
        Transaction t(db);
        for (const QString &sql : schemaStatements()) {
            Statement st(db, sql);
            st.run();
        }
        Statement admin(
            db, QStringLiteral(
                    "INSERT INTO \"UserAccount\" (\"UserID\", \"FirstName\", \"LastName\", "
                    "\"EMail\", \"Designation\", \"Username\", \"Password\") "
                    "VALUES ('EMP0001', 'System', 'Administrator', '-', 'Administrator', ?, ?)"));
        admin.bindText(1, adminUser);
        admin.bindText(2, adminHash);
        admin.run();
        t.commit();
    } catch (...) {
        // A half-made database must not be mistaken for a good one at the next start.
        for (const QString &file : std::as_const(made))
            QFile::remove(file);
        throw;
    }
}
