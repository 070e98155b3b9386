#pragma once

#include <memory>

class DatabaseLock;

// Takes the program's database file for this copy of the program, to be kept for as long as it
// runs (keepDatabaseLock). When another copy already has the file open, or the lock cannot be
// taken, the user is told so and null is returned: this copy must then end without touching the
// file.
std::unique_ptr<DatabaseLock> claimDatabase();

// Once the splash is up: the database opened for the run and its whole check begun beside the
// splash and the login window (FileCheck); every file the run opens anew is checked so too. A
// file that cannot be opened, or that its check refuses, is told by name as soon as it is known,
// whatever window is up, and the program ends without writing into it.
void openDatabaseForTheRun();
