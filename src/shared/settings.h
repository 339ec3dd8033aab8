#pragma once
#include <QString>

// Built-in addresses of the makers. Until the makers' site exists they point at the reserved
// domain vantrel.example. The update check always uses https.
namespace Settings {

inline const QString WebSite = QStringLiteral("https://vantrel.example");
inline const QString MailAddress = QStringLiteral("contact@vantrel.example");
inline const QString DonationPage = QStringLiteral("https://vantrel.example/site/VirIvoz.html?Vantrel");
inline const QString HelpPage = QStringLiteral("https://vantrel.example/site/Vantrel_FAQ.html");
// The version file; the version history page's address is formed from it.
// The development tool's page, opened from its badge in the about window.
inline const QString DevToolPage = QStringLiteral("https://www.qt.io");
inline const QString VersionFile = QStringLiteral("https://vantrel.example/Vantrel_V.txt");

} // namespace Settings
