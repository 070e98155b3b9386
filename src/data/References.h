#pragma once

#include "Database.h"

#include <QList>
#include <QString>

// A column of another table that names a record by its identifier.
struct ReferringColumn
{
    const char *table = nullptr;
    const char *column = nullptr;
};

// Whether rows of other tables name an identifier, one answer for each referring column. One
// statement asks every table at once, so the check costs a single read however many tables may
// refer; its text is put together once, when the window is set up. The names come from the
// callers' declarations, checked against the schema; the identifier is bound.
class ReferencesQuery
{
public:
    explicit ReferencesQuery(const QList<ReferringColumn> &columns);
    QList<bool> held(const Database &db, const QString &id) const;

private:
    qsizetype m_columns = 0;
    QString m_sql;
};
