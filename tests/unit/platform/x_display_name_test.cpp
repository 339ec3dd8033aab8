#include "platform/x_display_name.h"

#include <gtest/gtest.h>

using platform::sameXServer;

namespace {

struct Pair {
    const char *a;
    const char *b;
    bool same;
};

} // namespace

TEST(XDisplayName, NamesOfOneServerMatchAndOthersDoNot)
{
    const Pair pairs[] = {
        // The local server under each of its names; its screens are the same server.
        {":1", ":1", true},
        {":1", ":1.0", true},
        {":1.0", ":1.1", true},
        {":1", "unix:1", true},
        {"unix:1.0", ":1", true},
        {":1", "unix/:1", true},
        {":1", "local/:1", true},
        {":1", "/tmp/.X11-unix/X1", true},
        {":1", "/tmp/.X11-unix/X1.0", true},
        {":01", ":1", true},
        // Other numbers, other hosts.
        {":1", ":10", false},
        {":1", ":0", false},
        {":1", "otherhost:1", false},
        {"otherhost:1", "OtherHost:1.0", true},
        {"otherhost:1", "elsewhere:1", false},
        // A network display of this machine may be a forwarding, not the local server.
        {":10", "localhost:10", false},
        {"localhost:10", "localhost:10.0", true},
        {"localhost:10", "127.0.0.1:10", true},
        {"localhost:10", "[::1]:10", true},
        {"localhost:10", "tcp/localhost:10", true},
        {"tcp/:10", "localhost:10", true},
        {"localhost:10", "localhost:11", false},
        // A socket named by its path is that socket.
        {"/run/user/1000/x-socket", "/run/user/1000/x-socket.0", true},
        {"/run/user/1000/x-socket", ":0", false},
        // What is not a display name reaches no server, not even the same one.
        {"", "", false},
        {":1", "", false},
        {"1", "1", false},
        {":x", ":x", false},
        {":1.", ":1.", false},
        {":1.0.0", ":1", false},
        {":1 ", ":1", false},
        {":١", ":١", false}, // digits of another script
        {"decnet/host:1", "decnet/host:1", false},
        {"unix/otherhost:1", "unix/otherhost:1", false},
    };
    for (const Pair &p : pairs) {
        EXPECT_EQ(sameXServer(QString::fromUtf8(p.a), QString::fromUtf8(p.b)), p.same) << p.a << " / " << p.b;
        EXPECT_EQ(sameXServer(QString::fromUtf8(p.b), QString::fromUtf8(p.a)), p.same) << p.b << " / " << p.a;
    }
}
