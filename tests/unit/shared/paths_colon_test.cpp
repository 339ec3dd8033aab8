#include "shared/fncts_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Volume;

namespace {

// Two volumes that bear the same name, mounted side by side in a temporary folder.
class ColonPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        first = mkdirs("first");
        second = mkdirs("second");
        volumes = {Volume{"Disque B", first}, Volume{"Disque B", second}};
    }

    QString mkdirs(const QString &relative) const
    {
        const QString path = tmp.filePath(relative);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
    static void touch(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir tmp;
    QString first;
    QString second;
    QList<Volume> volumes;
};

} // namespace

TEST_F(ColonPaths, WritesVolumeFoldersAndNameWithTheFolderMarkOnFoldersOnly)
{
    mkdirs("first/Travail/Images");
    touch(first + "/Travail/Images/Capt.png");
    const struct {
        QString path;
        bool mark;
        QString expected;
    } cases[] = {
        {first, false, "Disque B"},
        {first, true, "Disque B:"},
        {first + "/Travail/Images", false, "Disque B:Travail:Images"},
        {first + "/Travail/Images", true, "Disque B:Travail:Images:"},
        {first + "/Travail/Images/Capt.png", false, "Disque B:Travail:Images:Capt.png"},
        {first + "/Travail/Images/Capt.png", true, "Disque B:Travail:Images:Capt.png"},
        {first + "/Travail/Missing", true, "Disque B:Travail:Missing"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(ColonPath::format(FileRef(c.path), c.mark, volumes), c.expected);
        // Both forms find the same item again.
        EXPECT_EQ(ColonPath::find(c.expected, true, volumes), FileRef(c.path));
    }
}

TEST_F(ColonPaths, AccentedAndSpacedNamesRoundTrip)
{
    const QString folder = mkdirs("second/Été 2024/Reçus à trier");
    touch(folder + "/Señal ñ.png");
    const QList<Volume> accented{Volume{"Clé Été", second}};
    const FileRef file(folder + "/Señal ñ.png");
    const QString colon = ColonPath::format(file, true, accented);
    EXPECT_EQ(colon, "Clé Été:Été 2024:Reçus à trier:Señal ñ.png");
    EXPECT_EQ(ColonPath::find(colon, false, accented), file);
    // The volume name matches whatever the case, accented letters included.
    EXPECT_EQ(ColonPath::find("CLÉ ÉTÉ:Été 2024:Reçus à trier:Señal ñ.png", false, accented), file);
}

TEST_F(ColonPaths, VolumeNameIgnoresCaseButFolderNamesDoNot)
{
    mkdirs("first/Travail");
    const QList<Volume> upper{Volume{"DISQUE B", first}};
    EXPECT_EQ(ColonPath::find("Disque B:Travail:", true, upper), FileRef(first + "/Travail"));
    EXPECT_EQ(ColonPath::find("disque b", true, upper), FileRef(first));
    // Linux names are case-sensitive: the folders are not found, so nothing fits.
    EXPECT_TRUE(ColonPath::find("Disque B:TRAVAIL:x", true, upper).isNull());
}

TEST_F(ColonPaths, WholePathWinsOverFoldersOnlyAcrossSameNamedVolumes)
{
    mkdirs("first/Travail/Images");
    mkdirs("second/Travail/Images");
    touch(second + "/Travail/Images/Capt.png");
    EXPECT_EQ(ColonPath::find("Disque B:Travail:Images:Capt.png", true, volumes),
              FileRef(second + "/Travail/Images/Capt.png"));

    // Neither holds the file: the not yet existing file on the first volume that has the folders.
    const FileRef fallback = ColonPath::find("Disque B:Travail:Images:Other.png", true, volumes);
    EXPECT_EQ(fallback, FileRef(first + "/Travail/Images/Other.png"));
    EXPECT_FALSE(fallback.exists());

    // Only the second has the folders.
    mkdirs("second/Seul");
    EXPECT_EQ(ColonPath::find("Disque B:Seul:New.png", true, volumes), FileRef(second + "/Seul/New.png"));
}

TEST_F(ColonPaths, PathsThatFitNoVolumeGiveNil)
{
    mkdirs("first/Travail/Images");
    mkdirs("first/Autre");
    touch(first + "/Travail/Images/Capt.png");
    const char *cases[] = {
        "",
        ":Travail",
        "Disque B::Images",   // empty folder field
        "Disque B:Travail::", // one trailing ":" removed leaves an empty last name
        "Disque C:Travail",   // no such volume
        "Disque B:Nowhere:x.png",
        "Disque B:..:first:Travail", // no escape from the volume
        "Disque B:Travail:..",
        "Disque B:.:Travail",
        "Disque B:Travail/Images:Capt.png", // a "/" inside a name would walk down two levels
        "Disque B:/etc",
    };
    for (const char *path : cases) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(ColonPath::find(QString::fromUtf8(path), true, volumes).isNull());
    }
    // The folder mark is not checked against the item's kind when reading.
    EXPECT_EQ(ColonPath::find("Disque B:Travail:Images:Capt.png:", true, volumes),
              FileRef(first + "/Travail/Images/Capt.png"));
}

TEST_F(ColonPaths, LastNameLinkIsResolvedOnlyWhenAsked)
{
    mkdirs("first/Target");
    touch(first + "/Target/real.png");
    ASSERT_TRUE(QFile::link(first + "/Target/real.png", first + "/link.png"));
    ASSERT_TRUE(QFile::link(first + "/gone.png", first + "/dangling.png"));

    EXPECT_EQ(ColonPath::find("Disque B:link.png", true, volumes), FileRef(first + "/link.png"));
    EXPECT_EQ(ColonPath::find("Disque B:link.png", false, volumes), FileRef(first + "/Target/real.png"));
    // A dangling link still counts as present; unresolvable, it stays the link.
    EXPECT_EQ(ColonPath::find("Disque B:dangling.png", false, volumes), FileRef(first + "/dangling.png"));
}

TEST_F(ColonPaths, NestedMountsAndTheUnlabelledRoot)
{
    const QString inner = mkdirs("first/mnt/usb");
    mkdirs("first/mnt/usb/Photos");
    const QList<Volume> mounts{Volume{"/", "/"}, Volume{"USB", inner}};
    const FileRef photos(inner + "/Photos");
    EXPECT_EQ(ColonPath::format(photos, true, mounts), "USB:Photos:");
    EXPECT_EQ(ColonPath::volumeRoot(photos, mounts), FileRef(inner));

    const FileRef onRoot(first + "/mnt");
    const QString colon = ColonPath::format(onRoot, false, mounts);
    EXPECT_EQ(colon, "/:" + onRoot.path().mid(1).replace('/', ':'));
    EXPECT_EQ(ColonPath::find(colon, true, mounts), onRoot);
    EXPECT_EQ(ColonPath::format(FileRef("/"), true, mounts), "/:");
    EXPECT_EQ(ColonPath::find("/:", true, mounts), FileRef("/"));
    EXPECT_EQ(ColonPath::volumeRoot(onRoot, mounts), FileRef("/"));
}

// Names that hold ":" or a line break come back exactly, and the path stays one line.
TEST_F(ColonPaths, NamesWithColonsAndLineBreaksRoundTrip)
{
    const QList<Volume> labelled{Volume{"Disk:1\nB", first}};
    const struct {
        QString relative;
        bool isFolder;
        QString expected;
    } cases[] = {
        {"12:30 captures", true, "Disk/c1/nB:12/c30 captures:"},
        {"12:30 captures/a:b:.png", false, "Disk/c1/nB:12/c30 captures:a/cb/c.png"},
        {"line\nfeed", true, "Disk/c1/nB:line/nfeed:"},
        {"cr\rlf\r\n", true, "Disk/c1/nB:cr/rlf/r/n:"},
        {":", true, "Disk/c1/nB:/c:"},
        {"::/x:", false, "Disk/c1/nB:/c/c:x/c"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.relative.toStdString());
        const QString path = first + '/' + c.relative;
        if (c.isFolder)
            mkdirs("first/" + c.relative);
        else {
            mkdirs("first/" + QFileInfo(c.relative).path());
            touch(path);
        }
        const QString colon = ColonPath::format(FileRef(path), true, labelled);
        EXPECT_EQ(colon, c.expected);
        EXPECT_FALSE(colon.contains('\n') || colon.contains('\r'));
        EXPECT_EQ(ColonPath::find(colon, true, labelled), FileRef(path));
        EXPECT_EQ(ColonPath::find(colon, false, labelled), FileRef(path));
    }
}

// Paths written before names were escaped read exactly as they did: no name held "/", and an
// unlabelled volume is named by a mount path that does.
TEST_F(ColonPaths, PathsWrittenBeforeEscapingStillRead)
{
    mkdirs("second/100% net/back\\slash/c");
    const QList<Volume> mounts{Volume{"/", "/"}, Volume{second + "/cdrom", second}};
    EXPECT_EQ(ColonPath::find(second + "/cdrom:100% net:back\\slash:c:", true, mounts),
              FileRef(second + "/100% net/back\\slash/c"));
    EXPECT_EQ(ColonPath::format(FileRef(second + "/100% net"), true, mounts), second + "/cdrom:100% net:");
    EXPECT_EQ(ColonPath::find("Disque B:Travail:", true, volumes), FileRef(first + "/Travail"));
    // A "/" in a name field that is not an escape still names no item.
    mkdirs("first/ab");
    EXPECT_TRUE(ColonPath::find("Disque B:a/xb", true, volumes).isNull());
    EXPECT_TRUE(ColonPath::find("Disque B:a/", true, volumes).isNull());
}
