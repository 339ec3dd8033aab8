#pragma once
#include <QString>

#include <optional>

namespace platform {

// The X server that a display name (a DISPLAY value) reaches, as the X client library reads the
// name: [protocol/]host:display[.screen], or the path of the server's socket. The screen
// number is left out: every screen of a server is the same server.
struct XServerAddress {
    bool local = true;  // the server's own socket on this machine, not a network connection
    QString host;       // for a network connection: the host, in lower case, loopback names as one
    int display = -1;   // the server's number; -1 for a socket named by its path
    QString socketPath; // the socket's path when the name gave one that is not a numbered display

    friend bool operator==(const XServerAddress &, const XServerAddress &) = default;
};

// The server a display name reaches; none when the name is not a display name.
std::optional<XServerAddress> xServerOf(const QString &displayName);

// Whether the two display names reach one and the same X server for sure. A local server and
// a network connection to a host of this machine are not taken for the same one: the number of a
// network display may be a forwarding (an SSH session's "localhost:10") that no local server of
// that number stands behind.
bool sameXServer(const QString &a, const QString &b);

} // namespace platform
