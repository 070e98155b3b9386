#pragma once

// A control's access key (Alt and the underlined letter, or the letter alone in a message box)
// acts as it is pressed, as Return does: a button is clicked at once, a label's control takes the
// focus. Qt clicks a button only once its pressed look has shown, and the keys typed meanwhile
// went to the control that had the focus (a list's grid, whose type-to-find moved its row). A key
// that several controls of the window share moves the focus to the next of them and presses
// none. The key is the window's own: in a child window of the work area it wins over the main
// window's menu bar. Taken once for the whole program, as its application starts (and a test's,
// by the test support); calling it again does nothing.
void takeAccessKeysAtOnce();
