#pragma once
#include "platform/sound.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What the application carries besides its text tables: two sounds, two pictures, and the two
// actions on another application (quit it, bring it forward) that take its path as the one
// argument. Main thread only.
namespace BundleResources {

// Asks the application at args[0] (its full path) to quit; nothing without an argument.
void QuitCetteApp(const QStringList &args);
// Brings the application at args[0] (its full path) to the front; nothing without an argument.
void ActivCetteApp(const QStringList &args);

// The sound to hand to Fncts::PlayT, or nothing when the bundle lacks it. Looked for once per
// run: a sound missing at the first call stays missing.
std::optional<platform::SoundId> Bip();
std::optional<platform::SoundId> Tic();

// The application's 128 x 128 icon and the development tool's badge (148 x 22); a null image
// when it cannot be opened, in which case the next call tries again.
QImage IconApp_128();
QImage DevLogo();

// Resource paths, as the sound service plays them.
inline const QString bipPath = QStringLiteral(":/sounds/Bip.wav");
inline const QString ticPath = QStringLiteral(":/sounds/Tic.wav");
inline const QString iconApp128Path = QStringLiteral(":/pictures/IconApp_128.png");
inline const QString devLogoPath = QStringLiteral(":/pictures/DevLogo.png");

// A value loaded at the first request only: a failed load is never tried again.
template <typename T>
class LoadedOnce {
public:
    explicit LoadedOnce(std::function<std::optional<T>()> load) : load_(std::move(load)) {}
    std::optional<T> get()
    {
        if (!attempted_) {
            attempted_ = true;
            kept_ = load_();
        }
        return kept_;
    }

private:
    std::function<std::optional<T>()> load_;
    bool attempted_ = false;
    std::optional<T> kept_;
};

// A picture loaded at each request until one load succeeds, then kept.
class PictureKept {
public:
    explicit PictureKept(std::function<QImage()> load) : load_(std::move(load)) {}
    QImage get()
    {
        if (kept_.isNull())
            kept_ = load_();
        return kept_;
    }

private:
    std::function<QImage()> load_;
    QImage kept_;
};

} // namespace BundleResources
