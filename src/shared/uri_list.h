#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QUrl>

// What a drop from another program names: a text/uri-list (RFC 2483), one URI a line, where a
// line that begins with "#" is a comment, and the file URLs in it, which name the machine they
// belong to.
namespace UriList {

// The URIs of a text/uri-list, in their order; comments and blank lines are no items.
QList<QUrl> parse(QByteArrayView list);

// The path of the file on this machine that a URL names, empty when it names none: not a file
// URL, a file of another machine, or no absolute path. A file URL names this machine with no
// host, with "localhost", or with this machine's host name (thisHost, as gethostname gives it;
// host names do not count case), as the drag-and-drop file rules ask sources to write it. The
// path's escapes are the bytes of the name, mapped as the file system's names are
// (QFile::decodeName); a name whose bytes that mapping cannot spell names no file, rather than
// another one.
QString localPath(const QUrl &url, const QString &thisHost);

// The same path as the bytes of the file system's names, whether or not the program's names can
// spell them; empty when the URL names no file here.
QByteArray localNativePath(const QUrl &url, const QString &thisHost);

// This machine's host name, as gethostname gives it; empty when it has none.
QString thisHostName();

} // namespace UriList
