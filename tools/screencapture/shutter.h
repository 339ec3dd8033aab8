#pragma once

namespace screencapture {

// Starts the shutter click in a helper process beside this program and returns at once: the
// click plays while the caller takes up the capture, and a missing or broken audio device never
// delays or stops a capture. Nothing happens when the helper cannot be started.
void startShutter();

} // namespace screencapture
