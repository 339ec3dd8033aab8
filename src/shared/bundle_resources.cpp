#include "shared/bundle_resources.h"

#include "platform/services.h"

#include <QColorSpace>
#include <QFile>
#include <QSysInfo>
#include <png.h>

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
    // The first picture read through Qt loads every image-format plugin to ask each whether it
    // reads PNG: the about and reminder windows, which open with the program, would wait for
    // that. Their pictures are the program's own PNGs, read here by libpng, which Qt loads anyway.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        if (QImage picture = decodeBundledPng(file.readAll()); !picture.isNull())
            return picture;
    }
    return QImage(path);
}

} // namespace

QImage decodeBundledPng(const QByteArray &bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.constData(), static_cast<size_t>(bytes.size())))
        return {};
    // QImage::Format_ARGB32 holds each pixel as one 32-bit 0xAARRGGBB word.
    image.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage picture(static_cast<int>(image.width), static_cast<int>(image.height), QImage::Format_ARGB32);
    if (picture.isNull()
        || !png_image_finish_read(&image, nullptr, picture.bits(), static_cast<png_int_32>(picture.bytesPerLine()),
                                  nullptr)) {
        png_image_free(&image);
        return {};
    }
    // libpng gives the pixels in sRGB, whatever the file's own colour space.
    picture.setColorSpace(QColorSpace::SRgb);
    return picture;
}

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
