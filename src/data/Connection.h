#pragma once

#include "Recordset.h"

#include <functional>
#include <memory>

class DatabaseLock;
class FileCheck;

// The one connection of the run. Every recordset and transaction shares it, so a write never
// waits for a lock held by another connection of the same program.
extern std::shared_ptr<Database> dbConnection;

// The database file: kvr.mdb in the program's own folder unless a test fixture sets another.
QString databasePath();
void setDatabasePath(const QString &path);

// Opens the connection unless it is already open on the database path and sound; a changed path,
// a file replaced under it or a failure that broke it opens it anew. Recordsets opened on an
// earlier connection keep it alive and keep working on it. Where the run keeps the one-copy lock,
// a connection opened anew takes it on the file carrying the name first, and is refused when
// another copy of the program holds that file. A connection whose check found another file at
// the path than its own is opened anew too.
void openConnection();

// The one-copy lock taken at the start of the run, kept until it ends or moves to the file a
// connection is opened on anew.
void keepDatabaseLock(std::unique_ptr<DatabaseLock> lock);

// From the start of the program on, every file the connection is opened on is checked whole
// beside the windows (FileCheck), and nothing is written into it before its check has passed.
// `begun` is given each check as it starts, so that the program follows it. An empty function
// makes no more checks.
void checkEachFileOpened(std::function<void(FileCheck &)> begun);

// The whole check of the file the connection has open; null where none was made.
std::shared_ptr<FileCheck> fileCheck();

// The connection of the moment, opening one if there is none yet.
std::shared_ptr<Database> currentConnection();

// Before the program ends or its user signs off: a database file taken away meanwhile has the
// rows the program saved in it kept beside it, and a log another program put beside it is set
// aside (Database::checkFiles). Every saved row is in the file already.
void checkConnectionFiles();
