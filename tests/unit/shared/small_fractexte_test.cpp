/*
 * Checks Fncts::FracTexte, which cuts a text at each two-character marker "¿%" and returns the
 * piece asked for, counting from 1. A piece number out of range gives an empty string and one
 * plain error message, recorded by FakeDialogs, that names the piece and the whole text. The
 * fixture installs the fake dialogs for every test, so each test can check how many messages it
 * caused.
 */
#include "fake_dialogs.h"
#include "shared/fncts_text.h"

#include <gtest/gtest.h>

namespace {

// The carriage return the stored texts use as their line break; it passes through FracTexte
// untouched.
const QString Cr = QStringLiteral("\r");

class FracTexteTest : public ::testing::Test {
protected:
    // Installed for each test; the tests compare the count of plainMessages before and after, or
    // expect it to be empty.
    FakeDialogs &dialogs = FakeDialogs::install();
};

TEST_F(FracTexteTest, CutsAtEveryMarker)
{
    const QString aide = QStringLiteral("L'aide n'est pas disponible pour ¿%.") + Cr + QStringLiteral("Veuillez lire “¿%”.")
                         + Cr + QStringLiteral(" ") + Cr + QStringLiteral("Cette version a été compilée pour ¿%.");
    // The help text has three markers and so four pieces; the first is everything before the first
    // marker.
    EXPECT_EQ(Fncts::FracTexte(aide, 1), QStringLiteral("L'aide n'est pas disponible pour "));
    EXPECT_EQ(Fncts::FracTexte(aide, 2), QStringLiteral(".") + Cr + QStringLiteral("Veuillez lire “"));
    EXPECT_EQ(Fncts::FracTexte(aide, 3),
              QStringLiteral("”.") + Cr + QStringLiteral(" ") + Cr + QStringLiteral("Cette version a été compilée pour "));
    EXPECT_EQ(Fncts::FracTexte(aide, 4), QStringLiteral("."));

    const QString edges = QStringLiteral("¿%a¿%¿%");
    // Worked example: "¿%a¿%¿%" has three markers and four pieces. There is an empty piece before
    // the first marker, "a", an empty piece between the two adjacent markers, and an empty piece
    // after the last.
    const QStringList expected{QString(), QStringLiteral("a"), QString(), QString()};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Fncts::FracTexte(edges, static_cast<std::int16_t>(i + 1)), expected.at(i)) << "piece " << i + 1;

    // The marker is the pair, not either of its characters alone.
    EXPECT_EQ(Fncts::FracTexte(QStringLiteral("50% ¿ ok"), 1), QStringLiteral("50% ¿ ok"));
    EXPECT_TRUE(dialogs.plainMessages().isEmpty());
}

TEST_F(FracTexteTest, OutOfRangeShowsTheErrorAndGivesNothing)
{
    const QString remplacer = QStringLiteral("Un fichier nommé “¿%” existe déjà, souhaitez-vous le remplacer ?");
    struct Case {
        QString text;
        std::int16_t piece;
    };
    // The replace question has one marker and so only pieces 1 and 2; 3, 0 and -2 are outside that
    // range. The last two texts hold no marker at all, so only piece 1 exists.
    const Case cases[] = {{remplacer, 3},
                          {remplacer, 0},
                          {remplacer, -2},
                          {QStringLiteral("sans marque"), 2},
                          {QStringLiteral("a\nb %1"), 5}};
    for (const Case &c : cases) {
        const qsizetype before = dialogs.plainMessages().size();
        EXPECT_EQ(Fncts::FracTexte(c.text, c.piece), QString());
        ASSERT_EQ(dialogs.plainMessages().size(), before + 1);
        // The message is the fixed English line, "FracTexte. Partie = " with the piece number, a
        // line holding one space, then the text as given.
        EXPECT_EQ(dialogs.plainMessages().last(),
                  QStringLiteral("Error ! Please contact the authors.\nFracTexte. Partie = ") + QString::number(c.piece)
                      + QStringLiteral("\n \n") + c.text);
    }
}

TEST_F(FracTexteTest, TextWithoutMarkerIsOnePiece)
{
    EXPECT_EQ(Fncts::FracTexte(QStringLiteral("sans marque"), 1), QStringLiteral("sans marque"));
    // An empty text is still one piece, so asking for piece 1 gives an empty string without a
    // message.
    EXPECT_EQ(Fncts::FracTexte(QString(), 1), QString());
    EXPECT_TRUE(dialogs.plainMessages().isEmpty());
}

} // namespace
