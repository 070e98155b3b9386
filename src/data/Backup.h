#pragma once

#include <QString>

// Copies the database at sourcePath to target with SQLite's online backup API, so the copy is a
// consistent snapshot of what was committed even while the program keeps writing. The copy goes
// to a temporary file beside the target, is checked, and only then renamed over the target; on
// any failure the target is left as it was. A target that is the source file itself, or one of
// the files SQLite keeps beside it (-wal, -shm, -journal), is refused. Temporary files left in the
// target folder by a backup that was killed are removed; a running backup keeps its own locked.
// Returns false on failure, with the reason in why when given, and busy set when the failure was
// another program holding the database past the five-second wait, which may pass.
bool backupDatabase(const QString &sourcePath, const QString &target, QString *why = nullptr,
                    bool *busy = nullptr);
