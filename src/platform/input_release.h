#pragma once

namespace platform {

// Gives the keyboard and the pointer back to the X server before the program waits for another
// program that needs them (the screenshot tool's picker grabs both): closes the program's open
// menus and popups, drops a widget's grab, and makes sure that the server has heard of it
// before the wait, since the program answers nothing while it waits.
void releaseKeyboardAndPointer();

} // namespace platform
