#pragma once

#include <QString>

// Writes a new database at the path with every table of the schema and one first account of
// designation "Administrator". Refuses an existing file. Throws DbError.
void createDatabase(const QString &path, const QString &adminUser, const QString &adminPassword);
