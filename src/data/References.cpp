/*
 * Builds one SELECT of EXISTS tests, one per referring column, all sharing parameter ?1; held
 * binds the id and reads back which columns contain it.
 */
#include "References.h"

#include <QStringList>

ReferencesQuery::ReferencesQuery(const QList<ReferringColumn> &columns) : m_columns(columns.size())
{
    QStringList asks;
    for (const ReferringColumn &c : columns)
        asks << QStringLiteral(R"(EXISTS (SELECT 1 FROM "%1" WHERE "%2" = ?1))")
                    .arg(QLatin1StringView(c.table), QLatin1StringView(c.column));
    if (!asks.isEmpty())
        m_sql = QStringLiteral("SELECT ") + asks.join(QLatin1Char(','));
}

QList<bool> ReferencesQuery::held(const Database &db, const QString &id) const
{
    QList<bool> held(m_columns, false);
    // With no columns there is no statement and the list is empty.
    if (m_sql.isEmpty())
        return held;
    Statement st(db, m_sql);
    st.bindText(1, id);
    if (st.step())
        for (qsizetype i = 0; i < m_columns; ++i)
            held[i] = st.int64(int(i)) != 0;
    return held;
}
