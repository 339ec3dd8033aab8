#pragma once

namespace platform {

// Whether a compositing manager runs on the X screen, which window opacity needs: without one
// a translucent window is drawn opaque.
enum class Compositing {
    Unknown, // no X display to ask (offscreen, Wayland...)
    Present,
    Absent,
};

// Asks the X server whether the _NET_WM_CM_S<screen> selection of the default screen has an owner.
Compositing compositing();

} // namespace platform
