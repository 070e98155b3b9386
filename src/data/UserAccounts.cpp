/*
 * Runs the account queries behind the accounts window. Each helper prepares one SQL statement on
 * the database it is given, binds its parameters and reads only the first row. The two yes/no
 * checks share ask, which reads column 0 of an EXISTS query. The browse is opened through the
 * current connection with a fixed list of columns.
 */
#include "UserAccounts.h"

#include "Connection.h"

namespace {

// NOCASE folds only ASCII letters, so "Admin" and "admin" count as the same name.
constexpr const char *usernameTakenSql = R"(
SELECT EXISTS (SELECT 1 FROM "UserAccount" WHERE "Username" = ?1 COLLATE NOCASE)
)";

// ?1 is bound once and used in both halves. A row that is not an Administrator gives false even
// when no Administrator exists at all.
constexpr const char *lastAdministratorSql = R"(
SELECT EXISTS (SELECT 1 FROM "UserAccount" WHERE rowid = ?1 AND "Designation" = 'Administrator')
   AND NOT EXISTS (SELECT 1 FROM "UserAccount" WHERE rowid <> ?1 AND "Designation" = 'Administrator')
)";

constexpr const char *storedPasswordSql = R"(
SELECT rowid, "Password" FROM "UserAccount" WHERE "UserID" = ?1
)";

constexpr const char *setPasswordSql = R"(
UPDATE "UserAccount" SET "Password" = ?1 WHERE rowid = ?2
)";

// An EXISTS query always returns one row, so step() is true and the first column holds 0 or 1.
bool ask(const Database &db, const char *sql, const QVariant &value)
{
    Statement st(db, QString::fromLatin1(sql));
    st.bind(1, value);
    return st.step() && st.int64(0) != 0;
}

} // namespace

RecordsetPtr openUserAccountsBrowse()
{
    return Recordset::openTable(currentConnection(), tableDef(u"UserAccount"), {}, {},
                                {QStringLiteral("UserID"), QStringLiteral("FirstName"),
                                 QStringLiteral("LastName"), QStringLiteral("EMail"),
                                 QStringLiteral("Designation")});
}

bool isUsernameTaken(const Database &db, const QString &username)
{
    return ask(db, usernameTakenSql, username);
}

bool isLastAdministrator(const Database &db, qint64 rowId)
{
    return ask(db, lastAdministratorSql, rowId);
}

// Returns nullopt when no account has the UserID. When several rows match, only the first is
// returned.
std::optional<StoredPassword> storedPassword(const Database &db, const QString &userID)
{
    Statement st(db, QString::fromLatin1(storedPasswordSql));
    st.bindText(1, userID);
    if (!st.step())
        return std::nullopt;
    return StoredPassword{st.int64(0), st.value(1)};
}

void setPasswordHash(const Database &db, qint64 rowId, const QString &hash)
{
    Statement st(db, QString::fromLatin1(setPasswordSql));
    st.bindText(1, hash);
    st.bind(2, rowId);
    st.run();
}
