#pragma once

namespace platform {

// Gives the keyboard and the pointer back to the X server before the program waits for another
// program that needs them (the screenshot tool's picker grabs both): closes the program's open
// menus and popups, drops a widget's grab, and makes sure that the server has heard of it
// before the wait, since the user's input waits for the wait's end (the event loop runs on
// meanwhile, for everything else: serving_wait.h).
void releaseKeyboardAndPointer();

} // namespace platform
