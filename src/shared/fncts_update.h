#pragma once
#include <QString>
#include <QUrl>
#include <optional>

// The evaluation of the update check's reply.
//
// The version file, after the address line that the HTTP client puts in front:
//   line 1  "Release Notes..."
//   line 2  the download page, "http://..." or "https://..."
//   line 3  "v." and the latest version
//   line 4+ release notes, up to "Older versions"; " -- " and "-- " mark items
namespace VersionFile {

enum class Outcome {
    NoReply,    // a transport error code, or nothing at all
    Malformed,  // the first three lines are not of the required form
    NewVersion, // the version line differs from the running version in any way
    UpToDate,
};

struct Evaluation {
    Outcome outcome = Outcome::NoReply;
    QString received;       // NoReply: the text received (the client's error code)
    QString fetchedAddress; // the address that was fetched
    QString downloadLine;   // line 2
    QString versionLine;    // line 3
    QString releaseNotes;   // reworked, lines separated by CR
};

// Parses a received text ("address CR content", or an error code) against the running version.
Evaluation evaluate(const QString &received, const QString &runningVersion);
// Release notes with trailing CRs removed and their item markers turned into bullets.
QString reworkNotes(QString notes);
// The version history page, formed from the fetched version file's address.
QString historyAddress(const QString &fetchedAddress);
// The address as a web page that may be opened: an http or https URL with a host; nothing else.
std::optional<QUrl> openableWebPage(const QString &address);

} // namespace VersionFile

namespace Fncts {

// Evaluates Fncts::TexteVerMaJ and tells the user. Returns true, having done nothing, while
// the user interface is busy (call again later); false once the text has been evaluated and
// emptied. Only a new version is reported while Fncts::AlertVerAjour is false (the automatic
// check); every outcome when it is true.
bool VrfVerMaJ(const QString &runningVersion, const QString &upToDateMessage, const QString &newVersionMessage,
               const QString &failureMessage, const QString &okCaption, const QString &historyCaption,
               const QString &webSiteCaption, const QString &closeCaption);

} // namespace Fncts
