#pragma once

namespace orv {

// Shows the programs' own windows to accessibility tools as windows and dialogs, named by their
// titles. Qt gives a widget class it does not know the role of a pane in a window ("filler" to
// AT-SPI), whatever it is. Call once, after the application object is made.
void exposeWindowRoles();

} // namespace orv
