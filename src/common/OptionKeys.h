#pragma once

#include <QList>

class QAbstractButton;

// A group of options as every desktop program takes it from the keyboard: an arrow in any
// direction chooses the next option (Right, Down) or the one before (Left, Up) among those
// enabled, wrapping round, and the focus goes with it; Space still chooses the focused one. The
// option is chosen by a click, so the group acts as when it is clicked. The buttons' own arrows
// move the focus only, and only where the next option stands in the arrow's direction.
void chooseByArrows(const QList<QAbstractButton *> &options);

// End and Home in any open list of a drop-down box go to its last and first entry (those
// enabled), also while nothing is chosen yet: the list view alone goes to the first entry from no
// current one, whatever the key. Taken once for the whole program, as its application starts
// (and a test's, by the test support); calling it again does nothing.
void takeListEndsByKeys();
