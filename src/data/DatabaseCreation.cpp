#include "DatabaseCreation.h"

#include "Database.h"
#include "Passwords.h"
#include "Schema.h"

#include <QFile>
#include <QFileInfo>

void createDatabase(const QString &path, const QString &adminUser, const QString &adminPassword)
{
    if (QFileInfo::exists(path))
        throw DbError(
            QStringLiteral("The file \"%1\" already exists; it was left as it is.").arg(path));
    if (adminUser.trimmed().isEmpty())
        throw DbError(QStringLiteral("The first account needs a user name."));
    try {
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
        admin.bindText(2, makePasswordHash(adminPassword));
        admin.run();
        t.commit();
    } catch (...) {
        // A half-made database must not be mistaken for a good one at the next start.
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(path + QLatin1StringView(suffix));
        throw;
    }
}
