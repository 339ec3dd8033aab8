#pragma once

namespace screencapture {

// Plays a short shutter click and returns once it has played, or at once when there is no sound
// output; a missing or broken audio device never stops a capture.
void playShutter();

} // namespace screencapture
