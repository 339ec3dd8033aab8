// What a file's head and size tell before the rest of it is read: the format by the signature,
// else by the extension; the largest file that can hold an accepted picture, and files past it
// refused by their size alone, at once and without taking their bytes into memory.
#include "formats/picture_head.h"
#include "formats/picture_reader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using PictureHead::Format;
using PictureHead::Kind;

QByteArray bytesOf(const char *text, qsizetype length) { return QByteArray(text, length); }

// A Photoshop header: signature, version 1, six reserved bytes, channels, height, width, depth,
// colour mode.
QByteArray psdHeader() { return bytesOf("8BPS\0\1\0\0\0\0\0\0\0\3\0\0\0\x10\0\0\0\x10\0\x08\0\3", 26); }

// A version 2 PICT: the 512-byte header of zeros, size, frame, the version opcode.
QByteArray pictHeader()
{
    QByteArray bytes(512, '\0');
    bytes += bytesOf("\0\0\0\0\0\0\0\x10\0\x10\0\x11\x02\xFF\x0C\0", 16);
    return bytes;
}

TEST(PictureHead, TheSignatureNamesTheFormatWhateverTheName)
{
    struct Case {
        const char *what;
        QByteArray head;
        QString name;
        Format expected;
    };
    const QByteArray padding(600, 'x');
    const Case cases[] = {
        {"png", bytesOf("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), QStringLiteral("a.jpg"), {Kind::Qt, "png"}},
        {"jpeg", bytesOf("\xFF\xD8\xFF\xE0\0\x10JFIF", 10), QStringLiteral("a.png"), {Kind::Qt, "jpeg"}},
        {"gif87", QByteArray("GIF87a\x10\0"), QStringLiteral("a"), {Kind::Qt, "gif"}},
        {"gif89", QByteArray("GIF89a\x10\0"), QStringLiteral("a.tga"), {Kind::Qt, "gif"}},
        {"tiff little end", bytesOf("II*\0\x08\0\0\0", 8), QStringLiteral("a.bmp"), {Kind::Qt, "tiff"}},
        {"tiff big end", bytesOf("MM\0*\0\0\0\x08", 8), QStringLiteral("a.bmp"), {Kind::Qt, "tiff"}},
        {"bmp", QByteArray("BM\x36\x10"), QStringLiteral("a.psd"), {Kind::Qt, "bmp"}},
        {"psd", psdHeader(), QStringLiteral("a.png"), {Kind::Psd, {}}},
        {"pdf at the start", QByteArray("%PDF-1.7\n"), QStringLiteral("a.png"), {Kind::Pdf, {}}},
        {"pdf after junk", padding + "%PDF-1.4\n", QStringLiteral("a"), {Kind::Pdf, {}}},
        {"pict", pictHeader(), QStringLiteral("a.png"), {Kind::Pict, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PictureHead::of(c.head, c.name), c.expected);
    }
}

TEST(PictureHead, WithoutASignatureTheExtensionNamesTheFormat)
{
    struct Case {
        const char *name;
        Format expected;
    };
    const Case cases[] = {
        {"a.tga", {Kind::Tga, {}}},
        {"a.TGA", {Kind::Tga, {}}},
        {"a.pict", {Kind::Pict, {}}},
        {"a.pic", {Kind::Pict, {}}},
        {"a.pct", {Kind::Pict, {}}},
        {"a.psd", {Kind::Psd, {}}},
        {"a.pdf", {Kind::Pdf, {}}},
        {"a.png", {Kind::Qt, "png"}},
        {"a.jpg", {Kind::Qt, "jpeg"}},
        {"a.jpeg", {Kind::Qt, "jpeg"}},
        {"a.jpe", {Kind::Qt, "jpeg"}},
        {"a.jfif", {Kind::Qt, "jpeg"}},
        {"a.gif", {Kind::Qt, "gif"}},
        {"a.tif", {Kind::Qt, "tiff"}},
        {"a.tiff", {Kind::Qt, "tiff"}},
        {"a.bmp", {Kind::Qt, "bmp"}},
        {"a.txt", {}},
        {"noextension", {}},
        {"/x.png/name", {}},
        {"archive.png.gz", {}},

    };
    const QByteArray noSignature(1024, '\0');
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureHead::of(noSignature, QString::fromUtf8(c.name)), c.expected);
    }
}

TEST(PictureHead, OnlyTheHeadIsLookedAt)
{
    // A PDF marker past the head is no PDF: the rest of a file is never searched.
    QByteArray bytes(PictureHead::HeadBytes, ' ');
    bytes += "%PDF-1.4\n";
    EXPECT_EQ(PictureHead::of(bytes, QStringLiteral("a.txt")).kind, Kind::Unknown);
    EXPECT_EQ(PictureHead::of(bytes.first(PictureHead::HeadBytes - 5) + "%PDF-", QStringLiteral("a.txt")).kind, Kind::Pdf);
}

TEST(PictureHead, TheLargestAcceptedPictureFitsInTheLargestFile)
{
    const qint64 limitBytes = qint64(PictureResult::AllocationLimitMiB) * 1024 * 1024;
    // The readers' largest pictures, each in its least compact layout, with its headers.
    struct Case {
        const char *what;
        qint64 width, height, bytesPerPixel, besides;
        int decodedBytesPerPixel; // as the reader checks it against the limit
    };
    const Case cases[] = {
        // Raw 16-bit Photoshop with a selection beside RGB and alpha: 5 channels of 2 bytes, one
        // packed-length table entry of 4 bytes a row a channel when packed instead.
        {"psd 8192 x 8192, 5 x 16 bits", 8192, 8192, 10, 26 + 5 * 8192 * 4, 4},
        {"psd 300000 x 223, 5 x 16 bits", 300000, 223, 10, 26 + 5 * 223 * 4, 4},
        // Raw 32-bit BMP, TGA, PICT (rows padded, 8 bytes of PackBits overhead a row at most).
        {"bmp 8192 x 8192, 32 bits", 8192, 8192, 4, 138 + 4 * 8192, 4},
        {"pict 8192 x 8192, 32 bits packed", 8192, 8192, 4, 8192 * (8 + 8192 * 4 / 128), 4},
        {"tga 8192 x 8192, 32 bits", 8192, 8192, 4, 18 + 255, 4},
        // Qt's readers refuse 16-bit pixels past half the pixels.
        {"tiff 16-bit RGBA at its limit", 8192, 4096, 8, 1 << 20, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(PictureResult::tooLarge(QSize(int(c.width), int(c.height)), c.decodedBytesPerPixel));
        const qint64 fileBytes = c.width * c.height * c.bytesPerPixel + c.besides;
        EXPECT_FALSE(PictureHead::tooLargeForAnyPicture(fileBytes)) << fileBytes;
    }
    EXPECT_EQ(8192LL * 8192 * 4, limitBytes);
}

TEST(PictureHead, FilesPastTheLargestAreRefusedBySize)
{
    struct Case {
        qint64 bytes;
        bool refused;
    };
    const qint64 largest = PictureHead::LargestFileBytes;
    const Case cases[] = {
        {0, false},
        {largest - 1, false},
        {largest, false},
        {largest + 1, true},
        {qint64(3) << 29, true}, // 1.5 GiB
        {qint64(1) << 40, true},
        {std::numeric_limits<qint64>::max(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(PictureHead::tooLargeForAnyPicture(c.bytes), c.refused);
    }
    // Under a gigabyte: far from what a machine of today lacks, far past any real picture.
    EXPECT_LT(largest, qint64(1) << 30);
    EXPECT_GT(largest, qint64(PictureResult::AllocationLimitMiB) * 2 * 1024 * 1024);
}

// A sparse file of the size given, named as given: no disk is used for its bytes.
QString sparseFile(const QTemporaryDir &folder, const QString &name, qint64 size, const QByteArray &head = {})
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(head);
    EXPECT_TRUE(file.resize(size));
    return path;
}

// The largest block this process has had, in KiB.
long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

TEST(PictureHead, LargeFilesAreRefusedWithoutBeingRead)
{
    QTemporaryDir folder;
    struct Case {
        const char *name;
        qint64 size;
        QByteArray head;
        PictureResult::Failure failure;
        ReasonCode code;
    };
    const qint64 past = PictureHead::LargestFileBytes + 1;
    const Case cases[] = {
        {"zeros.png", qint64(3) << 29, {}, PictureResult::Failure::TooLarge, ReasonCode::FileLargerThanPictures},
        {"just-past.jpg", past, QByteArray("\xFF\xD8\xFF\xE0", 4), PictureResult::Failure::TooLarge,
         ReasonCode::FileLargerThanPictures},
        {"no-name.dat", qint64(3) << 29, {}, PictureResult::Failure::UnknownFormat, ReasonCode::None},
        {"small-unknown.dat", qint64(300) << 20, {}, PictureResult::Failure::UnknownFormat, ReasonCode::None},
    };
    const long before = peakKiB();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = sparseFile(folder, QString::fromUtf8(c.name), c.size, c.head);
        QElapsedTimer timer;
        timer.start();
        const PictureReader::Result r = PictureReader::read(path);
        EXPECT_TRUE(r.picture.isNull());
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_EQ(r.detail.code, c.code);
        // Nothing past the head read: no second passes on any machine.
        EXPECT_LT(timer.elapsed(), 5000);
    }
    const Reason told = PictureHead::tooLargeFileResult(qint64(3) << 29).detail;
    EXPECT_EQ(told.values, QStringList({QStringLiteral("1536"),
                                        QString::number((PictureHead::LargestFileBytes + (1 << 20) - 1) >> 20)}));
    if (before > 0) {
        EXPECT_LT(peakKiB() - before, 64 * 1024) << "the files' bytes were taken into memory";
    }
}

} // namespace
