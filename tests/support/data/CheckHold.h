#pragma once

#include <QtGlobal>

// Every whole check of a file that has read that many of its pages (0: none) waits before it
// reads on, as the check of a large file on a slow disk takes its time, until letChecksGo; a
// check stopped meanwhile still ends at once.
void holdChecksAfter(qint64 pages);
void letChecksGo();
