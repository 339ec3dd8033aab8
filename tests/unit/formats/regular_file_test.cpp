// Reading a regular file into memory: in pieces that join up, and a file cut short by someone else
// after it was opened gives what it still holds, never more and never a crash.
#include "formats/regular_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QString fileOf(const QTemporaryDir &folder, const QByteArray &bytes)
{
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray counting(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7);
    return bytes;
}

TEST(RegularFile, TheStartAndTheRestJoinUp)
{
    QTemporaryDir folder;
    const QByteArray whole = counting(100000);
    RegularFile file(fileOf(folder, whole));
    ASSERT_TRUE(file.isOpen());
    QByteArray bytes;
    ASSERT_TRUE(file.readUpTo(1024, bytes));
    EXPECT_EQ(bytes, whole.first(1024));
    ASSERT_TRUE(file.readMore(file.size(), bytes));
    EXPECT_EQ(bytes, whole);
    // Nothing more to read: the bytes stay as they are.
    ASSERT_TRUE(file.readMore(file.size(), bytes));
    EXPECT_EQ(bytes, whole);
}

TEST(RegularFile, AFileCutShortAfterOpeningGivesWhatItStillHolds)
{
    for (const qint64 left : {qint64(0), qint64(10), qint64(4096), qint64(50000)}) {
        SCOPED_TRACE(left);
        QTemporaryDir folder;
        const QByteArray whole = counting(100000);
        const QString path = fileOf(folder, whole);
        RegularFile file(path);
        ASSERT_TRUE(file.isOpen());
        ASSERT_EQ(file.size(), whole.size());
        // Another program rewrites the file meanwhile.
        ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), left), 0);
        QByteArray bytes;
        ASSERT_TRUE(file.readUpTo(file.size(), bytes));
        EXPECT_EQ(bytes, whole.first(left));
        EXPECT_LT(bytes.size(), file.size());
    }
}

TEST(RegularFile, AFileThatGrowsIsReadAsItWasWhenOpened)
{
    QTemporaryDir folder;
    const QByteArray whole = counting(5000);
    const QString path = fileOf(folder, whole);
    RegularFile file(path);
    ASSERT_TRUE(file.isOpen());
    QFile more(path);
    ASSERT_TRUE(more.open(QIODevice::Append));
    more.write(QByteArray(3000, 'x'));
    more.close();
    QByteArray bytes;
    ASSERT_TRUE(file.readUpTo(1 << 20, bytes));
    EXPECT_EQ(bytes, whole);
}

} // namespace
