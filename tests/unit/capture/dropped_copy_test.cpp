// A dropped file under a name that only the file system's bytes spell, copied under the name Qt
// spells for them: copied whole in pieces, or refused with the reason the picture reader gives,
// a file larger than any picture among them, before anything is copied.
#include "capture/dropped_copy.h"

#include "formats/picture_head.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

namespace {

using PictureResult::Failure;

QByteArray droppedCopyPattern(qint64 size)
{
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131) >> 3);
    return bytes;
}

// Makes the file named by the bytes given in the folder, `size` bytes long, of which the first
// `written` are the pattern's, the rest a hole.
QByteArray droppedCopySource(const QTemporaryDir &folder, const QByteArray &name, qint64 size, qint64 written)
{
    const QByteArray path = QFile::encodeName(folder.path()) + '/' + name;
    FILE *file = std::fopen(path.constData(), "wb");
    EXPECT_NE(file, nullptr);
    if (file == nullptr)
        return path;
    const QByteArray bytes = droppedCopyPattern(written);
    EXPECT_EQ(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file), size_t(bytes.size()));
    EXPECT_EQ(::ftruncate(fileno(file), size), 0);
    std::fclose(file);
    return path;
}

TEST(DroppedCopy, CopiesTheWholeFileUnderTheNameQtSpells)
{
    QTemporaryDir folder;
    // Several pieces and a part of one.
    for (const qint64 size : {qint64(1), qint64(64 * 1024), qint64(3 * 64 * 1024 + 17)}) {
        SCOPED_TRACE(size);
        const QByteArray native = droppedCopySource(folder, "\xe9t\xe9" + QByteArray::number(size) + ".png", size, size);
        const DroppedCopy copy(native);
        ASSERT_FALSE(copy.path().isEmpty()) << copy.failure().detail.toStdString();
        EXPECT_EQ(QFileInfo(copy.path()).fileName(), DroppedCopy::mappedName(native));
        EXPECT_TRUE(DroppedCopy::mappedName(native).startsWith(QChar(0xFFFD)));
        QFile copied(copy.path());
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
        EXPECT_EQ(copied.readAll(), droppedCopyPattern(size));
        // Qt cannot remove what it cannot name: the folder goes only once this is gone.
        ::unlink(native.constData());
    }
}

TEST(DroppedCopy, RefusesWithTheReaderReasons)
{
    QTemporaryDir folder;
    const QByteArray fifo = QFile::encodeName(folder.path())
                            + "/\xe9"
                              "tube.png";
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    struct Case {
        const char *what;
        QByteArray native;
        Failure failure;
        ReasonCode code;
    };
    const Case cases[] = {
        {"larger than any picture",
         droppedCopySource(folder,
                           "\xe9"
                           "norme.png",
                           qint64(4) << 30, 8),
         Failure::TooLarge, ReasonCode::FileLargerThanPictures},
        {"just past the largest",
         droppedCopySource(folder,
                           "\xe9"
                           "limite.png",
                           PictureHead::LargestFileBytes + 1, 8),
         Failure::TooLarge, ReasonCode::FileLargerThanPictures},
        {"missing",
         QFile::encodeName(folder.path())
             + "/\xe9"
               "absent.png",
         Failure::Unreadable, ReasonCode::NoSuchFile},
        {"a named pipe", fifo, Failure::Unreadable, ReasonCode::IsNamedPipe},
        {"a folder", QFile::encodeName(folder.path()) + "/.", Failure::Unreadable, ReasonCode::IsFolder},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const DroppedCopy copy(c.native);
        EXPECT_TRUE(copy.path().isEmpty());
        EXPECT_EQ(copy.failure().failure, c.failure);
        EXPECT_EQ(copy.failure().detail.code, c.code) << copy.failure().detail.toStdString();
        ::unlink(c.native.constData());
    }
}

TEST(DroppedCopy, ShortensANameTooLongOnceSpelledBeforeItsExtension)
{
    QTemporaryDir folder;
    // 120 bytes on disk, 364 once every Latin-1 letter is spelled as a replacement character.
    const QByteArray native = droppedCopySource(folder, QByteArray(116, '\xe9') + ".png", 300, 300);
    const DroppedCopy copy(native);
    ASSERT_FALSE(copy.path().isEmpty()) << copy.failure().detail.toStdString();
    const QString name = QFileInfo(copy.path()).fileName();
    EXPECT_LE(QFile::encodeName(name).size(), NAME_MAX);
    EXPECT_TRUE(name.endsWith(u".png"));
    EXPECT_TRUE(DroppedCopy::mappedName(native).startsWith(name.chopped(4)));
    QFile copied(copy.path());
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), droppedCopyPattern(300));
}

} // namespace
