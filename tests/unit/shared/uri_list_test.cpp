// Dropped file lists as other programs write them: the text/uri-list itself (line ends, comments,
// blank lines, escapes) and which machine each file URL names.
#include "shared/uri_list.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *what;
    QByteArray list;
    QString thisHost;
    QStringList paths; // each item's local path, empty for one that names no file here
};

std::vector<Case> cases()
{
    const QString host = QStringLiteral("box");
    return {
        {"one file, CRLF", "file:///home/u/a.png\r\n", host, {"/home/u/a.png"}},
        {"one file, LF, no end of line", "file:///home/u/a.png", host, {"/home/u/a.png"}},
        {"two files", "file:///a.png\r\nfile:///b.png\r\n", host, {"/a.png", "/b.png"}},
        {"a comment line is no item", "# dragged from the file manager\r\nfile:///a.png\r\n", host, {"/a.png"}},
        {"comments around and between", "#first\r\nfile:///a.png\r\n  # indented\r\n#\r\n", host, {"/a.png"}},
        {"only a comment", "# nothing here\r\n", host, {}},
        {"blank lines and spaces", "\r\n  file:///a.png  \r\n\r\n", host, {"/a.png"}},
        {"empty", "", host, {}},
        {"localhost", "file://localhost/home/u/a.png\r\n", host, {"/home/u/a.png"}},
        {"localhost in capitals", "file://LOCALHOST/a.png", host, {"/a.png"}},
        {"this machine's name", "file://box/home/u/a.png\r\n", host, {"/home/u/a.png"}},
        {"this machine's name in capitals", "file://BoX/a.png", host, {"/a.png"}},
        {"another machine", "file://elsewhere/home/u/a.png\r\n", host, {""}},
        {"this machine's name with a domain is another name", "file://box.example.org/a.png", host, {""}},
        {"a machine without a name: only localhost is here",
         "file://box/a.png\nfile://localhost/b.png",
         QString(),
         {"", "/b.png"}},
        {"one file here, one elsewhere", "file:///a.png\r\nfile://elsewhere/b.png\r\n", host, {"/a.png", ""}},
        {"escapes",
         "file:///home/u/My%20Pictures/%C3%A9t%C3%A9%23.png",
         host,
         {QStringLiteral("/home/u/My Pictures/été#.png")}},
        {"unescaped UTF-8", "file:///home/u/\xC3\xA9t\xC3\xA9.png", host, {QStringLiteral("/home/u/été.png")}},
        {"the scheme in capitals", "FILE:///a.png", host, {"/a.png"}},
        {"a single slash", "file:/a.png", host, {"/a.png"}},
        {"not a file", "https://example.org/a.png", host, {""}},
        {"no absolute path", "file:a.png", host, {""}},
        {"a NUL in the path", "file:///a%00.png", host, {""}},
        {"an escaped percent sign", "file:///100%25.png", host, {QStringLiteral("/100%.png")}},
        {"an escaped space in a folder's name", "file:///My%20Pictures/a.png", host, {"/My Pictures/a.png"}},
        // No name can hold a "/" or a NUL: such a URL names no file, never the one its letters
        // would reach once the escape is read as a separator.
        {"an escaped slash in a file's name", "file:///home/u/pics/a%2Fb.png", host, {""}},
        {"an escaped slash in small letters", "file:///home/u/pics/a%2fb.png", host, {""}},
        {"an escaped slash in a folder's name", "file:///home/u/a%2Fb/c.png", host, {""}},
        {"a name that is only an escaped slash", "file:///home/u/%2F/c.png", host, {""}},
        {"an escaped slash after ..", "file:///home/u/..%2Fetc/c.png", host, {""}},
        {"an escaped slash on localhost", "file://localhost/a%2Fb.png", host, {""}},
        {"a NUL in a folder's name", "file:///a%00b/c.png", host, {""}},
        {"an escaped percent before 2F is a percent sign", "file:///a%252Fb.png", host, {QStringLiteral("/a%2Fb.png")}},
        {"escapes in every name", "file:///%C3%A9/b%20c/d%23.png", host, {QStringLiteral("/\u00e9/b c/d#.png")}},
        {"two slashes in a row are kept", "file:///home//u/a.png", host, {"/home//u/a.png"}},
    };
}

} // namespace

TEST(UriList, NamesTheLocalFilesOfADrop)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.what);
        QStringList paths;
        for (const QUrl &url : UriList::parse(c.list))
            paths << UriList::localPath(url, c.thisHost);
        EXPECT_EQ(paths, c.paths);
    }
}

// The escapes are bytes of the name, mapped as the file system's names are: every name that
// mapping spells comes back byte for byte; bytes it cannot spell (Latin-1 letters where names
// are UTF-8) name no file, never the file whose name is the mapping's stand-in for them.
TEST(UriList, EscapesAreTheBytesOfTheName)
{
    const QList<QByteArray> names{
        "\xC3\xA9t\xC3\xA9.png", "\xE6\x97\xA5\xE6\x9C\xAC.png", "a b#c.png", "\xE9t\xE9.png", "\xFF.png",
        "caf\xE9 cr\xE8me.png"};
    for (const QByteArray &name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        const QByteArray native = "/home/u/" + name;
        const QUrl url = QUrl::fromEncoded("file://" + native.toPercentEncoding("/"));
        const QString path = UriList::localPath(url, QString());
        EXPECT_EQ(UriList::localNativePath(url, QString()), native);
        const QString mapped = QFile::decodeName(native);
        if (QFile::encodeName(mapped) == native) {
            EXPECT_EQ(path, mapped);
            EXPECT_EQ(QFile::encodeName(path), native);
        } else {
            EXPECT_EQ(path, QString());
        }
    }
    // Each name of the path keeps its bytes, whatever the others hold.
    {
        const QByteArray native = "/\xE9t\xE9/\xFF\xFE/a b/\xC3\xA9.png";
        const QUrl url = QUrl::fromEncoded("file://" + native.toPercentEncoding("/"));
        EXPECT_EQ(UriList::localNativePath(url, QString()), native);
        const QByteArray slashInName = "/%E9t%E9/a%2F%FF.png";
        EXPECT_EQ(UriList::localNativePath(QUrl::fromEncoded("file://" + slashInName), QString()), QByteArray());
    }
    // Names in UTF-8 are spelled whatever the mapping.
    EXPECT_EQ(UriList::localPath(QUrl::fromEncoded("file:///%C3%A9t%C3%A9.png"), QString()), QStringLiteral("/été.png"));
}

TEST(UriList, ThisMachineHasAName)
{
    const QString name = UriList::thisHostName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(UriList::localPath(QUrl(QStringLiteral("file://%1/a.png").arg(name)), name), QStringLiteral("/a.png"));
}
