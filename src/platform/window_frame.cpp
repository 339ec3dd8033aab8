#include "platform/window_frame.h"

#include "platform/x11_connection.h"
#include "platform/xcb_reply.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Motif hint bits.
constexpr std::uint32_t HintFunctions = 1u << 0;
constexpr std::uint32_t HintDecorations = 1u << 1;
constexpr std::uint32_t FuncResize = 1u << 1;
constexpr std::uint32_t FuncMove = 1u << 2;
constexpr std::uint32_t FuncClose = 1u << 5;
constexpr std::uint32_t DecorBorder = 1u << 1;
constexpr std::uint32_t DecorResizeHandle = 1u << 2;
constexpr std::uint32_t DecorTitle = 1u << 3;
constexpr std::uint32_t DecorMenu = 1u << 4;

// The window becomes the leader of its own window group (WM_HINTS), keeping the rest of the
// hints that Qt wrote.
void makeOwnWindowGroup(xcb_connection_t *connection, xcb_window_t id)
{
    constexpr std::uint32_t WindowGroupHint = 1u << 6;
    constexpr int Fields = 9; // flags, input, state, icon pixmap, window, x, y, mask, group
    std::array<std::uint32_t, Fields> hints{};
    const auto reply = ownReply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, Fields), nullptr));
    if (reply && reply->format == 32) {
        const int length = std::min(xcb_get_property_value_length(reply.get()), int(sizeof hints));
        std::memcpy(hints.data(), xcb_get_property_value(reply.get()), std::size_t(std::max(length, 0)));
    }
    hints[0] |= WindowGroupHint;
    hints[8] = id;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, Fields,
                        hints.data());
}

void applyFrame(QWidget &window)
{
    xcb_connection_t *connection = qtX11Connection();
    if (!connection)
        return;
    const X11Connection x;
    const auto id = static_cast<xcb_window_t>(window.winId());

    const FrameWish wish{window.windowFlags().testFlag(Qt::WindowCloseButtonHint),
                         window.minimumSize() != window.maximumSize()};
    const std::array<std::uint32_t, 5> hints = motifHints(wish);
    // Every atom at once: each separate question would wait for the server while the window
    // is about to show.
    const std::vector<xcb_atom_t> atoms =
        x.atoms({"_MOTIF_WM_HINTS", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_TOOLBAR", "_NET_WM_WINDOW_TYPE_UTILITY",
                 "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_NORMAL", "UTF8_STRING", "_NET_WM_NAME"});
    const xcb_atom_t motif = atoms[0], typeAtom = atoms[1], toolbar = atoms[2], utility = atoms[3], dialog = atoms[4],
                     normal = atoms[5], utf8 = atoms[6], netName = atoms[7];
    if (motif != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, hints.size(), hints.data());

    // Typed a torn-off toolbar, the one kind of window that such a window manager draws without
    // minimise and maximise buttons. It keeps a helper window above the other windows of its
    // group, which suits a floating window; a plain window (the veil) is made a group of its own
    // instead, so that the application's other windows (the capture window) still come above it.
    // A dialog stays in the group of the window it belongs to, as a dialog to window managers
    // that know no toolbar.
    std::vector<xcb_atom_t> wanted{toolbar};
    switch (window.windowType()) {
    case Qt::Tool: wanted.push_back(utility); break;
    case Qt::Dialog: wanted.push_back(dialog); break;
    default: makeOwnWindowGroup(connection, id); break;
    }
    wanted.push_back(normal);
    std::vector<xcb_atom_t> types;
    for (const xcb_atom_t type : wanted) {
        if (type != XCB_ATOM_NONE)
            types.push_back(type);
    }
    if (typeAtom != XCB_ATOM_NONE && !types.empty())
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, typeAtom, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(types.size()), types.data());

    if (window.windowTitle().isEmpty()) {
        // Qt names an untitled window after the program, and some window managers print a
        // placeholder for a name that is missing or empty: a blank shows nothing.
        static constexpr char blank[] = " ";
        if (netName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netName, utf8, 8, 1, blank);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 1, blank);
    }
    xcb_flush(connection);
}

class FrameFollower final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A widget hears of its show just before its window is mapped: the last moment at which
        // the window manager reads the hints once and for all.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto &widget = static_cast<QWidget &>(*watched);
            if (widget.isWindow() && wantsBareFrame(widget.windowFlags(), widget.windowModality()))
                applyFrame(widget);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool wantsBareFrame(Qt::WindowFlags flags, Qt::WindowModality modality)
{
    const Qt::WindowType type = static_cast<Qt::WindowType>(int(flags & Qt::WindowType_Mask));
    if (type != Qt::Window && type != Qt::Tool && type != Qt::Dialog)
        return false;
    if (flags.testFlag(Qt::FramelessWindowHint))
        return false;
    // Minimised, a modal window would leave the windows it blocks greyed with nothing to answer.
    if (modality != Qt::NonModal)
        return true;
    if (!flags.testFlag(Qt::CustomizeWindowHint))
        return false;
    return !flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint);
}

std::array<std::uint32_t, 5> motifHints(const FrameWish &wish)
{
    std::uint32_t functions = FuncMove;
    std::uint32_t decorations = DecorBorder | DecorTitle;
    if (wish.resizable) {
        functions |= FuncResize;
        decorations |= DecorResizeHandle;
    }
    if (wish.closeBox) {
        functions |= FuncClose;
        decorations |= DecorMenu;
    }
    return {HintFunctions | HintDecorations, functions, decorations, 0, 0};
}

void followWindowFrames(QObject &application)
{
    if (!qtX11Connection())
        return;
    application.installEventFilter(new FrameFollower(&application));
}

} // namespace platform
