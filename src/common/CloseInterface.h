#pragma once

class QWidget;

// The question a child window's own close button asks; Yes closes the window (its MDI frame too).
void askToCloseInterface(QWidget *window);

// Closes the window, through its MDI frame when it has one.
void closeInterface(QWidget *window);
