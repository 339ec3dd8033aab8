// The resolution of a JPEG that stores it in its EXIF block, as cameras and phones write them:
// with no JFIF density, with a JFIF block without units, or with a JFIF density that the EXIF
// block overrides. The expected values are those ImageMagick reads from the same bytes, and the
// test asks ImageMagick too when it is installed. A damaged block gives what was read whole before
// the damage, as ImageMagick reads it, and never a crash.
#include "formats/picture_reader.h"
#include "formats/stored_resolution.h"
#include "image_magick.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A small JPEG as Qt writes it, without its APP0 (JFIF) segment: the segments that follow are
// the test's own.
QByteArray jpegWithoutApp0()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(qRgb(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    const int app0 = qFromBigEndian<quint16>(bytes.constData() + 4);
    EXPECT_EQ(quint8(bytes[3]), 0xE0);
    return bytes.mid(4 + app0);
}

QByteArray segment(int marker, const QByteArray &content)
{
    QByteArray out(2, '\0');
    out[0] = char(0xFF);
    out[1] = char(marker);
    const quint16 length = quint16(content.size() + 2);
    out += char(length >> 8);
    out += char(length & 0xFF);
    return out + content;
}

QByteArray jfif(int units, int x, int y)
{
    QByteArray content("JFIF\0\x01\x01", 7);
    content += char(units);
    content += char(x >> 8);
    content += char(x & 0xFF);
    content += char(y >> 8);
    content += char(y & 0xFF);
    content += QByteArray(2, '\0'); // no thumbnail
    return segment(0xE0, content);
}

enum Type : quint16 { Short = 3, Long = 4, Rational = 5, SignedRational = 10 };
struct Entry {
    quint16 tag;
    Type type;
    quint32 numerator; // the value of a SHORT or LONG; an SRATIONAL's as its 32 bits
    quint32 denominator = 1;
    bool outside = false; // a (S)RATIONAL whose value lies past the end of the block
};
// An SRATIONAL's signed numerator or denominator, as its 32 bits.
constexpr quint32 s32(qint32 v) { return quint32(v); }
constexpr quint16 XResolution = 282, YResolution = 283, ResolutionUnit = 296;

// The APP1 segment of an EXIF block whose first IFD holds these entries, in either byte order;
// the IFD names namedEntries entries when given (more than it holds: a damaged block).
QByteArray exif(const std::vector<Entry> &entries, bool littleEndian = true, int namedEntries = -1)
{
    QByteArray tiff;
    auto put16 = [&](QByteArray &to, quint16 v) {
        const char b[2] = {char(littleEndian ? v & 0xFF : v >> 8), char(littleEndian ? v >> 8 : v & 0xFF)};
        to.append(b, 2);
    };
    auto put32 = [&](QByteArray &to, quint32 v) {
        put16(to, quint16(littleEndian ? v & 0xFFFF : v >> 16));
        put16(to, quint16(littleEndian ? v >> 16 : v & 0xFFFF));
    };
    tiff += littleEndian ? "II" : "MM";
    put16(tiff, 42);
    put32(tiff, 8);
    put16(tiff, quint16(namedEntries >= 0 ? namedEntries : int(entries.size())));
    const quint32 dataAt = 8 + 2 + 12 * quint32(entries.size()) + 4;
    QByteArray data;
    for (const Entry &e : entries) {
        put16(tiff, e.tag);
        put16(tiff, e.type);
        put32(tiff, 1);
        if (e.type == Rational || e.type == SignedRational) {
            put32(tiff, e.outside ? 0xFFFFFF00u : dataAt + quint32(data.size()));
            put32(data, e.numerator);
            put32(data, e.denominator);
        } else if (e.type == Short) {
            put16(tiff, quint16(e.numerator));
            put16(tiff, 0);
        } else {
            put32(tiff, e.numerator);
        }
    }
    put32(tiff, 0); // no next IFD
    return segment(0xE1, QByteArray("Exif\0\0", 6) + tiff + data);
}

QByteArray jpeg(const QByteArray &segments) { return QByteArray("\xFF\xD8", 2) + segments + jpegWithoutApp0(); }

const std::vector<Entry> Exif300{{XResolution, Rational, 300}, {YResolution, Rational, 300}, {ResolutionUnit, Short, 2}};

double dpi(int dotsPerMeter) { return dotsPerMeter * 0.0254; }

struct Case {
    const char *what;
    QByteArray file;
    double dpiX;
    double dpiY;
    bool asImageMagick = true; // ImageMagick reads the same
};

std::vector<Case> cases()
{
    const QByteArray xmp = segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 33));
    return {
        {"EXIF 300 dpi, no JFIF", jpeg(exif(Exif300)), 300, 300},
        {"EXIF 300 dpi, JFIF without units", jpeg(jfif(0, 1, 1) + exif(Exif300)), 300, 300},
        {"EXIF 300 dpi, JFIF 72:72 without units", jpeg(jfif(0, 72, 72) + exif(Exif300)), 300, 300},
        {"EXIF 300 dpi over a JFIF 72 dpi", jpeg(jfif(1, 72, 72) + exif(Exif300)), 300, 300},
        {"EXIF in inches over a JFIF in centimetres", jpeg(jfif(2, 40, 40) + exif(Exif300)), 300, 300},
        {"EXIF before JFIF", jpeg(exif(Exif300) + jfif(1, 96, 96)), 300, 300},
        {"EXIF after an XMP block", jpeg(xmp + exif(Exif300)), 300, 300},
        {"big-endian, 240 by 180",
         jpeg(exif({{XResolution, Rational, 240}, {YResolution, Rational, 180}, {ResolutionUnit, Short, 2}}, false)), 240,
         180},
        {"no unit: inches", jpeg(exif({{XResolution, Rational, 300}, {YResolution, Rational, 300}})), 300, 300, false},
        {"centimetres",
         jpeg(exif({{XResolution, Rational, 118}, {YResolution, Rational, 118}, {ResolutionUnit, Short, 3}})), 299.72,
         299.72},
        {"the unit as a LONG",
         jpeg(exif({{XResolution, Rational, 300}, {YResolution, Rational, 300}, {ResolutionUnit, Long, 2}})), 300, 300},
        {"fractions",
         jpeg(exif({{XResolution, Rational, 7201, 100}, {YResolution, Rational, 14399, 100}, {ResolutionUnit, Short, 2}})),
         72.01, 143.99},
        {"only X: Y at the default", jpeg(exif({{XResolution, Rational, 300}, {ResolutionUnit, Short, 2}})), 300, 72},
        {"a zero denominator: that axis at the default",
         jpeg(exif({{XResolution, Rational, 600, 2}, {YResolution, Rational, 1, 0}, {ResolutionUnit, Short, 2}})), 300, 72},
        // Values that say nothing leave the JFIF density, or the default, in place.
        {"zeros leave the JFIF density",
         jpeg(jfif(1, 96, 96) + exif({{XResolution, Rational, 0}, {YResolution, Rational, 0}, {ResolutionUnit, Short, 2}})),
         96, 96, false},
        {"zeros and no JFIF",
         jpeg(exif({{XResolution, Rational, 0}, {YResolution, Rational, 0}, {ResolutionUnit, Short, 2}})), 72, 72},
        {"no absolute unit leaves the JFIF density",
         jpeg(jfif(1, 96, 96)
              + exif({{XResolution, Rational, 300}, {YResolution, Rational, 300}, {ResolutionUnit, Short, 1}})),
         96, 96, false},
        {"no resolution tags", jpeg(jfif(1, 96, 96) + exif({{ResolutionUnit, Short, 2}})), 96, 96},
        {"past what JFIF holds",
         jpeg(exif(
             {{XResolution, Rational, 4000000000u}, {YResolution, Rational, 4000000000u}, {ResolutionUnit, Short, 2}})),
         72, 72, false},
        {"SRATIONAL values",
         jpeg(exif({{XResolution, SignedRational, 300}, {YResolution, SignedRational, 300}, {ResolutionUnit, Short, 2}})),
         300, 300},
        {"SRATIONAL fractions, big-endian",
         jpeg(exif(
             {{XResolution, SignedRational, 601, 2}, {YResolution, SignedRational, 361, 3}, {ResolutionUnit, Short, 2}},
             false)),
         300.5, 120.33},
        {"SRATIONAL in centimetres",
         jpeg(exif({{XResolution, SignedRational, 118}, {YResolution, SignedRational, 59}, {ResolutionUnit, Short, 3}})),
         299.72, 149.86},
        {"SRATIONAL negative over negative",
         jpeg(exif({{XResolution, SignedRational, s32(-300), s32(-1)},
                    {YResolution, SignedRational, s32(-150), s32(-1)},
                    {ResolutionUnit, Short, 2}})),
         300, 150},
        {"SRATIONAL with a zero denominator: that axis at the default",
         jpeg(
             exif({{XResolution, SignedRational, 300, 0}, {YResolution, SignedRational, 200}, {ResolutionUnit, Short, 2}})),
         72, 200},
        // ImageMagick gives the negative value itself, which is no resolution a picture can carry.
        {"SRATIONAL negative: that axis at the default",
         jpeg(exif({{XResolution, SignedRational, s32(-300)},
                    {YResolution, SignedRational, 200, s32(-1)},
                    {ResolutionUnit, Short, 2}})),
         72, 72, false},
        {"SRATIONAL negative: the other axis stays",
         jpeg(exif(
             {{XResolution, SignedRational, s32(-300)}, {YResolution, SignedRational, 200}, {ResolutionUnit, Short, 2}})),
         72, 200, false},
        // Damage further on keeps what was read whole before it.
        {"an IFD naming 60000 entries after three good ones", jpeg(exif(Exif300, true, 60000)), 300, 300},
        {"the same, big-endian, in centimetres",
         jpeg(exif({{XResolution, Rational, 118}, {YResolution, Rational, 59}, {ResolutionUnit, Short, 3}}, false, 60000)),
         299.72, 149.86},
        {"an IFD naming one entry more than it holds", jpeg(exif(Exif300, true, 4)), 300, 300},
        {"X's value past the end of the block: X at the default",
         jpeg(exif({{XResolution, Rational, 300, 1, true}, {YResolution, Rational, 200}, {ResolutionUnit, Short, 2}})), 72,
         200},
        {"Y's value past the end of the block: Y at the default",
         jpeg(
             exif({{XResolution, Rational, 300}, {YResolution, SignedRational, 200, 1, true}, {ResolutionUnit, Short, 2}})),
         300, 72},
        {"JFIF alone", jpeg(jfif(1, 96, 96)), 96, 96},
        {"neither", jpeg({}), 72, 72},
    };
}

// ImageMagick's reading of the file, "X Y" in dots per inch, an axis it finds no resolution for
// at the default 72; empty when it cannot tell.
std::string imageMagickDpi(const QString &path)
{
    QProcess identify;
    identify.start(QStringLiteral("/usr/bin/identify"),
                   {QStringLiteral("-units"), QStringLiteral("PixelsPerInch"), QStringLiteral("-format"),
                    QStringLiteral("%[fx:round(resolution.x*100)/100] %[fx:round(resolution.y*100)/100]"), path});
    if (!identify.waitForFinished(60000) || identify.exitCode() != 0)
        return {};
    QStringList axes = QString::fromLatin1(identify.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    for (QString &axis : axes) {
        if (axis == QLatin1String("0"))
            axis = QStringLiteral("72");
    }
    return axes.join(QLatin1Char(' ')).toStdString();
}

} // namespace

TEST(JpegExifResolution, IsReadOverOrInPlaceOfTheJfifDensity)
{
    QTemporaryDir dir;
    const bool magick = image_magick::available() && QFile::exists(QStringLiteral("/usr/bin/identify"));
    int i = 0;
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("case-%1.jpg").arg(i++));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
        file.close();
        const PictureReader::Result r = PictureReader::read(path);
        ASSERT_EQ(r.failure, PictureReader::Failure::None) << r.detail.toStdString();
        EXPECT_EQ(r.picture.size(), QSize(8, 8));
        EXPECT_NEAR(dpi(r.picture.dotsPerMeterX()), c.dpiX, 0.02);
        EXPECT_NEAR(dpi(r.picture.dotsPerMeterY()), c.dpiY, 0.02);
        if (magick && c.asImageMagick) {
            EXPECT_EQ(imageMagickDpi(path), QStringLiteral("%1 %2").arg(c.dpiX).arg(c.dpiY).toStdString());
        }
    }
}

// Every cut and every changed byte of the EXIF block: the reading stays inside the file and
// gives a resolution in range or none.
TEST(JpegExifResolution, DamagedBlocksAreReadSafely)
{
    const QByteArray app1 = exif(Exif300);
    const QByteArray file = jpeg(app1);
    const qsizetype app1At = 2;
    for (qsizetype size = 0; size <= app1At + app1.size() + 4; ++size) {
        // A copy of its own, so that a read past the end is one past an allocation.
        const QByteArray cut(file.constData(), size);
        const auto found = StoredResolution::jpegExif(cut);
        if (found) {
            EXPECT_GT(found->x, 0);
            EXPECT_GT(found->y, 0);
        }
    }
    for (qsizetype at = app1At; at < app1At + app1.size(); ++at) {
        for (const int value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            QByteArray changed = file;
            changed[at] = char(value);
            const auto found = StoredResolution::jpegExif(changed);
            if (found) {
                EXPECT_GT(found->x, 0) << at;
                EXPECT_LE(dpi(found->x), 65535.5) << at;
                EXPECT_GT(found->y, 0) << at;
                EXPECT_LE(dpi(found->y), 65535.5) << at;
            }
        }
    }
    // An IFD past the end of the block.
    QByteArray farOffset = app1;
    qToLittleEndian<quint32>(0xFFFFFFF0u, farOffset.data() + 4 + 6 + 4);
    EXPECT_FALSE(StoredResolution::jpegExif(jpeg(farOffset)));
}
