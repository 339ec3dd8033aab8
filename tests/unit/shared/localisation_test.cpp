/*
 * Tests the table of user-visible texts. Each entry from allTexts or messageTexts has a key
 * starting with "Localisation." and a French default. Its text() gives the French default while no
 * translator is installed and the table's translation once the English one is. Accessor functions
 * such as Menu_Preferences return one entry each. loadTable picks the compiled English table for a
 * locale and folder. The suite creates one QCoreApplication so translators can be installed, and
 * the test that installs one removes it before ending.
 */
#include "shared/localisation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Marks where a value goes into a text. A translation must keep the same number of markers as its
// French default.
const QString Marker = QStringLiteral("¿%");

// Returns the first folder that holds the compiled English table. An empty result means none was
// found, and the English tests then stop at their ASSERT.
QString folderOfCompiledTables()
{
    // The bundled resources when linked in, else the build folder where lrelease leaves them.
    for (const QString &folder : {QStringLiteral(":/translations"), QCoreApplication::applicationDirPath() + "/.."}) {
        if (QFileInfo::exists(folder + QStringLiteral("/vantrel_en.qm")))
            return folder;
    }
    return {};
}

// VANTREL_SOURCE_DIR is pasted in front of the literal at compile time, so the path points into
// the source tree, where the XML table lives, not into the build folder.
QString sourceTablePath() { return QStringLiteral(VANTREL_SOURCE_DIR "/resources/translations/vantrel_en.ts"); }

class LocalisationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // argc and argv are static because QCoreApplication needs them to stay valid for as long
        // as it lives.
        static int argc = 1;
        static char name[] = "localisation_test";
        static char *argv[] = {name, nullptr};
        // An application is made only if none exists yet. TearDownTestSuite then resets only the
        // one made here; the pointer stays null otherwise.
        if (QCoreApplication::instance() == nullptr)
            application = std::make_unique<QCoreApplication>(argc, argv);
    }
    static void TearDownTestSuite() { application.reset(); }

    static inline std::unique_ptr<QCoreApplication> application;
};

TEST_F(LocalisationTest, EveryKeyHasItsFrenchDefault)
{
    const auto texts = Localisation::allTexts();
    // The 85 entries, together with 85 distinct keys at the end, show the list holds no duplicate.
    ASSERT_EQ(texts.size(), 85U);
    QSet<QString> keys;
    for (const auto &entry : texts) {
        const QString key = QString::fromLatin1(entry.key);
        EXPECT_TRUE(key.startsWith(QStringLiteral("Localisation."))) << entry.key;
        EXPECT_FALSE(keys.contains(key)) << "twice: " << entry.key;
        keys.insert(key);
        EXPECT_FALSE(entry.frenchDefault.isEmpty()) << entry.key;
        EXPECT_EQ(entry.text(), entry.frenchDefault.toString()) << entry.key;
        EXPECT_FALSE(entry.frenchDefault.contains(u'‡')) << entry.key;
        EXPECT_FALSE(entry.frenchDefault.endsWith(u'\n') || entry.frenchDefault.endsWith(u'\r')) << entry.key;
        // Txt_CodeCoul alone is exempt from the space rule, because its default "Code couleur : "
        // ends with a space before the value.
        if (key != QStringLiteral("Localisation.Txt_CodeCoul")) {
            EXPECT_FALSE(entry.frenchDefault.startsWith(u' ') || entry.frenchDefault.endsWith(u' ')) << entry.key;
        }
    }
    EXPECT_EQ(keys.size(), 85);
}

TEST_F(LocalisationTest, DefaultsKeepTheirCharacters)
{
    using namespace Localisation;
    EXPECT_EQ(Menu_Preferences(), QStringLiteral("Préférences…"));
    EXPECT_EQ(Txt_CodeCoul(), QStringLiteral("Code couleur : "));
    EXPECT_EQ(Txt_Attente(), QStringLiteral("…"));
    // These comparisons are exact, so CR in one text and LF in the other must both survive
    // unchanged.
    EXPECT_EQ(Btn_ImgFond_HT(), QStringLiteral("Sélectionne une image de fond\r⇧ - clic pour la supprimer"));
    EXPECT_EQ(Btn_AppFront_HT(), QStringLiteral("Ramène Vantrel au premier plan ou masque le voile\n"
                                                "⇧ - clic pour inverser voile plein écran ou fenêtre"));
    EXPECT_EQ(Txt_AideNonDispo(), QStringLiteral("L'aide n'est pas disponible pour ¿%.\rVeuillez lire “¿%”.\r \r"
                                                 "Cette version a été compilée pour ¿%."));
    EXPECT_EQ(Txt_NomExisteRempl(), QStringLiteral("Un fichier nommé “¿%” existe déjà, souhaitez-vous le remplacer ?"));
    EXPECT_EQ(Btn_DejDon(), QStringLiteral("J'ai déjà donné !"));
    EXPECT_EQ(ChBoxCaptPasOmbre(), QStringLiteral("Ne pas capturer l’Ombre de la Fenêtre"));

    // Only the two texts that take values hold the piece marker.
    for (const auto &entry : allTexts()) {
        const QString key = QString::fromLatin1(entry.key);
        // Txt_AideNonDispo holds three markers, Txt_NomExisteRempl holds one, and every other
        // default holds none.
        const qsizetype expected = key == QStringLiteral("Localisation.Txt_AideNonDispo")     ? 3
                                   : key == QStringLiteral("Localisation.Txt_NomExisteRempl") ? 1
                                                                                              : 0;
        EXPECT_EQ(entry.frenchDefault.count(Marker), expected) << entry.key;
    }

    const QString about = Infos_Texte();
    EXPECT_FALSE(about.contains(u'\r'));
    const QStringList lines = about.split(u'\n');
    // The about text uses only LF and splits into 26 lines. The listed numbers count from 1, hence
    // blank - 1, and each of those lines is a single space; index 18 keeps a trailing space.
    ASSERT_EQ(lines.size(), 26);
    for (int blank : {4, 11, 12, 14, 17, 20, 23, 24})
        EXPECT_EQ(lines.at(blank - 1), QStringLiteral(" ")) << "line " << blank;
    EXPECT_TRUE(lines.at(18).endsWith(u' '));

    const QString donation = Infos_Text_Don();
    EXPECT_FALSE(donation.contains(u'\n'));
    // The donation text uses only CR and splits into five lines, of which the second and fourth
    // are a single space.
    const QStringList donationLines = donation.split(u'\r');
    ASSERT_EQ(donationLines.size(), 5);
    EXPECT_EQ(donationLines.at(1), QStringLiteral(" "));
    EXPECT_EQ(donationLines.at(3), QStringLiteral(" "));
}

TEST_F(LocalisationTest, EnglishSourceTableCoversEveryKey)
{
    QFile file(sourceTablePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << sourceTablePath().toStdString();
    QXmlStreamReader xml(&file);
    QSet<QString> sources;
    QString context;
    // Reads the XML element by element. Each name element sets the current context, each source
    // must sit in the Localisation context and appear once, and a translation carrying any type
    // attribute counts as unfinished.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("name"))
            context = xml.readElementText();
        else if (xml.name() == QStringLiteral("source")) {
            EXPECT_EQ(context, QStringLiteral("Localisation"));
            const QString source = xml.readElementText();
            EXPECT_FALSE(sources.contains(source)) << "twice: " << source.toStdString();
            sources.insert(source);
        } else if (xml.name() == QStringLiteral("translation")) {
            EXPECT_TRUE(xml.attributes().value(QStringLiteral("type")).isEmpty()) << "unfinished translation";
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    QSet<QString> keys;
    for (const auto &entry : Localisation::allTexts())
        keys.insert(QString::fromLatin1(entry.key));
    for (const auto &entry : Localisation::messageTexts())
        keys.insert(QString::fromLatin1(entry.key));
    // The sources must equal the keys of both lists together. A key missing from the table fails,
    // and so does a source no key uses.
    EXPECT_EQ(sources, keys);
}

TEST_F(LocalisationTest, EnglishTableTranslatesEveryKey)
{
    const QString folder = folderOfCompiledTables();
    ASSERT_FALSE(folder.isEmpty()) << "vantrel_en.qm not found: build the vantrel_resources target first";

    QTranslator translator;
    // loadTable must find the UK table in the folder. Once the translator is installed, every
    // text() below returns English.
    ASSERT_TRUE(Localisation::loadTable(translator, QLocale(QLocale::English, QLocale::UnitedKingdom), folder));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    for (const auto &entry : Localisation::allTexts()) {
        const QString english = entry.text();
        EXPECT_FALSE(english.isEmpty()) << entry.key;
        // An English text equal to its key would mean the key came back untranslated.
        EXPECT_NE(english, QString::fromLatin1(entry.key)) << entry.key;
        // Equal marker counts let the same values fill the same number of places in both
        // languages.
        EXPECT_EQ(english.count(Marker), entry.frenchDefault.count(Marker)) << entry.key;
    }
    for (const auto &entry : Localisation::messageTexts()) {
        // Message texts are only checked here for differing from French.
        EXPECT_NE(entry.text(), entry.frenchDefault.toString()) << entry.key;
        EXPECT_EQ(entry.text().count(Marker), entry.frenchDefault.count(Marker)) << entry.key;
    }
    // The address or path that no program could open follows these on a line of its own.
    for (const QString &text : {Localisation::Msg_OpenWebFailed(), Localisation::Msg_OpenMailFailed(),
                                Localisation::Msg_RevealFailed(), Localisation::Msg_AddressNotWebPage()})
        EXPECT_TRUE(text.endsWith(u':')) << text.toStdString();
    EXPECT_EQ(Localisation::Menu_Preferences(), QStringLiteral("Preferences…"));
    EXPECT_EQ(Localisation::Txt_CodeCoul(), QStringLiteral("Colour code: "));
    // Failures say what happened in the user's language.
    const std::pair<QString, QString> failures[] = {
        {Localisation::Msg_CaptureFailed(), QStringLiteral("The capture could not be saved: ¿%")},
        {Localisation::Msg_CaptureNoFile(), QStringLiteral("the capture tool reported success but wrote no file")},
        {Localisation::Msg_CaptureToolStopped(), QStringLiteral("the capture tool stopped without saying why")},
        {Localisation::Msg_DossImgHome(),
         QStringLiteral(
             "The destination folder chosen for captures cannot be reached; the home folder “¿%” has been selected.")},
        {Localisation::Msg_SaveFailed(), QStringLiteral("The picture could not be saved.")},
        {Localisation::Txt_EnregImposs(),
         QStringLiteral("The picture could not be saved; the file already there under that name is left as it was.")},
        {Localisation::Msg_AddressNotWebPage(),
         QStringLiteral("This address is not that of a web page and cannot be opened. You can copy it:")},
        {Localisation::Msg_PrefsFallback(),
         QStringLiteral("The settings folder “¿%” cannot be made or written. Vantrel keeps its settings in “¿%”.")},
        {Localisation::Msg_PrefsKept(), QStringLiteral("The settings saved before are kept.")},
        {Localisation::Msg_PrefsNotSaved(), QStringLiteral("The settings of this session were not saved.")},
    };
    for (const auto &[text, english] : failures)
        EXPECT_EQ(text.toStdString(), english.toStdString());
    // The line breaks survive the compiled table: CR stays CR, LF stays LF.
    EXPECT_TRUE(Localisation::Btn_ImgFond_HT().contains(u'\r'));
    EXPECT_FALSE(Localisation::Btn_ImgFond_HT().contains(u'\n'));
    EXPECT_TRUE(Localisation::Btn_AppFront_HT().contains(u'\n'));
    // The counts match the French defaults: three CR in Txt_AideNonDispo, four CR across five
    // donation lines, and 25 LF across 26 about lines.
    EXPECT_EQ(Localisation::Txt_AideNonDispo().count(u'\r'), 3);
    EXPECT_EQ(Localisation::Infos_Text_Don().count(u'\r'), 4);
    EXPECT_EQ(Localisation::Infos_Texte().count(u'\n'), 25);

    QCoreApplication::removeTranslator(&translator);
    // French is back as soon as the translator is removed, so text() looks at the installed
    // translators on each call.
    EXPECT_EQ(Localisation::Menu_Preferences(), QStringLiteral("Préférences…"));
}

TEST_F(LocalisationTest, TableChosenByLanguage)
{
    const QString folder = folderOfCompiledTables();
    ASSERT_FALSE(folder.isEmpty()) << "vantrel_en.qm not found: build the vantrel_resources target first";
    QTranslator translator;
    // Both English locales, with or without a country, load the table. French locales return false
    // and leave the French defaults in use. A folder without the table also fails.
    EXPECT_TRUE(Localisation::loadTable(translator, QLocale(QLocale::English, QLocale::UnitedStates), folder));
    EXPECT_TRUE(Localisation::loadTable(translator, QLocale(QLocale::English), folder));
    EXPECT_FALSE(Localisation::loadTable(translator, QLocale(QLocale::French, QLocale::France), folder));
    EXPECT_FALSE(Localisation::loadTable(translator, QLocale(QLocale::French, QLocale::Canada), folder));
    EXPECT_FALSE(Localisation::loadTable(translator, QLocale(QLocale::English), QStringLiteral("/nonexistent")));
}

} // namespace
