#pragma once

// Registers every window that exists (the one list of them); the program calls it once at start.
void registerAllWindows();
