// Files written whole: the old file or the whole new one, never part of it, nothing left beside
// it, and any name that the file system takes.
#include "formats/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool writeWhole(const QString &path, const QByteArray &bytes, QString *why = nullptr)
{
    WholeFile file(path);
    const bool ok = file.open() && file.write(bytes) == bytes.size() && file.commit(true);
    if (why)
        *why = file.why();
    return ok;
}

// A name of this many bytes (at most 255, the limit of the usual file systems), with accented
// letters so that bytes and characters differ.
QString nameOfBytes(int bytes)
{
    QString name = QStringLiteral("é");
    while (name.toUtf8().size() + 4 < bytes)
        name += QLatin1Char('x');
    name += QStringLiteral(".png");
    while (name.toUtf8().size() < bytes)
        name.insert(1, QLatin1Char('y'));
    return name;
}

TEST(WholeFile, ReplacesFilesWhateverTheLengthOfTheirName)
{
    for (const int bytes : {8, 200, 248, 249, 250, 254, 255}) {
        QTemporaryDir folder;
        const QString name = nameOfBytes(bytes);
        ASSERT_EQ(name.toUtf8().size(), bytes);
        const QString path = folder.filePath(name);
        QString why;
        ASSERT_TRUE(writeWhole(path, "first", &why)) << bytes << ": " << why.toStdString();
        ASSERT_TRUE(writeWhole(path, "second, longer", &why)) << bytes << ": " << why.toStdString();
        EXPECT_EQ(contentOf(path), QByteArray("second, longer")) << bytes;
        EXPECT_EQ(entries(folder.path()), QStringList{name}) << bytes;
    }
}

TEST(WholeFile, AnAbandonedWriteLeavesTheOldFileAndNothingElse)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Capt 1.png"));
    put(path, "old");
    {
        WholeFile file(path);
        ASSERT_TRUE(file.open());
        file.write("half of the new");
        // Goes out of scope without a commit, as after an encoder's failure.
    }
    EXPECT_EQ(contentOf(path), QByteArray("old"));
    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("Capt 1.png")});
}

TEST(WholeFile, KeepsPermissionsAndWritesThroughLinks)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("real.txt"));
    const QString link = folder.filePath(QStringLiteral("link.txt"));
    put(target, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(writeWhole(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentOf(target), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(folder.path()), (QStringList{QStringLiteral("link.txt"), QStringLiteral("real.txt")}));
}

TEST(WholeFile, AFolderThatIsNotThereIsTheReason)
{
    QTemporaryDir folder;
    QString why;
    EXPECT_FALSE(writeWhole(folder.filePath(QStringLiteral("gone/x.png")), "x", &why));
    EXPECT_EQ(why.toStdString(), std::string(std::strerror(ENOENT)));
}

} // namespace
