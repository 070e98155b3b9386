/*
 * Works out a table's next identifier as its prefix plus four digits. The number is one past the
 * higher of two values: the largest number found in the table, and the largest kept in
 * IdentifierNumbers.
 */
#include "RecordIds.h"

#include <algorithm>

namespace {
constexpr const char *highestSavedSql = R"(
SELECT "Highest" FROM "IdentifierNumbers" WHERE "Prefix" = ?1)";
} // namespace

std::optional<QString> generateNextID(const QString &prefix, int n)
{
    if (n < 1 || n > 9999)
        return std::nullopt;
    // Example: prefix ABC with n 42 gives ABC0042; n 10000 gives nothing.
    return prefix + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

int highestIdNumber(const Database &db, const TableDef &table)
{
    if (!table.prefix)
        return 0;
    // Only well-formed identifiers of the prefix count: three letters and four digits.
    Statement st(db, QStringLiteral("SELECT MAX(CAST(substr(\"%1\", 4) AS INTEGER)) FROM \"%2\" "
                                    "WHERE substr(\"%1\", 1, 3) = ? AND length(\"%1\") = 7 "
                                    "AND substr(\"%1\", 4) GLOB '[0-9][0-9][0-9][0-9]'")
                         .arg(table.identifierColumn(), QLatin1StringView(table.name)));
    st.bindText(1, QString::fromLatin1(table.prefix));
    // MAX over no matching row is null, which reads as 0.
    return st.step() && !st.isNull(0) ? int(st.int64(0)) : 0;
}

int highestIdNumberSaved(const Database &db, const TableDef &table)
{
    if (!table.prefix)
        return 0;
    Statement st(db, QString::fromLatin1(highestSavedSql));
    st.bindText(1, QString::fromLatin1(table.prefix));
    return st.step() && !st.isNull(0) ? int(st.int64(0)) : 0;
}

std::optional<NextId> nextIdentifier(const Database &db, const TableDef &table)
{
    // Example: a stored highest of 12 and a saved highest of 15 give n 16 and ABC0016; with 9999
    // saved, n is 10000 and nothing comes back.
    const int n = std::max(highestIdNumber(db, table), highestIdNumberSaved(db, table)) + 1;
    const auto id = generateNextID(QLatin1StringView(table.prefix), n);
    if (!id)
        return std::nullopt;
    return NextId{*id, n};
}
