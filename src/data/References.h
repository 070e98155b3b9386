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

// For each referring column, whether a row of its table names this identifier. One statement asks
// every table at once, so the check costs a single read however many tables may refer. The names
// come from the callers' declarations, checked against the schema; the identifier is bound.
QList<bool> referencesHeld(const Database &db, const QList<ReferringColumn> &columns,
                           const QString &id);
