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

// The user interface is free: menu items and the commands' controls are enabled only then.
inline bool DrapMenu = false;
// Run when a routine that held the user interface busy for a while (a dialog, the about window,
// the update check's report) gives it back. The application object hooks in to bring back the
// commands' controls that were updated meanwhile, while the interface was busy (a window built
// behind a dialog does that): nobody else updates them when the interface becomes free again.
inline std::function<void()> DrapMenuGivenBack;
// Gives the user interface back as it was before the routine took it.
inline void GiveBackDrapMenu(bool before)
{
    DrapMenu = before;
    if (DrapMenu && DrapMenuGivenBack)
        DrapMenuGivenBack();
}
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
