#include "shared/bundle_resources.h"

#include "platform/services.h"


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
