/*
 * Unit tests for the Fncts path helpers, each run against real files, folders and symbolic links
 * made in a fresh temporary folder. A FakePlatform in the fixture holds the data the helpers read
 * and record: the tests set its volume list and running applications, then read back which files
 * were revealed and which URLs were opened. Colon paths, volume roots, app checks and reveals are
 * checked only through those fake lists, while link following, write checks and packages use the
 * real file system.
 */
#include "fake_platform.h"
#include "shared/fncts_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixture giving each test its own temporary root; the helpers make an item under it and return
// its FileRef, marking the test failed, not aborting it, when creation fails.
class PathItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = FileRef(tmp.path());
    }
    FileRef touch(const QString &name) const
    {
        // The file is created empty and closed when the QFile goes out of scope at the end of the
        // helper.
        QFile file(root.child(name).path());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return root.child(name);
    }
    FileRef mkdir(const QString &name) const
    {
        EXPECT_TRUE(QDir().mkpath(root.child(name).path()));
        return root.child(name);
    }
    FileRef link(const QString &target, const QString &name) const
    {
        // Both paths are absolute under root, so these links name their targets by absolute path,
        // unlike the relative targets given to ::symlink further down.
        EXPECT_TRUE(QFile::link(root.child(target).path(), root.child(name).path()));
        return root.child(name);
    }

    // Declared first, so it is built before tmp and root and lasts the whole test.
    FakePlatform fakes;
    QTemporaryDir tmp;
    FileRef root;
};

} // namespace

// Only a dot that is the name's first character is no extension: ".profile" gives "" but "notes."
// gives "." and ".config.json" gives ".json".
TEST(PathExtension, TakesTheLastDotUnlessItIsTheOnlyLeadingOne)
{
    const struct {
        const char *name;
        const char *extension;
    } cases[] = {
        {"Capt 1.png", ".png"}, {"photo.tar.gz", ".gz"}, {".config.json", ".json"}, {"notes.", "."},      {"x.", "."},
        {"Notes", ""},          {".profile", ""},        {"a.b.c", ".c"},           {"IMAGE.PNG", ".PNG"}};
    for (const auto &c : cases)
        EXPECT_EQ(Fncts::Extension_f(FileRef("/tmp/" + QString::fromUtf8(c.name))), c.extension) << c.name;
}

TEST_F(PathItems, UsableItemsAndLinks)
{
    const FileRef file = touch("file.png");
    const FileRef toFile = link("file.png", "link.png");
    const FileRef dangling = link("gone.png", "dangling.png");
    const FileRef toLink = link("link.png", "link2.png");
    // A link named "loop" whose target is itself, so following it never ends at an item.
    const FileRef loop = link("loop", "loop");

    EXPECT_FALSE(Fncts::PasNil_Existe_Alias(FileRef(), false));
    EXPECT_FALSE(Fncts::PasNil_Existe_Alias(root.child("missing"), false));
    // Real files and links that lead to one count as usable whether or not the link is checked.
    for (const bool check : {false, true}) {
        EXPECT_TRUE(Fncts::PasNil_Existe_Alias(file, check));
        EXPECT_TRUE(Fncts::PasNil_Existe_Alias(toFile, check));
        EXPECT_TRUE(Fncts::PasNil_Existe_Alias(toLink, check));
    }
    // Without the check a link counts as it stands; with it, it must lead somewhere.
    EXPECT_TRUE(Fncts::PasNil_Existe_Alias(dangling, false));
    EXPECT_FALSE(Fncts::PasNil_Existe_Alias(dangling, true));
    EXPECT_FALSE(Fncts::PasNil_Existe_Alias(loop, true));

    EXPECT_EQ(Fncts::GetTargetItem_f(toLink), file);
    EXPECT_EQ(Fncts::GetTargetItem_f(file), file);
    EXPECT_EQ(Fncts::GetTargetItem_f(dangling), dangling);
    EXPECT_TRUE(Fncts::GetTargetItem_f(FileRef()).isNull());
    // MemeItem hands back the link as given, not its target.
    EXPECT_EQ(Fncts::MemeItem(toLink), toLink);
    EXPECT_TRUE(Fncts::MemeItem(FileRef()).isNull());
}

// A link is followed where the system goes: a ".." in its target is taken from the folder that
// the link before it really leads to (x, after ylink to x/y), not struck out with that link's name.
TEST_F(PathItems, ALinkIsFollowedWhereTheSystemGoes)
{
    mkdir("x/y");
    const FileRef real = touch("x/real.png");
    touch("real.png");
    // Relative targets are resolved from the link's own folder: pic.png goes to ylink, then x/y,
    // then ".." gives x, so x/real.png; the real.png touched at root is the wrong answer a textual
    // strike-out would give.
    ASSERT_EQ(::symlink("x/y", QFile::encodeName(root.child("ylink").path()).constData()), 0);
    ASSERT_EQ(::symlink("ylink/../real.png", QFile::encodeName(root.child("pic.png").path()).constData()), 0);
    ASSERT_EQ(::symlink("ylink/..", QFile::encodeName(root.child("xlink").path()).constData()), 0);

    EXPECT_EQ(Fncts::GetTargetItem_f(root.child("pic.png")), real);
    EXPECT_EQ(Fncts::GetTargetItem_f(root.child("xlink")), root.child("x"));
    EXPECT_TRUE(Fncts::PasNil_Existe_Alias(root.child("pic.png"), true));
}

// In a shared folder (anyone may write, sticky, as /tmp), another user's link is neither followed
// nor written through, as a save would refuse it; the user's own link there still is.
TEST_F(PathItems, AnotherUsersLinkInASharedFolderIsNotFollowed)
{
    // Giving a link another owner needs root, so the test is skipped otherwise.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    const struct passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "no user nobody";
    // 01777 is write for everyone plus the sticky bit, the mode of /tmp.
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 01777), 0);
    const FileRef folder = mkdir("elsewhere");
    const FileRef file = touch("elsewhere/file.png");
    const FileRef theirs = link("elsewhere", "theirs");
    const FileRef theirFile = link("elsewhere/file.png", "their.png");
    // lchown changes the owner of the link itself, not of its target; a gid of -1 leaves the group
    // unchanged.
    for (const FileRef &item : {theirs, theirFile})
        ASSERT_EQ(::lchown(QFile::encodeName(item.path()).constData(), nobody->pw_uid, gid_t(-1)), 0);
    const FileRef mine = link("elsewhere", "mine");

    EXPECT_EQ(Fncts::GetTargetItem_f(theirs), theirs);
    EXPECT_EQ(Fncts::GetTargetItem_f(theirFile), theirFile);
    EXPECT_FALSE(Fncts::PasNil_Existe_Alias(theirs, true));
    EXPECT_FALSE(Fncts::CanWriteIn_f(theirs));
    EXPECT_FALSE(Fncts::CanWriteIn_f(theirs.child("sub")));

    EXPECT_EQ(Fncts::GetTargetItem_f(mine), folder);
    EXPECT_TRUE(Fncts::PasNil_Existe_Alias(mine, true));
    EXPECT_TRUE(Fncts::CanWriteIn_f(mine));
    // Nothing was created in the folder through any of the links: it still holds only file.png.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{file.name()});
}

// A folder named with a byte that is no UTF-8 (Latin-1 é) has, as text, U+FFFD in its name, whose
// bytes name another folder: neither takes a capture by that text, and nothing is made in either.
TEST_F(PathItems, AFolderNamedInNoUtf8TakesNothing)
{
    const QByteArray base = QFile::encodeName(root.path());
    // ::mkdir takes the raw bytes, so the first name holds a byte that is not valid UTF-8 and the
    // second holds the UTF-8 bytes of U+FFFD.
    ASSERT_EQ(::mkdir((base + "/h\xe9").constData(), 0755), 0);
    ASSERT_EQ(::mkdir((base + "/h\xef\xbf\xbd").constData(), 0755), 0);
    const FileRef decoded(QFile::decodeName(base + "/h\xe9"));
    ASSERT_TRUE(decoded.path().contains(QChar::ReplacementCharacter));
    EXPECT_FALSE(Fncts::CanWriteIn_f(decoded));
    EXPECT_FALSE(Fncts::CanWriteIn_f(decoded.child(QStringLiteral("Desktop"))));
    for (const char *name : {"/h\xe9", "/h\xef\xbf\xbd"})
        EXPECT_TRUE(QDir(QFile::decodeName(base + name)).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << name;
    // The same letter encoded in UTF-8 names a writable folder, so the refusal above comes from
    // the undecodable name alone.
    EXPECT_TRUE(Fncts::CanWriteIn_f(mkdir(QStringLiteral("h\u00e9"))));
}

TEST_F(PathItems, NoFolderIsAPackage)
{
    const FileRef folder = mkdir("Plain");
    const FileRef appLike = mkdir("Loupe.app");
    const FileRef file = touch("Loupe");
    const FileRef missing = root.child("Missing.app");

    // A folder ending in ".app" is still a plain folder here, never a package.
    EXPECT_TRUE(Fncts::DossPasPack_f(folder));
    EXPECT_TRUE(Fncts::DossPasPack_f(appLike));
    EXPECT_FALSE(Fncts::IsPackage_f(appLike));
    EXPECT_FALSE(Fncts::DossPasPack_f(file));
    // A missing item is neither a package nor a plain folder.
    EXPECT_FALSE(Fncts::IsPackage_f(missing));
    EXPECT_FALSE(Fncts::DossPasPack_f(missing));
}

TEST_F(PathItems, FileValues)
{
    const FileRef folder = mkdir("Folder");
    QVariant value;
    // Values are asked for by key names in the NSURL resource-key form.
    EXPECT_TRUE(Fncts::GetFileValue(folder, "NSURLIsDirectoryKey", value));
    EXPECT_TRUE(value.toBool());
    EXPECT_TRUE(Fncts::GetFileValue(folder, "NSURLNameKey", value));
    EXPECT_EQ(value.toString(), "Folder");

    const QVariant untouched = QStringLiteral("before");
    value = untouched;
    EXPECT_FALSE(Fncts::GetFileValue(root.child("missing"), "NSURLIsPackageKey", value));
    EXPECT_NE(value, untouched); // the error text replaces it
    // An unknown key gives false even for an existing item.
    EXPECT_FALSE(Fncts::GetFileValue(folder, "NoSuchKey", value));
}

TEST_F(PathItems, ColonPathsGoThroughTheMountedVolumes)
{
    const FileRef folder = mkdir("Images");
    // Two volumes both contain the folder: "/" and the root folder labelled "Travail".
    fakes.folders.volumeList = {platform::Volume{"/", "/"}, platform::Volume{"Travail", root.path()}};
    EXPECT_EQ(Fncts::AbsPath_f(folder, true), "Travail:Images:");
    // The volume name matches regardless of case, and a trailing ":" is accepted on reading.
    EXPECT_EQ(Fncts::GetFitemAbsPath("travail:Images:", false), folder);
    // The folder's volume is the mount at root, not "/", although both contain it.
    EXPECT_EQ(Fncts::Volume_f(folder), root);
    EXPECT_TRUE(Fncts::GetFitemAbsPath("Ailleurs:Images", false).isNull());
}

TEST_F(PathItems, RunningMeansExactlyThisApplication)
{
    // A running application matches only when its whole path is equal.
    fakes.apps.running = {"/opt/loupe/bin/loupe-helper", "/usr/bin/xmag"};
    EXPECT_TRUE(Fncts::IsAppRunning(FileRef("/usr/bin/xmag")));
    // A path that merely occurs inside another process's path is not that application.
    EXPECT_FALSE(Fncts::IsAppRunning(FileRef("/opt/loupe")));
    EXPECT_FALSE(Fncts::IsAppRunning(FileRef("/usr/bin/xma")));
    EXPECT_FALSE(Fncts::IsAppRunning(FileRef()));
}

TEST_F(PathItems, RevealShowsAFileAndOpensAVolumeRoot)
{
    const FileRef file = touch("shot.png");
    fakes.folders.volumeList = {platform::Volume{"/", "/"}, platform::Volume{"Travail", root.path()}};

    Fncts::RevealEltFinder(file);
    EXPECT_EQ(fakes.desktop.revealedFiles, QStringList{file.path()});
    EXPECT_TRUE(fakes.desktop.openedUrls.isEmpty());

    // Volume roots are opened as URLs rather than revealed, so the file revealed earlier stays the
    // only one.
    Fncts::RevealEltFinder(root);
    Fncts::RevealEltFinder(FileRef("/"));
    EXPECT_EQ(fakes.desktop.openedUrls, (QList<QUrl>{root.url(), FileRef("/").url()}));
    EXPECT_EQ(fakes.desktop.revealedFiles.size(), 1);
}
