#pragma once

class QWidget;

// Closes a window through its frame in the main window when it has one, so the frame goes too.
void closeChildWindow(QWidget *window);
