#pragma once
#include <QString>
#include <QUrl>

namespace platform {

class Desktop {
public:
    virtual ~Desktop() = default;
    // Opens a web address or a mailto: address with the user's default program.
    virtual bool openUrl(const QUrl &url) = 0;
    // Shows the file selected in the file manager; falls back to opening its folder.
    virtual bool revealFile(const QString &path) = 0;
};

} // namespace platform
