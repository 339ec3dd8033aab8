#include "capture/save_writer.h"

#include "formats/pict_writer.h"
#include "formats/png_encoder.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <cerrno>
#include <optional>
#include <system_error>

#include <unistd.h>

namespace SaveWriter {

namespace {

QByteArray qtFormat(SaveFormat::Writer writer)
{
    switch (writer) {
    case SaveFormat::Writer::Jpeg: return "jpeg";
    case SaveFormat::Writer::Bmp: return "bmp";
    case SaveFormat::Writer::Png:
    case SaveFormat::Writer::Pict: break;
    }
    return "png";
}

// Stands between an encoder and the save file. The file itself is unbuffered, so each write
// reaches the system at once and a refused one is seen where it happens: a full disk or a
// file-size limit first shortens a write and then refuses the rest with its reason, while a
// buffered file would hold the bytes until the commit, which renames the short file over the old
// one without a word. The encoders' small writes are gathered here instead, and a short write
// fails the encoder (some encoders only look for -1), which then stops.
class CheckedSink final : public QIODevice {
public:
    explicit CheckedSink(QSaveFile &file) : file_(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    ~CheckedSink() override { QIODevice::close(); }

    // Writes what is still gathered; false once any write fell short.
    bool drain()
    {
        if (!failed_ && !pending_.isEmpty())
            writeWhole(pending_.constData(), pending_.size());
        pending_.clear();
        return !failed_;
    }
    // Every byte the encoder handed over, written or still gathered.
    qint64 accepted() const { return accepted_; }
    bool failed() const { return failed_; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (failed_ || (pending_.size() + size > GatherBytes && !drain()))
            return -1;
        if (size >= GatherBytes)
            writeWhole(data, size);
        else
            pending_.append(data, size);
        if (failed_)
            return -1;
        accepted_ += size;
        return size;
    }

private:
    static constexpr qsizetype GatherBytes = 256 * 1024;

    void writeWhole(const char *data, qint64 size)
    {
        // A short write is followed by one more for the rest: that one fails with the reason.
        for (qint64 done = 0; done < size;) {
            const qint64 written = file_.write(data + done, size - done);
            if (written <= 0) {
                failed_ = true;
                return;
            }
            done += written;
        }
    }

    QSaveFile &file_;
    QByteArray pending_;
    qint64 accepted_ = 0;
    bool failed_ = false;
};

// What the system said about the save file, or a plain account when it said nothing.
QString deviceError(const QSaveFile &file)
{
    if (file.error() != QFileDevice::NoError && !file.errorString().isEmpty())
        return file.errorString();
    return QStringLiteral("the file could not be written whole");
}

// The bytes on the disk before the rename: a file system that accepts writes and refuses them
// later (a quota, a network share) is caught here, while the old file is still in place.
std::optional<QString> syncError(QSaveFile &file)
{
    if (::fsync(file.handle()) == 0)
        return std::nullopt;
    return QString::fromStdString(std::generic_category().message(errno));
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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    CheckedSink sink(file);
    bool encoded = true;
    QString encoderError;
    if (writer == SaveFormat::Writer::Pict) {
        const QByteArray bytes = PictWriter::encode(image);
        if (bytes.isEmpty()) {
            file.cancelWriting();
            return fail(QStringLiteral("the picture is too large for a PICT file"));
        }
        encoded = sink.write(bytes) == bytes.size();
    } else if (writer == SaveFormat::Writer::Png) {
        encoded = PngEncoder::write(image, sink, &encoderError);
    } else {
        QImageWriter imageWriter(&sink, qtFormat(writer));
        imageWriter.setQuality(-1); // the writer's own default quality
        encoded = imageWriter.write(image);
        if (!encoded)
            encoderError = imageWriter.errorString();
    }
    if (!encoded || !sink.drain()) {
        const QString why = sink.failed() || encoderError.isEmpty() ? deviceError(file) : encoderError;
        file.cancelWriting();
        return fail(why);
    }
    if (file.error() != QFileDevice::NoError || file.size() != sink.accepted()) {
        file.cancelWriting();
        return fail(deviceError(file));
    }
    if (const std::optional<QString> why = syncError(file)) {
        file.cancelWriting();
        return fail(*why);
    }
    if (!file.commit())
        return fail(deviceError(file));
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
