#pragma once
#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

class Desktop {
public:
    virtual ~Desktop() = default;
    // Run when the address or the file could not be opened: never at once, always from the
    // event loop, either soon (no program to open it) or once the opener has given up.
    using Failure = std::function<void()>;
    // Opens a web address or a mailto: address with the user's default program.
    virtual void openUrl(const QUrl &url, Failure failed) = 0;
    // Shows the file selected in the file manager, else opens its folder; failed only when
    // neither could be done.
    virtual void revealFile(const QString &path, Failure failed) = 0;
};

} // namespace platform
