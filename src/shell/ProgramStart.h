#pragma once

#include <memory>

class DatabaseLock;

// Takes the program's database file for this copy of the program, to be kept for as long as it
// runs (keepDatabaseLock). When another copy already has the file open, or the lock cannot be
// taken, the user is told so and null is returned: this copy must then end without touching the
// file.
std::unique_ptr<DatabaseLock> claimDatabase();
