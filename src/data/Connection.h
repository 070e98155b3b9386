#pragma once

#include "Recordset.h"

#include <memory>

// The current connection; replaced, not reused, by every call of openConnection. Recordsets
// opened on an earlier connection keep it alive and keep working on it.
extern std::shared_ptr<Database> dbConnection;

// The database file: kvr.mdb in the program's own folder unless a test fixture sets another.
QString databasePath();
void setDatabasePath(const QString &path);

void openConnection();

// The connection of the moment, opening one if there is none yet.
std::shared_ptr<Database> currentConnection();
