#include "capture/save_writer.h"

#include "formats/pict_writer.h"
#include "formats/png_encoder.h"
#include "formats/whole_file.h"

#include <QFile>
#include <QImageWriter>

#include <climits>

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

// Stands between an encoder and the whole file. The file itself is unbuffered, so each write
// reaches the system at once and a refused one is seen where it happens: a full disk or a
// file-size limit first shortens a write and then refuses the rest with its reason, while a
// buffered file would hold the bytes until the commit, which renames the short file over the old
// one without a word. The encoders' small writes are gathered here instead, and a short write
// fails the encoder (some encoders only look for -1), which then stops.
class CheckedSink final : public QIODevice {
public:
    explicit CheckedSink(WholeFile &file) : file_(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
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

    WholeFile &file_;
    QByteArray pending_;
    qint64 accepted_ = 0;
    bool failed_ = false;
};

// What the system said about the file, or a plain account when it said nothing.
Reason deviceError(const WholeFile &file)
{
    return file.why().isNone() ? Reasons::make(ReasonCode::NotWrittenWhole) : file.why();
}

} // namespace

bool write(const QImage &image, const QString &path, SaveFormat::Writer writer, Reason *error)
{
    WholeFile file(path);
    return write(image, file, writer, error);
}

bool write(const QImage &image, WholeFile &file, SaveFormat::Writer writer, Reason *error, WholeFile::Replace replace)
{
    auto fail = [error](const Reason &why) {
        if (error)
            *error = why;
        return false;
    };
    if (image.isNull())
        return fail(Reasons::make(ReasonCode::NoPictureToWrite));

    if (!file.open())
        return fail(deviceError(file));
    CheckedSink sink(file);
    bool encoded = true;
    // An encoder's own words are not kept: they are in no language of the user's choosing.
    bool encoderRefused = false;
    if (writer == SaveFormat::Writer::Pict) {
        const QByteArray bytes = PictWriter::encode(image);
        if (bytes.isEmpty())
            return fail(Reasons::make(ReasonCode::TooLargeForPict));
        encoded = sink.write(bytes) == bytes.size();
    } else if (writer == SaveFormat::Writer::Png) {
        encoded = PngEncoder::write(image, sink);
        encoderRefused = !encoded;
    } else {
        QImageWriter imageWriter(&sink, qtFormat(writer));
        imageWriter.setQuality(-1); // the writer's own default quality
        encoded = imageWriter.write(image);
        encoderRefused = !encoded;
    }
    if (!encoded || !sink.drain())
        return fail(sink.failed() || !encoderRefused ? deviceError(file) : Reasons::make(ReasonCode::EncoderFailed));
    if (file.written() != sink.accepted())
        return fail(deviceError(file));
    // The bytes reach the disk before the rename: a file system that accepts writes and refuses
    // them later (a quota, a network share) is caught while the old file is still in place.
    if (!file.commit(replace))
        return fail(deviceError(file));
    return true;
}

QString numberedName(const QString &base, int number, const QString &extension)
{
    const QString ending = (number == 1 ? QString() : QLatin1Char(' ') + QString::number(number)) + extension;
    const qsizetype room = NAME_MAX - QFile::encodeName(ending).size();
    QString kept = base;
    while (!kept.isEmpty() && QFile::encodeName(kept).size() > room) {
        // A character outside the first plane is two halves, which go together.
        const bool pair = kept.size() >= 2 && kept.back().isLowSurrogate() && kept.at(kept.size() - 2).isHighSurrogate();
        kept.chop(pair ? 2 : 1);
    }
    return kept + ending;
}

bool canReplace(const QString &path)
{
    WholeFile file(path);
    const WholeFile::Look look = file.look();
    return !look.refused && look.replaceable;
}

std::optional<Reason> specialFileInTheWay(const QString &path)
{
    WholeFile file(path);
    return file.look().refused;
}

} // namespace SaveWriter
