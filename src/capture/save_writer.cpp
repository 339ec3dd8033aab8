#include "capture/save_writer.h"

#include "capture/pict_writer.h"
#include "shared/png_encoder.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace SaveWriter {

namespace {

QByteArray qtFormat(SaveFormat::Writer writer)
{
    switch (writer) {
    case SaveFormat::Writer::Jpeg:
        return "jpeg";
    case SaveFormat::Writer::Bmp:
        return "bmp";
    case SaveFormat::Writer::Png:
    case SaveFormat::Writer::Pict:
        break;
    }
    return "png";
}

} // namespace

bool write(const QImage &image, const QString &path, SaveFormat::Writer writer, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (image.isNull())
        return fail(QStringLiteral("no picture to write"));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (writer == SaveFormat::Writer::Pict) {
        const QByteArray bytes = PictWriter::encode(image);
        if (bytes.isEmpty()) {
            file.cancelWriting();
            return fail(QStringLiteral("the picture is too large for a PICT file"));
        }
        if (file.write(bytes) != bytes.size()) {
            file.cancelWriting();
            return fail(file.errorString());
        }
    } else if (writer == SaveFormat::Writer::Png) {
        QString why;
        if (!PngEncoder::write(image, file, &why)) {
            file.cancelWriting();
            return fail(why);
        }
    } else {
        QImageWriter imageWriter(&file, qtFormat(writer));
        imageWriter.setQuality(-1); // the writer's own default quality
        if (!imageWriter.write(image)) {
            file.cancelWriting();
            return fail(imageWriter.errorString());
        }
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool canReplace(const QString &path)
{
    const QFileInfo target(path);
    if (target.isDir())
        return false;
    return QFileInfo(target.absolutePath()).isWritable();
}

} // namespace SaveWriter
