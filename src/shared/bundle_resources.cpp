#include "shared/bundle_resources.h"

#include "platform/services.h"

#include <QFile>

// The initialiser that rcc generates for resources/resources.qrc.
int qInitResources_resources();

namespace BundleResources {
namespace {

// The build links the resource objects into every program; registering them here as well
// (a second registration is ignored) keeps the accessors working if a program takes them
// from a static archive, where nothing else would pull their initialiser in.
void registerResources()
{
    static const int registered = qInitResources_resources();
    (void)registered;
}

std::optional<platform::SoundId> soundIfBundled(platform::SoundId id, const QString &path)
{
    registerResources();
    return QFile::exists(path) ? std::optional(id) : std::nullopt;
}

QImage pictureFromBundle(const QString &path)
{
    registerResources();
    return QImage(path);
}

} // namespace

void QuitCetteApp(const QStringList &args)
{
    if (!args.isEmpty())
        platform::apps().quit(args.first());
}

void ActivCetteApp(const QStringList &args)
{
    if (!args.isEmpty())
        platform::apps().activate(args.first());
}

std::optional<platform::SoundId> Bip()
{
    static LoadedOnce<platform::SoundId> kept([] { return soundIfBundled(platform::SoundId::Bip, bipPath); });
    return kept.get();
}

std::optional<platform::SoundId> Tic()
{
    static LoadedOnce<platform::SoundId> kept([] { return soundIfBundled(platform::SoundId::Tic, ticPath); });
    return kept.get();
}

QImage IconApp_128()
{
    static PictureKept kept([] { return pictureFromBundle(iconApp128Path); });
    return kept.get();
}

QImage DevLogo()
{
    static PictureKept kept([] { return pictureFromBundle(devLogoPath); });
    return kept.get();
}

} // namespace BundleResources
