// The save formats, the name filter's refused characters and the saved file's name rules.
#include "capture/save_format.h"
#include "capture/save_writer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using SaveFormat::Writer;

TEST(SaveFormat, LooksUpThePopUpRowWithoutRegardToCase)
{
    struct Row {
        const char *text;
        const char *extension;
        int code;
        Writer writer;
        bool known;
    };
    // Text is matched without case; an unknown text or an empty one falls back to PNG with known
    // false, so a caller can tell the fallback from a real choice.
    const Row rows[] = {{"Png", ".png", 150, Writer::Png, true},   {"JPEG", ".jpg", 151, Writer::Jpeg, true},
                        {"bmp", ".bmp", 350, Writer::Bmp, true},   {"Pict", ".pct", 2, Writer::Pict, true},
                        {"Tiff", ".png", 150, Writer::Png, false}, {"", ".png", 150, Writer::Png, false}};
    for (const Row &row : rows) {
        const SaveFormat::Format format = SaveFormat::lookup(QString::fromLatin1(row.text));
        EXPECT_EQ(format.extension, QString::fromLatin1(row.extension)) << row.text;
        EXPECT_EQ(format.code, row.code) << row.text;
        EXPECT_EQ(format.writer, row.writer) << row.text;
        EXPECT_EQ(format.known, row.known) << row.text;
        // Every row has a file type, the fallback too.
        EXPECT_FALSE(format.fileType.isEmpty());
    }
}

TEST(SaveFormat, RefusesTheFirstForbiddenCharacterInOrder)
{
    // Spaces, dashes, dots and accented letters are all accepted; an empty name refuses nothing.
    EXPECT_FALSE(SaveFormat::refusedNameChar(QStringLiteral("Capt 2024-01-01 à 10.00.00")).has_value());
    EXPECT_FALSE(SaveFormat::refusedNameChar(QString()).has_value());
    // The tab passes, so the answer is the colon: the first refused character from the left.
    EXPECT_EQ(SaveFormat::refusedNameChar(QStringLiteral("a\tb:c")), QLatin1Char(':'));
    EXPECT_EQ(SaveFormat::refusedNameChar(QStringLiteral("a\nb")), QChar(10));
    EXPECT_EQ(SaveFormat::refusedNameChar(QStringLiteral("a\rb")), QChar(13));
    EXPECT_EQ(SaveFormat::refusedNameChar(QString(QChar(0))), QChar(0)); // NUL is a character like the others
    // The dots pass, and the first slash is what is refused.
    EXPECT_EQ(SaveFormat::refusedNameChar(QStringLiteral("../../elsewhere")), QLatin1Char('/'));
}

TEST(SaveFormat, BaseNameDropsOnlyTheLastExtension)
{
    EXPECT_EQ(SaveFormat::baseName(QStringLiteral("shot.final.png")), QStringLiteral("shot.final"));
    // A leading dot does not start an extension, so .hidden stays whole, while x. loses only its
    // dot.
    EXPECT_EQ(SaveFormat::baseName(QStringLiteral(".hidden")), QStringLiteral(".hidden"));
    EXPECT_EQ(SaveFormat::baseName(QStringLiteral("Notes")), QStringLiteral("Notes"));
    EXPECT_EQ(SaveFormat::baseName(QStringLiteral("x.")), QStringLiteral("x"));
    EXPECT_EQ(SaveFormat::baseName(QStringLiteral(".hidden.png")), QStringLiteral(".hidden"));
}

TEST(SaveFormat, ChosenNameKeepsItsExtensionOrGetsTheFormatsOne)
{
    // The extension matches the format's without regard to case, so the name is kept and no extra
    // question is asked.
    const SaveFormat::Chosen kept = SaveFormat::chosenName(QStringLiteral("photo.PNG"), QStringLiteral(".png"));
    EXPECT_EQ(kept.fileName, QStringLiteral("photo.PNG"));
    EXPECT_FALSE(kept.askBeforeReplacing);
    const SaveFormat::Chosen added = SaveFormat::chosenName(QStringLiteral("photo.jpeg"), QStringLiteral(".jpg"));
    // .jpeg is not .jpg, so the format's extension is added and the user must confirm before a
    // file is replaced.
    EXPECT_EQ(added.fileName, QStringLiteral("photo.jpeg.jpg"));
    EXPECT_TRUE(added.askBeforeReplacing);
    // A name that is only .png counts as having no extension, as in baseName.
    EXPECT_EQ(SaveFormat::chosenName(QStringLiteral(".png"), QStringLiteral(".png")).fileName, QStringLiteral(".png.png"));
}

TEST(SaveWriter, WritesEachFormatAndAFailureKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(5, 4, QImage::Format_ARGB32);
    image.fill(qRgb(10, 200, 30));
    const struct {
        Writer writer;
        const char *name;
        const char *readAs;
    } cases[] = {{Writer::Png, "a.png", "png"}, {Writer::Jpeg, "a.jpg", "jpeg"}, {Writer::Bmp, "a.bmp", "bmp"}};
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(SaveWriter::write(image, path, c.writer)) << c.name;
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(c.readAs)) << c.name;
        EXPECT_EQ(reader.read().size(), image.size()) << c.name;
    }
    const QString pict = dir.filePath(QStringLiteral("a.pct"));
    ASSERT_TRUE(SaveWriter::write(image, pict, Writer::Pict));
    // No reader is asked about PICT here; the file only has to exceed 512 bytes.
    EXPECT_GT(QFile(pict).size(), 512);

    // A picture that PICT cannot hold fails without touching the file already there.
    const QByteArray before = [&] {
        QFile f(pict);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    Reason why;
    // A width of 40000 is refused for PICT with TooLargeForPict, and the earlier a.pct must remain
    // byte for byte.
    EXPECT_FALSE(SaveWriter::write(QImage(40000, 1, QImage::Format_ARGB32), pict, Writer::Pict, &why));
    EXPECT_EQ(why.code, ReasonCode::TooLargeForPict);
    QFile after(pict);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // The four are a.png, a.jpg, a.bmp and a.pct: the failed write leaves no extra file in the
    // folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4); // no temporary file left behind

    // A null picture fails before any file is made.
    EXPECT_FALSE(SaveWriter::write(QImage(), dir.filePath(QStringLiteral("none.png")), Writer::Png));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.png"))));
}

TEST(SaveWriter, AFolderCannotBeReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Capt.png")));
    // A folder already holding the name cannot be replaced; a name that does not exist yet can.
    EXPECT_FALSE(SaveWriter::canReplace(dir.filePath(QStringLiteral("Capt.png"))));
    EXPECT_TRUE(SaveWriter::canReplace(dir.filePath(QStringLiteral("other.png"))));
}

// The names of a capture saved without asking fit in the file system's 255 bytes whatever the
// number: the base is cut by whole characters (accented letters of two bytes, signs of four).
TEST(SaveWriter, NumberedNamesFitTheFileSystemsLimit)
{
    // 251 bytes plus .png is exactly 255, the limit.
    const QString a251 = QString(251, QLatin1Char('a'));
    const QString accented = QString(125, QChar(0xe9)); // 250 bytes
    QString signs;
    // Each sign is one character of four bytes in UTF-8 and two UTF-16 units.
    for (int i = 0; i < 63; ++i)
        signs += QString::fromUcs4(U"\U0001F600"); // 252 bytes
    struct Row {
        QString base;
        int number;
        QString expected;
    };
    // Number 1 adds nothing before the extension, any other a space and its digits, and the base
    // is cut until the whole fits. For a251 that gives 249 + 2 + 4 = 255 for number 2 and 248 + 3
    // + 4 for number 10. For the accented base it leaves 124 letters (248 bytes), since 125 would
    // need 256. For the signs it leaves 62, or 124 UTF-16 units, since 63 would need 256 even with
    // .png.
    const Row rows[] = {
        {QStringLiteral("Capt"), 1, QStringLiteral("Capt.png")},
        {QStringLiteral("Capt"), 3, QStringLiteral("Capt 3.png")},
        {a251, 1, a251 + QStringLiteral(".png")},
        {a251, 2, QString(249, QLatin1Char('a')) + QStringLiteral(" 2.png")},
        {a251, 10, QString(248, QLatin1Char('a')) + QStringLiteral(" 10.png")},
        {accented, 2, QString(124, QChar(0xe9)) + QStringLiteral(" 2.png")},
        {signs, 1, signs.left(2 * 62) + QStringLiteral(".png")},
        {signs, 2, signs.left(2 * 62) + QStringLiteral(" 2.png")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.expected.left(20).toStdString() + " number " + std::to_string(row.number));
        const QString name = SaveWriter::numberedName(row.base, row.number, QStringLiteral(".png"));
        EXPECT_EQ(name, row.expected);
        EXPECT_LE(QFile::encodeName(name).size(), 255);
        // Decoding back to the same text shows that no character was split.
        EXPECT_EQ(QFile::decodeName(QFile::encodeName(name)), name);
    }
}
