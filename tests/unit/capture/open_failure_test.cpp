// Why a picture did not open, in the user's language: every reason that the picture readers
// give has its text, with the values it holds.
#include "capture/open_failure.h"

#include "formats/picture_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The reasons written in the readers' sources: what they hand to a failure, a refusal or a
// damage report.
QStringList readerReasons()
{
    // Captures the literal text of a QStringLiteral in five places: handed to failed() or a
    // Refusal after its Failure, handed to damaged(), assigned to stopsShort, or returned. Only
    // literals with no double quote inside are taken.
    static const QRegularExpression given(QStringLiteral(
        R"re((?:failed\(\s*Failure::\w+,\s*|Refusal\{\s*Failure::\w+,\s*|damaged\(\s*|stopsShort = |return )QStringLiteral\("([^"]*)"\))re"));
    QStringList reasons;
    // Reads the readers' sources from the source tree at run time; if the folder or its files
    // cannot be opened nothing is found, and the count check in the test fails.
    const QDir formats(QStringLiteral(VANTREL_SOURCE_DIR "/src/formats"));
    for (const QString &name : formats.entryList({QStringLiteral("*.cpp")})) {
        QFile source(formats.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(source.readAll());
        for (const QRegularExpressionMatch &m : given.globalMatch(text)) {
            const QString reason = m.captured(1);
            // Returned texts that are no reasons: an opcode's number, the helper's path.
            if (!reason.isEmpty() && !reason.startsWith(QLatin1String("0x")) && !reason.startsWith(QLatin1Char('/')))
                reasons << reason;
        }
    }
    // A reason used by several readers is checked once.
    reasons.removeDuplicates();
    return reasons;
}

TEST(OpenFailure, EveryReasonOfTheReadersIsLocalised)
{
    const QStringList reasons = readerReasons();
    ASSERT_GT(reasons.size(), 20); // the scan found the readers' sources
    static const QRegularExpression argument(QStringLiteral("%\\d"));
    for (QString reason : reasons) {
        // Each placeholder becomes 17, so a template such as "rows of %1 bytes" is looked up as a
        // reader would hand it filled in, "rows of 17 bytes".
        reason.replace(argument, QStringLiteral("17"));
        const QString shown = OpenFailure::reason(reason);
        // OpenFailure::reason hands back its input when it knows no text, so an unchanged string
        // marks a reason left untranslated.
        EXPECT_NE(shown.toStdString(), reason.toStdString()) << "no French text for this reason";
        EXPECT_FALSE(shown.contains(QStringLiteral("¿%"))) << shown.toStdString();
    }
}

TEST(OpenFailure, MessagesAreFrenchWithTheirValues)
{
    using PictureResult::Failure;
    // In the size case, 16384 x 4200 x 4 bytes is 275,251,200 bytes, exactly 262.5 Mio, shown as
    // 263.
    const struct {
        PictureResult::Result result;
        const char *shown;
    } cases[] = {
        {PictureResult::failed(Failure::Damaged, QStringLiteral("its data stops before the end of the picture")),
         "“a.bmp” ne peut pas être ouvert : le fichier est endommagé (ses données s’arrêtent avant la fin de "
         "l’image)."},
        {PictureResult::failed(Failure::Damaged, QStringLiteral("rows of 12 bytes for 40 pixels")),
         "“a.bmp” ne peut pas être ouvert : le fichier est endommagé (des lignes de 12 octets pour 40 pixels)."},
        {PictureResult::failed(Failure::Unsupported, QStringLiteral("it has 64 bits a channel")),
         "“a.bmp” ne peut pas être ouvert : il a 64 bits par canal."},
        {PictureResult::failed(Failure::Unreadable, QStringLiteral("Permission denied")),
         "“a.bmp” ne peut pas être ouvert : le fichier ne peut pas être lu (Permission denied)."},
        {PictureResult::failed(Failure::UnknownFormat, QString()),
         "“a.bmp” ne peut pas être ouvert : son format n’est pas de ceux que Vantrel lit."},
        {PictureResult::tooLargeResult(QSize(16384, 4200), 4),
         "“a.bmp” ne peut pas être ouvert : l’image est trop grande (16384 x 4200 pixels à 4 octets par pixel "
         "demandent 263 Mio, plus que les 256 Mio permis)."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OpenFailure::message(QStringLiteral("a.bmp"), c.result).toStdString(), std::string(c.shown));
    // A default Result carries no failure, so there is nothing to say.
    EXPECT_TRUE(OpenFailure::message(QStringLiteral("a.bmp"), PictureResult::Result{}).isEmpty());
}

// A file cut short, as the reader meets it.
TEST(OpenFailure, ATruncatedFileSaysWhyInFrench)
{
    // A 54-byte BMP header: the two magic letters, then 52 zero bytes filled in below,
    // little-endian, by put32.
    QByteArray bmp("BM");
    bmp += QByteArray(52, '\0');
    auto put32 = [&bmp](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    // The size field claims a 64 x 64 picture at 3 bytes a pixel: 54 + 12288 = 12342 bytes.
    put32(2, 54 + 64 * 64 * 3);
    put32(10, 54);
    // A 40-byte info header, width and height 64, one plane, 24 bits a pixel.
    put32(14, 40);
    put32(18, 64);
    put32(22, 64);
    bmp[26] = 1;
    bmp[28] = 24;
    // 100 bytes of pixels, not even one 192-byte row, so the reader must report damage.
    bmp += QByteArray(100, '\x40'); // far less than 64 rows
    const PictureResult::Result read = PictureReader::decode(bmp, QStringLiteral("cut.bmp"));
    ASSERT_EQ(read.failure, PictureResult::Failure::Damaged);
    const QString shown = OpenFailure::message(QStringLiteral("cut.bmp"), read);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("“cut.bmp” ne peut pas être ouvert : le fichier est endommagé")))
        << shown.toStdString();
    // The English reason must have been turned into French, not passed through.
    EXPECT_FALSE(shown.contains(QStringLiteral("picture"))) << shown.toStdString();
}

} // namespace
