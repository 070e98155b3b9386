#pragma once

#include <QList>
#include <QStringList>
#include <utility>

class QWidget;

// Which of a window's controls are on, as one function of the window's state derives them: a
// record window's (RecordWindow::states, applied as each operation ends) and a window with an
// action bar (ActionBarSetup::states, applied whenever the state it reads changes). Each control
// appears once.
using ActionStates = QList<std::pair<QWidget *, bool>>;

// Sets each control as the list says.
void applyEnabledStates(const ActionStates &states);
// The controls whose enabled state is not the one the list gives them (by object name): empty
// while a window stands as its state says.
QStringList statesNotHeld(const ActionStates &states);
