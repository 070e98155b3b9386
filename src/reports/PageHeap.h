#pragma once

// Keeps the memory a printed page frees for the next page instead of giving it back to the
// system. Called once, first thing in the main of every program that prints reports.
void keepHeapBetweenPages();

// Gives the heap's free memory back to the system: called when what a preview held is let go,
// so a closed preview leaves the program as large as before it opened.
void giveFreedHeapBack();
