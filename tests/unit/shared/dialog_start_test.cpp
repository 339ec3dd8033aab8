/*
 * Checks how the dialog start helper finds an existing folder. The fake platform's standard
 * folders all sit inside a fresh temporary directory, so Pictures and Documents are missing until
 * a test makes them. nearestExistingFolder climbs from a reference to its closest existing folder.
 * defaultFolder prefers Documents, then Pictures, then home, skipping any that are missing.
 */
#include "fake_platform.h"
#include "shared/dialog_start.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DialogStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        fakes.folders.setAllUnder(tmp.path());
    }
    QString path(const QString &name) const { return QDir(tmp.path()).filePath(name); }

    QTemporaryDir tmp;
    FakePlatform fakes;
};

TEST_F(DialogStartTest, AFolderThatHasGoneGivesWhatIsLeftOfItsPath)
{
    // Captures holds a real file, so "Captures/shot.png" exists as a file and not as a folder.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Captures"))));
    QFile file(path(QStringLiteral("Captures/shot.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const struct {
        QString item;
        QString expected;
    } cases[] = {
        {QStringLiteral("Captures"), QStringLiteral("Captures")},
        {QStringLiteral("Gone"), QString()},
        {QStringLiteral("Captures/Gone/Deeper"), QStringLiteral("Captures")},
        {QStringLiteral("Captures/shot.png"), QStringLiteral("Captures")}, // a file where a folder was
    };
    // An empty expectation means the temporary root itself. For example, "Captures/Gone/Deeper"
    // climbs two missing levels to reach Captures, and "Gone" climbs straight to the root.
    for (const auto &c : cases)
        EXPECT_EQ(DialogStart::nearestExistingFolder(FileRef(path(c.item))).path(),
                  c.expected.isEmpty() ? tmp.path() : path(c.expected))
            << c.item.toStdString();
    // A null reference gives a null result, not some folder.
    EXPECT_TRUE(DialogStart::nearestExistingFolder(FileRef()).isNull());
}

// A fresh home has no Documents folder: the dialog starts in Pictures, else in the home folder.
TEST_F(DialogStartTest, TheDefaultFolderIsOneThatExists)
{
    // Each folder made moves the choice one step up the preference order: home first, then
    // Pictures, then Documents.
    EXPECT_EQ(DialogStart::defaultFolder(), tmp.path());
    ASSERT_TRUE(QDir().mkpath(fakes.folders.picturesPath));
    EXPECT_EQ(DialogStart::defaultFolder(), fakes.folders.picturesPath);
    ASSERT_TRUE(QDir().mkpath(fakes.folders.documentsPath));
    EXPECT_EQ(DialogStart::defaultFolder(), fakes.folders.documentsPath);

    // With Documents cleared and both other candidates missing, no folder is left and the result
    // is an empty string.
    fakes.folders.documentsPath.clear();
    fakes.folders.picturesPath = path(QStringLiteral("Gone"));
    fakes.folders.homePath = path(QStringLiteral("Gone too"));
    EXPECT_EQ(DialogStart::defaultFolder(), QString());
}

} // namespace
