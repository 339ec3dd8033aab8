#pragma once
#include <QString>
#include <Qt>
#include <array>
#include <cstdint>

class QObject;
class QWidget;

namespace platform {

// What a window asks of its frame: a title bar to move it by, a close box or none, resize
// handles or none; never a minimise or maximise button.
struct FrameWish {
    bool closeBox = false;
    bool resizable = false;
};

// The frame that the window asks for: a framed top-level window (Qt::Window, Qt::Tool or
// Qt::Dialog) that is modal, whatever buttons its flags name (the message boxes, the file
// dialogs, the colour picker), or whose flags customise its title bar and name no minimise or
// maximise button. Frameless windows and modeless windows that leave their buttons to the
// window manager ask for nothing here.
bool wantsBareFrame(Qt::WindowFlags flags, Qt::WindowModality modality = Qt::NonModal);

// The _MOTIF_WM_HINTS words (flags, functions, decorations, input mode, status) that ask for
// exactly that frame.
std::array<std::uint32_t, 5> motifHints(const FrameWish &wish);

// Makes the window manager draw only what the window's flags ask for. Qt's own hints name the
// buttons, but a window manager such as openbox reads no button from the Motif hints (it keeps
// close, minimise and maximise even for a window that asks for no function at all) and keeps
// the application's name as title; it honours the window type, so the window is also typed a
// torn-off toolbar, the one kind that gets no minimise or maximise button (it keeps its close
// box), and an empty title is written as a blank one instead of the program's name. A toolbar
// stays above the other windows of its window group, so a plain window typed so leads a group
// of its own; a dialog, which belongs above the others, stays in the group. A modal window
// keeps the window that Qt makes it belong to (its parent, or when it has none, the program's
// window group), so that the window manager keeps it above them. Applied to every window shown,
// just before it is mapped. Does nothing off X11.
void followWindowFrames(QObject &application);

} // namespace platform
