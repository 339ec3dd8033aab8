#pragma once
#include <QString>
#include <QStringConverter>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

// The module-wide flags through which the windows, the application object and the shared
// routines tell each other what is under way. All but the last two are main-thread state.
namespace Fncts {

// Encoding of the preferences file and of the fetched version text; set when the app opens.
inline std::optional<QStringConverter::Encoding> DefAppEncod;
// The update check reports every outcome, not only a new version.
inline bool AlertVerAjour = false;
// The update check's reply: the requested address, a CR, the page; or an error code.
inline QString TexteVerMaJ;
// Shared with the rotation worker thread.
inline std::atomic<bool> ArretUrg{false};
inline std::atomic<std::int32_t> FnctsPivImgNbre{0};

} // namespace Fncts
