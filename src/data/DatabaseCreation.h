#pragma once

#include <QString>

// Writes a new database at the path with every table of the schema and one first account of
// designation "Administrator", readable by its owner only. Refuses an existing file (or anything
// else at the path), an empty password and one longer than maxPasswordLength. Throws DbError.
void createDatabase(const QString &path, const QString &adminUser, const QString &adminPassword);
