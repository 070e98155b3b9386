#include "References.h"

#include <QStringList>

QList<bool> referencesHeld(const Database &db, const QList<ReferringColumn> &columns,
                           const QString &id)
{
    QList<bool> held(columns.size(), false);
    if (columns.isEmpty())
        return held;
    QStringList asks;
    for (const ReferringColumn &c : columns)
        asks << QStringLiteral(R"(EXISTS (SELECT 1 FROM "%1" WHERE "%2" = ?1))")
                    .arg(QLatin1StringView(c.table), QLatin1StringView(c.column));
    Statement st(db, QStringLiteral("SELECT ") + asks.join(QLatin1Char(',')));
    st.bindText(1, id);
    if (st.step())
        for (qsizetype i = 0; i < columns.size(); ++i)
            held[i] = st.int64(int(i)) != 0;
    return held;
}
