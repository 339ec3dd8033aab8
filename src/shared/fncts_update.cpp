/*
 * Turns the update check's reply into an outcome and tells the user. evaluate brings line ends to
 * CR, takes the first line as the fetched address, cuts the content at "Older versions", and
 * checks the title, download and version lines before comparing versions. VrfVerMaJ runs only
 * while the interface is free, reads the shared TexteVerMaJ and AlertVerAjour, and on every way
 * out empties the text and sets the flag back to true.
 */
#include "shared/fncts_update.h"

#include "platform/services.h"
#include "shared/desktop_open.h"
#include "shared/fncts_dialogs.h"
#include "shared/busy_scope.h"
#include "shared/fncts_flags.h"
#include "shared/localisation.h"

#include <QScopeGuard>
#include <QStringList>

namespace VersionFile {
namespace {

const QChar CR(u'\r');

bool startsWithNoCase(const QString &text, const QString &prefix) { return text.startsWith(prefix, Qt::CaseInsensitive); }

QString withCrLineEnds(QString text)
{
    // CRLF pairs go first, so each becomes one CR rather than two once the lone LFs below turn
    // into CR.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), CR);
    return text;
}

// The download page may be given over http or https; anything else makes the file unusable.
bool isDownloadLine(const QString &line)
{
    return startsWithNoCase(line, QStringLiteral("http://")) || startsWithNoCase(line, QStringLiteral("https://"));
}

} // namespace

QString reworkNotes(QString notes)
{
    while (notes.endsWith(CR))
        notes.chop(1);
    // An item marker inside the notes starts a new bulleted line; then only the first remaining
    // "-- " (one at the very start has no space before it) becomes a bullet in place. "-- a -- b"
    // gives "-- a\r• b", then "• a\r• b".
    notes.replace(QStringLiteral(" -- "), QStringLiteral("\r\u2022 "));
    const qsizetype marker = notes.indexOf(QStringLiteral("-- "));
    if (marker >= 0)
        notes.replace(marker, 3, QStringLiteral("\u2022 "));
    return notes;
}

QString historyAddress(const QString &fetchedAddress)
{
    // Drops the last six characters and appends "_AffV.html"; the max keeps a count below zero
    // away from left(), which would otherwise return the whole address, so a 4-character address
    // gives just "_AffV.html".
    return fetchedAddress.left(std::max<qsizetype>(0, fetchedAddress.size() - 6)) + QStringLiteral("_AffV.html");
}

std::optional<QUrl> openableWebPage(const QString &address)
{
    // Strict parsing rejects malformed addresses, and an empty host rules out forms such as
    // "http:page" that parse but name no site.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))
        return std::nullopt;
    return url;
}

Evaluation evaluate(const QString &received, const QString &runningVersion)
{
    Evaluation result;
    const QString text = withCrLineEnds(received);
    const qsizetype firstCr = text.indexOf(CR);
    // With no CR there is no address line, so the text is the client's error code or nothing; it
    // is kept for the failure message.
    if (firstCr < 0) {
        result.outcome = Outcome::NoReply;
        result.received = text;
        return result;
    }
    result.fetchedAddress = text.left(firstCr);
    QString content = text.mid(firstCr + 1);
    const qsizetype older = content.indexOf(QStringLiteral("Older versions"), 0, Qt::CaseInsensitive);
    if (older >= 0)
        content.truncate(older);

    const QStringList lines = content.split(CR);
    // value() answers an empty string for a missing line, so a short reply fails the checks below
    // as Malformed instead of reading past the list.
    const QString title = lines.value(0);
    result.downloadLine = lines.value(1);
    result.versionLine = lines.value(2);
    if (lines.size() > 3)
        result.releaseNotes = reworkNotes(lines.mid(3).join(CR));

    if (!startsWithNoCase(title, QStringLiteral("Release Notes")) || !isDownloadLine(result.downloadLine)
        || !startsWithNoCase(result.versionLine, QStringLiteral("v."))) {
        result.outcome = Outcome::Malformed;
        return result;
    }
    // Equal apart from case only: with running version "2.1", "v.2.1" is UpToDate, while "v.2.1
    // beta" or an older "v.2.0" is NewVersion.
    const bool same = result.versionLine.compare(QStringLiteral("v.") + runningVersion, Qt::CaseInsensitive) == 0;
    result.outcome = same ? Outcome::UpToDate : Outcome::NewVersion;
    return result;
}

} // namespace VersionFile

namespace Fncts {
namespace {

// Addresses come from the network: only a well-formed web page is handed to the browser. Any
// other is shown, so that the user learns why nothing opens and can still copy it.
void openWebPage(const QString &address)
{
    if (const auto url = VersionFile::openableWebPage(address)) {
        Fncts::OpenAddress(*url);
        return;
    }
    platform::sound().beep();
    MyDialogBox(Localisation::Msg_AddressNotWebPage(), address.trimmed(), Localisation::Btn_Ok(), QString(), QString(), 1,
                nullptr);
}

} // namespace

bool VrfVerMaJ(const QString &runningVersion, const QString &upToDateMessage, const QString &newVersionMessage,
               const QString &failureMessage, const QString &okCaption, const QString &historyCaption,
               const QString &webSiteCaption, const QString &closeCaption)
{
    // Returning here leaves the text and the flag untouched, so a later call evaluates the same
    // reply.
    if (!InterfaceFree())
        return true;

    // The text is consumed and the user interface freed on every way out.
    const BusyScope busy;
    // Declared after busy, so it runs first on leaving: the text is emptied while the interface
    // still counts as busy.
    const auto done = qScopeGuard([] {
        TexteVerMaJ.clear();
        AlertVerAjour = true;
    });

    // Read before the flag is reset, because the switch below needs the value the caller set.
    const bool reportAll = AlertVerAjour;
    const VersionFile::Evaluation result = VersionFile::evaluate(TexteVerMaJ, runningVersion);
    AlertVerAjour = true;

    using VersionFile::Outcome;
    switch (result.outcome) {
    case Outcome::NoReply:
        if (reportAll) {
            platform::sound().beep();
            MyDialogBox(failureMessage, QStringLiteral("Server Error ") + result.received, okCaption, QString(), QString(),
                        1, nullptr);
        }
        break;
    case Outcome::Malformed:
        if (reportAll) {
            platform::sound().beep();
            MyDialogBox(failureMessage, QString(), okCaption, QString(), QString(), 1, nullptr);
        }
        break;
    case Outcome::NewVersion: {
        // The automatic check beeps here since no failure or up-to-date dialog came before it; a
        // user-asked check already expects an answer.
        if (!reportAll)
            platform::sound().beep();
        const QString explanation = result.versionLine + QLatin1Char('\n') + result.releaseNotes;
        const std::int16_t answer =
            MyDialogBox(newVersionMessage, explanation, webSiteCaption, closeCaption, historyCaption, 0, nullptr);
        // Answers follow the button order given: 1 the web site, 2 close, 3 the history.
        if (answer == 1)
            openWebPage(result.downloadLine);
        else if (answer == 3)
            openWebPage(VersionFile::historyAddress(result.fetchedAddress));
        break;
    }
    case Outcome::UpToDate:
        if (reportAll) {
            const std::int16_t answer =
                MyDialogBox(upToDateMessage, result.versionLine, okCaption, historyCaption, QString(), 0, nullptr);
            if (answer == 2)
                openWebPage(VersionFile::historyAddress(result.fetchedAddress));
        }
        break;
    }
    return false;
}

} // namespace Fncts
