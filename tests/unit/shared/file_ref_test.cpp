#include "shared/file_ref.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileRef, NilHasNoPathParentOrChild)
{
    const FileRef nil;
    EXPECT_TRUE(nil.isNull());
    EXPECT_FALSE(nil.exists());
    EXPECT_TRUE(nil.parent().isNull());
    EXPECT_TRUE(nil.child("x").isNull());
}

TEST(FileRef, NavigatesAndReportsKinds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const FileRef folder(dir.path());
    EXPECT_TRUE(folder.isFolder());
    const FileRef missing = folder.child("missing.png");
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.name(), "missing.png");
    EXPECT_EQ(missing.parent(), folder);
    EXPECT_TRUE(FileRef("/").parent().isNull());

    ASSERT_TRUE(QFile::link(missing.path(), folder.child("link").path()));
    EXPECT_TRUE(folder.child("link").isAlias());
    EXPECT_TRUE(folder.child("link").exists()); // a dangling link still is an item
}

// A ".." after a link leads where the kernel goes: the reference keeps it rather than taking
// the folder named before it away by its letters.
TEST(FileRef, KeepsWhatTheKernelWalks)
{
    const struct {
        const char *given;
        const char *kept;
    } cases[] = {
        {"/a/link/../real.png", "/a/link/../real.png"},
        {"/a//b/./c.png", "/a/b/c.png"},
        {"/a/b/", "/a/b"},
        {"/", "/"},
        {"//", "/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileRef(QString::fromUtf8(c.given)).path(), QString::fromUtf8(c.kept)) << c.given;
    EXPECT_EQ(FileRef("x/../y.png").path(), QDir::currentPath() + "/x/../y.png");
}

TEST(FileRef, ReadsThroughALinkAndDotDotWhereTheSystemGoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath("x/y"));
    QFile real(root + "/x/real.png");
    ASSERT_TRUE(real.open(QIODevice::WriteOnly));
    real.close();
    ASSERT_TRUE(QFile::link(root + "/x/y", root + "/ylink"));
    const FileRef through(root + "/ylink/../real.png");
    EXPECT_TRUE(through.exists()); // x/real.png, not the missing real.png beside the link
}
