/*
 * Runs the PDF helper as a separate process and turns its standard output back into a picture
 * result. message writes a result as a small binary answer: the tag VPDF, a kind byte ('P' for a
 * picture, 'F' for a failure), four 32-bit numbers in this machine's byte order, then either
 * ARGB32 rows or the reason's line. fromMessage checks and reads that same layout. renderApart
 * finds the helper beside the program, waits for it and hands its output to fromMessage, and each
 * way the helper can fail becomes a failed result.
 */
#include "formats/pdf_page.h"

#include <QFileInfo>
#include <QProcess>
#include <cstring>

namespace PdfPage {

using PictureResult::Failure;

namespace {

constexpr char Magic[] = "VPDF";
// The tag, the kind byte and four numbers come to 4 + 1 + 16 = 21 bytes before any payload.
constexpr qsizetype HeaderBytes = 4 + 1 + 4 * 4;

void append(QByteArray &out, qint32 value) { out.append(reinterpret_cast<const char *>(&value), sizeof value); }

qint32 at(QByteArrayView in, qsizetype offset)
{
    qint32 value;
    // memcpy reads a number at any alignment; the offsets are read only after fromMessage has
    // checked that the header is all there.
    std::memcpy(&value, in.data() + offset, sizeof value);
    return value;
}

PictureResult::Result unreadableAnswer()
{
    return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::PdfNoSense));
}

// The reason after a failure's header, as Reasons::line writes it.
Reason reasonOf(QByteArrayView text) { return Reasons::fromLine(text).value_or(Reasons::make(ReasonCode::PdfNoSense)); }

QString helperPath()
{
    // The program's own folder, found without an application object (tests have none).
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2)
           + QStringLiteral("/vantrel-pdf-page");
}

} // namespace

QByteArray message(const PictureResult::Result &result)
{
    QByteArray out(Magic, 4);
    if (!result.picture.isNull()) {
        const QImage picture = result.picture.convertToFormat(QImage::Format_ARGB32);
        out.append('P');
        append(out, picture.width());
        append(out, picture.height());
        append(out, picture.dotsPerMeterX());
        append(out, picture.dotsPerMeterY());
        // Each row is written without its scan line's padding, as width × 4 bytes, which is the
        // exact length fromMessage expects.
        for (int y = 0; y < picture.height(); ++y)
            out.append(reinterpret_cast<const char *>(picture.constScanLine(y)), qsizetype(picture.width()) * 4);
        return out;
    }
    out.append('F');
    append(out, static_cast<qint32>(result.failure));
    append(out, result.size.width());
    append(out, result.size.height());
    append(out, result.bytesPerPixel);
    // The reason crosses as its code's name and its values, never as words: the program puts
    // it into the user's language.
    out.append(Reasons::line(result.detail));
    return out;
}

PictureResult::Result fromMessage(QByteArrayView in)
{
    if (in.size() < HeaderBytes || !in.startsWith(QByteArrayView(Magic, 4)))
        return unreadableAnswer();
    const char kind = in[4];
    const qint32 a = at(in, 5), b = at(in, 9), c = at(in, 13), d = at(in, 17);
    if (kind == 'F') {
        const auto failure = static_cast<Failure>(a);
        // A number outside the range from Unreadable to Unsupported makes the whole answer
        // unreadable.
        if (a < static_cast<qint32>(Failure::Unreadable) || a > static_cast<qint32>(Failure::Unsupported))
            return unreadableAnswer();
        return PictureResult::failed(failure, reasonOf(in.sliced(HeaderBytes)), QSize(b, c), d);
    }
    const QSize size(a, b);
    // The payload must be exactly width × height × 4 bytes: a 3 × 2 picture needs 24 bytes after
    // the 21-byte header, and anything shorter or longer is refused.
    if (kind != 'P' || a < 1 || b < 1 || PictureResult::tooLarge(size, 4) || in.size() - HeaderBytes != qint64(a) * b * 4)
        return unreadableAnswer();
    QImage picture(size, QImage::Format_ARGB32);
    // A null image means the picture could not be allocated even though the size passed the check
    // above.
    if (picture.isNull())
        return PictureResult::tooLargeResult(size, 4);
    for (int y = 0; y < b; ++y)
        std::memcpy(picture.scanLine(y), in.data() + HeaderBytes + qsizetype(y) * a * 4, std::size_t(a) * 4);
    PictureResult::Result result = PictureResult::succeeded(std::move(picture), 0, 0);
    result.picture.setDotsPerMeterX(c);
    result.picture.setDotsPerMeterY(d);
    return result;
}

PictureResult::Result renderApart(const QString &path, double screenRatio, int deadlineMs)
{
    const QString helper = helperPath();
    if (!QFileInfo(helper).isExecutable())
        return PictureResult::failed(Failure::Unsupported, Reasons::make(ReasonCode::PdfNoHelper, helper));
    QProcess process;
    process.setProgram(helper);
    // Seventeen significant digits carry the double ratio across without rounding.
    process.setArguments({path, QString::number(screenRatio, 'g', 17)});
    // The helper's error output goes to this program's own; only its standard output is read as
    // the answer.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QIODevice::ReadOnly);
    // The deadline counts once for starting and again for finishing.
    if (!process.waitForStarted(deadlineMs))
        return PictureResult::failed(Failure::Unsupported, Reasons::make(ReasonCode::PdfNotStarted, helper));
    if (!process.waitForFinished(deadlineMs)) {
        // The helper is killed and waited for, so that it does not outlive the call; the reason
        // gives the deadline in whole seconds, 20 for 20000 ms.
        process.kill();
        process.waitForFinished(-1);
        return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::PdfDeadline, deadlineMs / 1000));
    }
    // A crash or a non-zero exit code is taken as a damaged file, whatever was written to the
    // output.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::PdfFailed));
    return fromMessage(process.readAllStandardOutput());
}

} // namespace PdfPage
