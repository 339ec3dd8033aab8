#pragma once

class QCoreApplication;

namespace ButtonPressKept {

// A button held down keeps its press when its window's activation ends before the release.
//
// A window manager that gives the focus on a click in a window's content to no toolbar (openbox,
// for the program's modal windows, typed toolbars to keep their frame bare) leaves the focus on
// another program when the user clicks such a window after turning to that program. The toolkit
// ends a window's activation a moment after the window lost the focus, waiting for a focus that
// might come back: a press read in that moment reaches the button, and the end of the activation,
// read between the press and its release, takes the focus from the button, which then drops the
// press and lets the release go by. The click was whole on the button: it counts.
void keepAcrossDeactivation(QCoreApplication &application);

} // namespace ButtonPressKept
