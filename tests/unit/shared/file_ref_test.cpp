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
