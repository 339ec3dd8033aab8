#pragma once

namespace platform {

// True while a mouse button is held down, as the X server has it now: also while the window
// manager holds the pointer to move or resize a window, when the program gets no event of it.
// False off X11.
bool pointerButtonHeld();

} // namespace platform
