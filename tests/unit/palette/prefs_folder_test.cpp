/*
 * Tests how PrefsFolder picks the settings folder, takes over a settings file kept in an older
 * folder, words the fallback notice and makes a folder while reporting why it failed. choose gets
 * a configuration folder, a fallback folder and the settings file name; it returns the folder
 * chosen and whether it is the fallback. Each test works inside its own QTemporaryDir, so every
 * folder it makes is removed afterwards. Paths under /proc are ones the tests expect can never be
 * made.
 */
#include "palette/prefs_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// The settings file name given to choose and adoptOldFile; adoptOldFile copies a file of this name
// between folders.
const QString Name = QStringLiteral("Vantrel Prefs.txt");

// Makes the parent folders first, so a file can be written under folders that do not exist yet; a
// failed ASSERT_TRUE here leaves only this helper, not the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty bytes, so it never equals the settings text a test
// expects.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How the configuration and fallback folders stand before the choice, and where the settings go.
TEST(PrefsFolder, TheConfigurationFolderIsMadeAndTheFallbackOnlyWhenItCannotBe)
{
    enum class Where { Config, Fallback, Nowhere };
    struct Case {
        const char *name;
        // Empty, "/proc/..." and "relative" are passed to choose unchanged by the place lambda
        // below.
        QString config; // relative to the temporary folder; "/proc/..." stays absolute
        QString fallback;
        bool configIsFile;
        Where expected;
    };
    // The fallback in the last case adds "2" to this path, so both folders differ yet neither can
    // be made.
    const QString unmakable = QStringLiteral("/proc/vantrel-no-such-folder/x");
    const Case cases[] = {
        {"a fresh home: the folder is made", QStringLiteral("home/.config"), QStringLiteral("data/VantrelPrefs"), false,
         Where::Config},
        {"its parents are made too", QStringLiteral("a/b/c/config"), QStringLiteral("data/VantrelPrefs"), false,
         Where::Config},
        {"a file in its place", QStringLiteral("home/.config"), QStringLiteral("data/VantrelPrefs"), true, Where::Fallback},
        {"no configuration folder at all", QString(), QStringLiteral("data/VantrelPrefs"), false, Where::Fallback},
        {"a relative configuration folder", QStringLiteral("relative"), QStringLiteral("data/VantrelPrefs"), false,
         Where::Fallback},
        {"neither can be made", unmakable, unmakable + QStringLiteral("2"), false, Where::Nowhere},
    };
    for (const Case &c : cases) {
        // A fresh temporary folder for each case, so no case sees folders made by an earlier one.
        QTemporaryDir base;
        ASSERT_TRUE(base.isValid());
        // Puts ordinary paths under the temporary folder, e.g. "home/.config" becomes
        // "<base>/home/.config", and leaves empty, /proc and relative paths exactly as the case
        // gives them.
        const auto place = [&base](const QString &path) {
            if (path.isEmpty() || path.startsWith(QLatin1String("/proc")) || path == QLatin1String("relative"))
                return path;
            return QDir(base.path()).filePath(path);
        };
        const QString config = place(c.config);
        const QString fallback = place(c.fallback);
        // A regular file at the configuration path keeps choose from making a folder there.
        if (c.configIsFile)
            writeFile(config, "not a folder");

        const PrefsFolder::Choice choice = PrefsFolder::choose(config, fallback, Name);
        switch (c.expected) {
        case Where::Config:
            EXPECT_EQ(choice.folder, config) << c.name;
            EXPECT_FALSE(choice.fallback) << c.name;
            EXPECT_TRUE(QFileInfo(config).isDir()) << c.name;
            // When the configuration folder is chosen, the fallback must not even be created.
            EXPECT_FALSE(QFileInfo::exists(fallback)) << c.name;
            break;
        case Where::Fallback:
            EXPECT_EQ(choice.folder, fallback) << c.name;
            EXPECT_TRUE(choice.fallback) << c.name;
            EXPECT_TRUE(QFileInfo(fallback).isDir()) << c.name;
            break;
        case Where::Nowhere: EXPECT_TRUE(choice.folder.isEmpty()) << c.name; break;
        }
    }
}

TEST(PrefsFolder, AConfigurationFolderThatCannotBeWrittenFallsBack)
{
    // Permission bits do not stop root from writing, so a read-only folder would still be
    // writable.
    if (::geteuid() == 0)
        GTEST_SKIP() << "every folder is writable for root";
    QTemporaryDir base;
    const QString config = QDir(base.path()).filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(config));
    // Owner may list and enter the folder but not write to it.
    QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const PrefsFolder::Choice choice =
        PrefsFolder::choose(config, QDir(base.path()).filePath(QStringLiteral("fallback")), Name);
    // Write permission comes back before the expectation, so the temporary folder can still be
    // removed if it fails.
    QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(choice.fallback);
}

TEST(PrefsFolder, SettingsKeptBesideTheProgramAreTakenOverOnce)
{
    QTemporaryDir base;
    const QString folder = QDir(base.path()).filePath(QStringLiteral("config"));
    const QString old = QDir(base.path()).filePath(QStringLiteral("bin/VantrelPrefs"));
    QDir().mkpath(folder);

    // With no old file, nothing is copied and the call reports false.
    EXPECT_FALSE(PrefsFolder::adoptOldFile(folder, old, Name)); // nothing to take over
    writeFile(QDir(old).filePath(Name), "old settings");
    EXPECT_TRUE(PrefsFolder::adoptOldFile(folder, old, Name));
    EXPECT_EQ(readFile(QDir(folder).filePath(Name)), QByteArray("old settings"));
    // The old file is copied, not moved.
    EXPECT_TRUE(QFileInfo::exists(QDir(old).filePath(Name))); // the old file is left alone

    // Settings of the new place are never replaced by the old ones.
    writeFile(QDir(folder).filePath(Name), "new settings");
    EXPECT_FALSE(PrefsFolder::adoptOldFile(folder, old, Name));
    EXPECT_EQ(readFile(QDir(folder).filePath(Name)), QByteArray("new settings"));
    // When the old folder and the new one are the same, nothing is taken over.
    EXPECT_FALSE(PrefsFolder::adoptOldFile(old, old, Name));
}

TEST(PrefsFolder, TheNoticeNamesBothFoldersInTheUsersLanguage)
{
    EXPECT_EQ(PrefsFolder::fallbackNotice(QStringLiteral("/home/u/.config"),
                                          QStringLiteral("/home/u/.local/share/VantrelPrefs"))
                  .toStdString(),
              std::string("Le dossier des réglages “/home/u/.config” ne peut pas être créé ou écrit. Vantrel garde ses "
                          "réglages dans “/home/u/.local/share/VantrelPrefs”."));
    // An empty configuration path is named as “~/.config” in the notice.
    EXPECT_TRUE(PrefsFolder::fallbackNotice(QString(), QStringLiteral("/x")).contains(QStringLiteral("“~/.config”")));
}

// A configuration folder that cannot be written but holds the settings of earlier launches is
// still where they are read from; the write at quit then tells why it fails.
TEST(PrefsFolder, AReadOnlyConfigurationFolderWithSettingsIsKept)
{
    QTemporaryDir base;
    const QString config = QDir(base.path()).filePath(QStringLiteral("config"));
    writeFile(QDir(config).filePath(Name), "Slider Transp :@: 40\n");
    QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Checks writability directly instead of the user id; the skip path restores write permission
    // first.
    if (QFileInfo(config).isWritable()) {
        QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "every folder is writable for root: the end-to-end test covers it with a read-only mount";
    }
    const PrefsFolder::Choice choice =
        PrefsFolder::choose(config, QDir(base.path()).filePath(QStringLiteral("fallback")), Name);
    QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(choice.folder, config);
    EXPECT_FALSE(choice.fallback);
    // Keeping the configuration folder must not create the fallback.
    EXPECT_FALSE(QFileInfo::exists(QDir(base.path()).filePath(QStringLiteral("fallback"))));
}

TEST(PrefsFolder, MakingTheFolderAgainGivesTheSystemsReason)
{
    QTemporaryDir base;
    Reason why;
    const QString deep = QDir(base.path()).filePath(QStringLiteral("a/b/config"));
    // Intermediate folders a and b are made too.
    EXPECT_TRUE(PrefsFolder::make(deep, why));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    // A folder that already exists counts as success and leaves no reason set.
    EXPECT_TRUE(PrefsFolder::make(deep, why)); // already there
    EXPECT_TRUE(why.isNone());

    // As a code, never the system's words in the system's language.
    writeFile(QDir(base.path()).filePath(QStringLiteral("file")), "x");
    // Making a folder below a regular file fails, recorded as the SysNotFolder code with ENOTDIR
    // as the system error.
    EXPECT_FALSE(PrefsFolder::make(QDir(base.path()).filePath(QStringLiteral("file/config")), why));
    EXPECT_EQ(why.code, ReasonCode::SysNotFolder) << why.toStdString();
    EXPECT_EQ(why.systemError, ENOTDIR);
    // Only that some reason is set is checked here, not which one.
    EXPECT_FALSE(PrefsFolder::make(QStringLiteral("/proc/vantrel-no-such-folder/config"), why));
    EXPECT_FALSE(why.isNone());
}

} // namespace
