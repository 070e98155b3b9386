/*
 * Looks an account up by user name and rewrites a clear-text password as its hash, each with one
 * parameterised statement on the given database.
 */
#include "SignIn.h"

#include "Passwords.h"

namespace {

// NOCASE folds only ASCII letters, so case differences in other letters still count. ORDER BY
// rowid makes the earliest inserted account win when several match.
constexpr const char *findAccountSql = R"(
SELECT rowid, "UserID", "FirstName", "LastName", "Designation", "Password"
FROM "UserAccount"
WHERE "Username" = ?1 COLLATE NOCASE
ORDER BY rowid
LIMIT 1)";

constexpr const char *replaceClearPasswordSql = R"(
UPDATE "UserAccount" SET "Password" = ?1
WHERE rowid = ?2 AND "Password" = ?3)";

} // namespace

std::optional<SignInAccount> findSignInAccount(const Database &db, const QString &userName)
{
    Statement st(db, QString::fromLatin1(findAccountSql));
    st.bindText(1, userName);
    if (!st.step())
        return std::nullopt;
    SignInAccount a;
    a.rowId = st.int64(0);
    a.userID = st.text(1);
    a.firstName = st.text(2);
    a.lastName = st.text(3);
    a.designation = st.text(4);
    a.password = st.isNull(5) ? QVariant() : QVariant(st.text(5));
    a.file = db.identity();
    return a;
}

void replaceClearPassword(const Database &db, qint64 rowId, const QString &clearPassword)
{
    Statement st(db, QString::fromLatin1(replaceClearPasswordSql));
    st.bindText(1, makePasswordHash(clearPassword));
    st.bind(2, rowId);
    st.bindText(3, clearPassword);
    st.run();
}
