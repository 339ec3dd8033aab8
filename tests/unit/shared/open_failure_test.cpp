// Why a picture did not open, or a file was not written, in the user's language: every reason
// that a reader or a writer can give has its text in French and in English, with its values.
#include "shared/open_failure.h"
#include "shared/reason_text.h"

#include "formats/picture_reader.h"
#include "shared/localisation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSet>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ReasonTextTest : public ::testing::Test {
protected:
    // Creates one QCoreApplication for the suite only if none exists, because installing a
    // translator needs one. argc and argv are static so they outlive it.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "open_failure_test";
        static char *argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            application = std::make_unique<QCoreApplication>(argc, argv);
    }
    static void TearDownTestSuite() { application.reset(); }

    static inline std::unique_ptr<QCoreApplication> application;
};

// Every reason with values of its own, each one distinct and easy to find in the text.
Reason sample(const Reasons::CodeInfo &info)
{
    // Gives the reason exactly valueCount values, each easy to find. For example, a count of 2
    // gives "<9100>" and "<9101>", so each can be counted in the finished text.
    Reason reason{info.code, {}};
    for (int i = 0; i < info.valueCount; ++i)
        reason.values << QStringLiteral("<%1>").arg(9100 + i);
    return reason;
}

// Each reason's text in the language in use.
QStringList textsOfEveryReason()
{
    QStringList texts;
    // Builds one text per entry of Reasons::all, in the same order, so index i names the same
    // reason in both lists.
    for (const Reasons::CodeInfo &info : Reasons::all)
        texts << ReasonText::text(sample(info));
    return texts;
}

TEST_F(ReasonTextTest, EveryReasonHasItsTextInBothLanguagesWithItsValues)
{
    const QStringList french = textsOfEveryReason();
    QTranslator english;
    // The English translator is installed only around the second pass and removed right after, so
    // the first list is French and later tests see French again.
    ASSERT_TRUE(Localisation::loadTable(english, QLocale(QLocale::English, QLocale::UnitedKingdom)));
    ASSERT_TRUE(QCoreApplication::installTranslator(&english));
    const QStringList inEnglish = textsOfEveryReason();
    QCoreApplication::removeTranslator(&english);

    QSet<QString> seenFrench, seenEnglish;
    for (qsizetype i = 0; i < qsizetype(Reasons::all.size()); ++i) {
        const Reasons::CodeInfo &info = Reasons::all[i];
        SCOPED_TRACE(info.name);
        // The None code has empty text in both languages and is left out of the uniqueness checks.
        if (info.code == ReasonCode::None) {
            EXPECT_TRUE(french.at(i).isEmpty());
            EXPECT_TRUE(inEnglish.at(i).isEmpty());
            continue;
        }
        for (const QString &text : {french.at(i), inEnglish.at(i)}) {
            EXPECT_FALSE(text.isEmpty());
            // No marker may remain unfilled, and each sample value must appear exactly once.
            EXPECT_FALSE(text.contains(QStringLiteral("¿%"))) << text.toStdString();
            for (const QString &value : sample(info).values)
                EXPECT_EQ(text.count(value), 1) << text.toStdString();
        }
        // French and English must differ, and neither language may give two reasons the same text.
        EXPECT_NE(french.at(i), inEnglish.at(i)) << "not translated: " << french.at(i).toStdString();
        EXPECT_FALSE(seenFrench.contains(french.at(i))) << "the text of another reason: " << french.at(i).toStdString();
        EXPECT_FALSE(seenEnglish.contains(inEnglish.at(i))) << inEnglish.at(i).toStdString();
        seenFrench.insert(french.at(i));
        seenEnglish.insert(inEnglish.at(i));
    }
}

TEST_F(ReasonTextTest, SystemErrorsAreToldByWhatTheyMean)
{
    const struct {
        int code;
        const char *shown;
    } cases[] = {
        {ENOSPC, "le disque est plein"},     {EACCES, "l’accès est refusé"},
        {EPERM, "l’accès est refusé"},       {EFBIG, "le fichier dépasse la taille permise"},
        {ENOENT, "ce fichier n’existe pas"}, {EXFULL, "erreur système EXFULL (n° 54)"},
    };
    for (const auto &c : cases) {
        // ofSystem keeps the errno in systemError. Known codes get a phrase, and EACCES and EPERM
        // share one. An unlisted code such as EXFULL falls back to its symbolic name and number.
        const Reason reason = Reasons::ofSystem(c.code);
        EXPECT_EQ(reason.systemError, c.code);
        EXPECT_EQ(ReasonText::text(reason).toStdString(), std::string(c.shown));
    }
}

TEST_F(ReasonTextTest, MessagesAreFrenchWithTheirValues)
{
    using PictureResult::Failure;
    // The message gives the quoted file name, then the failure. Damaged and Unreadable add the
    // reason in parentheses after a general phrase, Unsupported gives the reason alone, and
    // UnknownFormat takes no reason. For the size case, 16384 x 4200 x 4 bytes is 262.5 MiB, shown
    // as 263 against the 256 allowed.
    const struct {
        PictureResult::Result result;
        const char *shown;
    } cases[] = {
        {PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::DataStopsShort)),
         "“a.bmp” ne peut pas être ouvert : le fichier est endommagé (ses données s’arrêtent avant la fin de "
         "l’image)."},
        {PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::RowBytes, 12, 40)),
         "“a.bmp” ne peut pas être ouvert : le fichier est endommagé (des lignes de 12 octets pour 40 pixels)."},
        {PictureResult::failed(Failure::Unsupported, Reasons::make(ReasonCode::PsdChannelBits, 64)),
         "“a.bmp” ne peut pas être ouvert : il a 64 bits par canal."},
        {PictureResult::failed(Failure::Unreadable, Reasons::ofSystem(EACCES)),
         "“a.bmp” ne peut pas être ouvert : le fichier ne peut pas être lu (l’accès est refusé)."},
        {PictureResult::failed(Failure::Unreadable, Reasons::make(ReasonCode::IsNamedPipe)),
         "“a.bmp” ne peut pas être ouvert : le fichier ne peut pas être lu (c’est un tube nommé, pas un fichier "
         "ordinaire)."},
        {PictureResult::failed(Failure::Unsupported, Reasons::make(ReasonCode::PdfPassword)),
         "“a.bmp” ne peut pas être ouvert : il est protégé par un mot de passe."},
        {PictureResult::failed(Failure::UnknownFormat, Reason{}),
         "“a.bmp” ne peut pas être ouvert : son format n’est pas de ceux que Vantrel lit."},
        {PictureResult::tooLargeResult(QSize(16384, 4200), 4),
         "“a.bmp” ne peut pas être ouvert : l’image est trop grande (16384 x 4200 pixels à 4 octets par pixel "
         "demandent 263 Mio, plus que les 256 Mio permis)."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OpenFailure::message(QStringLiteral("a.bmp"), c.result).toStdString(), std::string(c.shown));
    // A default Result carries no failure, so its message is empty.
    EXPECT_TRUE(OpenFailure::message(QStringLiteral("a.bmp"), PictureResult::Result{}).isEmpty());
}

// A file cut short, as the reader meets it.
TEST_F(ReasonTextTest, ATruncatedFileSaysWhyInFrench)
{
    // Builds a 54-byte BMP header whose little-endian fields are written by put32: a file size for
    // 64 x 64 pixels at 24 bits, pixel data at offset 54, a 40-byte info header and one plane.
    // Then come 100 bytes where 64 rows of 192 bytes are expected.
    QByteArray bmp("BM");
    bmp += QByteArray(52, '\0');
    auto put32 = [&bmp](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    put32(2, 54 + 64 * 64 * 3);
    put32(10, 54);
    put32(14, 40);
    put32(18, 64);
    put32(22, 64);
    bmp[26] = 1;
    bmp[28] = 24;
    bmp += QByteArray(100, '\x40'); // far less than 64 rows
    // The real decoder reports Damaged, and the message matches the DataStopsShort text above, so
    // the reason reaches the user from an actual read.
    const PictureResult::Result read = PictureReader::decode(bmp, QStringLiteral("cut.bmp"));
    ASSERT_EQ(read.failure, PictureResult::Failure::Damaged);
    const QString shown = OpenFailure::message(QStringLiteral("cut.bmp"), read);
    EXPECT_EQ(shown.toStdString(), "“cut.bmp” ne peut pas être ouvert : le fichier est endommagé (ses données "
                                   "s’arrêtent avant la fin de l’image).");
}

} // namespace
