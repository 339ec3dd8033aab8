/*
 * Tests the registry of file type groups used by the file dialogs. Initialize registers six groups
 * in a fixed order, and calling it again adds nothing. Accessors such as ImagesPDF return the same
 * object on every call. admits matches a path on its last extension, ignoring case; the
 * application group also admits executable files. toQtFilter turns a group's filter text into a Qt
 * name filter.
 */
#include "shared/file_types.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FileTypesTest, SixGroupsRegisteredOnceInOrder)
{
    FileTypes::Initialize();
    // The second Initialize checks that a repeat call leaves the list at six names in the same
    // order.
    FileTypes::Initialize();
    EXPECT_EQ(FileTypes::registeredNames(), (QStringList{"appli", "images/pdf", "png", "jpg", "bmp", "pct"}));
    // Equal addresses on two calls show that the accessor hands out one shared instance.
    EXPECT_EQ(&FileTypes::ImagesPDF(), &FileTypes::ImagesPDF());
    EXPECT_EQ(FileTypes::ImagesPDF().filterText(), QStringLiteral("images/pdf"));
    EXPECT_EQ(FileTypes::ImagesPDF().filterText(), QStringLiteral("images/pdf"));
    EXPECT_EQ(FileTypes::registeredNames().size(), 6);

    const FileTypeGroup &app = FileTypes::QueApp();
    EXPECT_EQ(app.MacType, QStringLiteral("APPL"));
    EXPECT_EQ(app.MacCreator, QStringLiteral("????"));
    EXPECT_TRUE(FileTypes::QuePng().MacCreator.isEmpty());
    EXPECT_TRUE(FileTypes::QuePct().Imported);
}

TEST(FileTypesTest, ImageGroupHoldsTheSaveFormats)
{
    // The image group lists 15 extensions. Each save group has exactly one extension, and that
    // extension is among those 15, so a file saved in any save format passes the image filter.
    const QStringList images = FileTypes::ImagesPDF().extensionList();
    EXPECT_EQ(images.size(), 15);
    for (const FileTypeGroup *save :
         {&FileTypes::QuePng(), &FileTypes::QueJpg(), &FileTypes::QueBmp(), &FileTypes::QuePct()}) {
        ASSERT_EQ(save->extensionList().size(), 1);
        EXPECT_TRUE(images.contains(save->extensionList().first())) << save->Name.toStdString();
    }
}

TEST(FileTypesTest, MatchesByExtensionIgnoringCase)
{
    struct Case {
        const FileTypeGroup &group;
        const char *name;
        bool admitted;
    };
    // A bare "png" has no extension and fails. "archive.png.zip" fails because only the last
    // extension counts. The JPG group takes ".JPG" but not ".jpeg", and the PCT group takes ".pct"
    // but not ".pict".
    const Case cases[] = {
        {FileTypes::ImagesPDF(), "/tmp/Capt 2026.PNG", true},
        {FileTypes::ImagesPDF(), "photo.Jpeg", true},
        {FileTypes::ImagesPDF(), "scan.tiff", true},
        {FileTypes::ImagesPDF(), "notes.txt", false},
        {FileTypes::ImagesPDF(), "png", false},
        {FileTypes::ImagesPDF(), "archive.png.zip", false},
        {FileTypes::QuePng(), "a.png", true},
        {FileTypes::QuePng(), "a.jpg", false},
        {FileTypes::QueJpg(), "a.JPG", true},
        {FileTypes::QueJpg(), "a.jpeg", false},
        {FileTypes::QueBmp(), "a.bmp", true},
        {FileTypes::QuePct(), "a.pct", true},
        {FileTypes::QuePct(), "a.pict", false},
        {FileTypes::QueApp(), "/usr/share/applications/kmag.desktop", true},
        {FileTypes::QueApp(), "/nowhere/readme.txt", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.group.admits(QString::fromUtf8(c.name)), c.admitted) << c.group.Name.toStdString() << " " << c.name;
}

TEST(FileTypesTest, ApplicationsIncludeExecutables)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tool = dir.filePath(QStringLiteral("magnifier"));
    const QString data = dir.filePath(QStringLiteral("data"));
    for (const QString &path : {tool, data}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Only the tool gets the execute bit. The data file, with the same kind of content, stays
    // non-executable as the control case.
    ASSERT_TRUE(QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_TRUE(FileTypes::QueApp().admits(tool));
    EXPECT_FALSE(FileTypes::QueApp().admits(data));
    EXPECT_FALSE(FileTypes::QueApp().admits(dir.path())); // a folder is not an application
    // Being executable does not bring a file into the image group, since it has no image
    // extension.
    EXPECT_FALSE(FileTypes::ImagesPDF().admits(tool));
}

TEST(FileTypesTest, QtFilterFromGroupText)
{
    // The text is lowercased, so "JPG" gives "jpg (*.jpg)". The image group's patterns follow its
    // extension order. The application group adds "*", so extensionless executables show. Empty
    // text stays empty, and text already in Qt form passes through unchanged.
    EXPECT_EQ(FileTypes::toQtFilter(FileTypes::QuePng().filterText()), QStringLiteral("png (*.png)"));
    EXPECT_EQ(FileTypes::toQtFilter(QStringLiteral("JPG")), QStringLiteral("jpg (*.jpg)"));
    EXPECT_EQ(FileTypes::toQtFilter(FileTypes::ImagesPDF().filterText()),
              QStringLiteral("images/pdf (*.pict *.pic *.pct *.png *.jfif *.jpe *.jpeg *.jpg *.gif *.tif *.tiff *.tga "
                             "*.psd *.pdf *.bmp)"));
    EXPECT_EQ(FileTypes::toQtFilter(FileTypes::QueApp().filterText()), QStringLiteral("appli (*.desktop *)"));
    EXPECT_EQ(FileTypes::toQtFilter(QString()), QString());
    EXPECT_EQ(FileTypes::toQtFilter(QStringLiteral("Text (*.txt)")), QStringLiteral("Text (*.txt)"));
}

} // namespace
