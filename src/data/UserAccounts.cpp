#include "UserAccounts.h"

#include "Connection.h"

namespace {

constexpr const char *usernameTakenSql = R"(
SELECT EXISTS (SELECT 1 FROM "UserAccount" WHERE "Username" = ?1 COLLATE NOCASE)
)";

constexpr const char *lastAdministratorSql = R"(
SELECT EXISTS (SELECT 1 FROM "UserAccount" WHERE rowid = ?1 AND "Designation" = 'Administrator')
   AND NOT EXISTS (SELECT 1 FROM "UserAccount" WHERE rowid <> ?1 AND "Designation" = 'Administrator')
)";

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
