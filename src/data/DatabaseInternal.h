#pragma once

// What the files of the connection (Database.cpp, FileChecks.cpp, SchemaCheck.cpp,
// Transaction.cpp) share among themselves; nothing outside the data layer includes it.

#include "Database.h"

#include <QString>
#include <QStringList>
#include <sqlite3.h>

inline QString sqliteMessage(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// The database file as the connection opened it, through the file layer; null when it has none.
sqlite3_file *openedFile(sqlite3 *db);

void setAsideForeignLog(sqlite3 *db, const QString &path);

void checkSchema(const Database &db, const QStringList &present);
