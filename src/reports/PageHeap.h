#pragma once

// Keeps the memory a printed page frees for the next page instead of giving it back to the
// system. Called once, first thing in the main of every program that prints reports.
void keepHeapBetweenPages();
