#pragma once
// The quit's and the session's steps (quit_steps.cpp), which drive the quit machine and the
// session's save; what the windows call of them is in app_state.h.
#include "app/app_state.h"

// The user's quit (the menu, Ctrl+Q): every visible window is asked to close with appQuitting
// true; the palette and the veil refuse until the quit sequence has run, which it then starts.
void requestAppQuit();
// A quit asked from outside waits for its moment.
bool quitFromOutsidePending();
// Goes on with a quit that waits for the interface, once the event loop is back (the busy
// scope's end calls it).
void quitWhenWaiting();
// The settings are written now, without a message box (a failure is told on standard error), in
// case the session ends the program without a quit; not while the quit's shut-down writes
// them.
void saveSettingsForSession();
// The session's save request before its end, when nobody may be asked: an unsaved capture is
// saved where it can be written, and a quit's question about it, now needless, goes.
void saveCaptureForSession();
// The session's question about the unsaved capture, over whatever is up. True when the user
// keeps the capture: the end of the session is to be cancelled.
bool askAboutCaptureForSession();
// The session's question is no longer wanted (the end was called off): closed, it keeps the
// capture.
void closeSessionQuestion();
