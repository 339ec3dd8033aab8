#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

// What the application carries besides its text tables and its two sounds (which the sound
// service loads, platform::bundledSoundPath): two pictures, and the two actions on another
// application (quit it, bring it forward) that take its path as the one argument. Main thread only.
namespace BundleResources {

// Asks the application at args[0] (its full path) to quit; nothing without an argument.
void QuitCetteApp(const QStringList &args);
// Brings the application at args[0] (its full path) to the front; nothing without an argument.
void ActivCetteApp(const QStringList &args);

// The application's 128 x 128 icon and the development tool's badge (148 x 22); a null image
// when it cannot be opened, in which case the next call tries again.
QImage IconApp_128();
QImage DevLogo();

// Resource paths.
inline const QString iconApp128Path = QStringLiteral(":/pictures/IconApp_128.png");
inline const QString devLogoPath = QStringLiteral(":/pictures/DevLogo.png");

// A PNG of the program's own, read without Qt's image plugins; a null picture when it cannot be.
QImage decodeBundledPng(const QByteArray &bytes);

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
