#pragma once
#include <QSize>

// The size in points that a window keeps from monitor to monitor: the size it had before it left
// its monitor, or, when that monitor had too little room for it, the size that it had before
// then, so that a window carried across a small monitor comes back to its size on the next one.
class KeptSize {
public:
    // The window lands on a monitor, `before` being its size in points before it left the one it
    // was on: the size to ask for there, before that monitor's room is taken into account.
    QSize landing(const QSize &before);
    // The size that the window was given on landing, within the monitor's room.
    void given(const QSize &size) { given_ = size; }

private:
    QSize wanted_;
    QSize given_;
};
