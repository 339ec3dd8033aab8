// The screenshot command's file writer: the whole file or nothing, and when nothing, the
// system's own reason, which the program shows to the user.
#include "whole_file.h"

#include "file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

const auto bytesOf = [](const QByteArray &bytes) {
    return [bytes](QIODevice &device, QString &why) {
        // In pieces, as the PNG encoder writes its chunks.
        for (qsizetype at = 0; at < bytes.size(); at += 1000) {
            if (device.write(bytes.mid(at, 1000)) < 0) {
                why = device.errorString();
                return false;
            }
        }
        return true;
    };
};

QStringList entries(const QTemporaryDir &folder)
{
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(ScreencaptureWholeFile, WritesTheWholeFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Capt 1.png"));
    const QByteArray bytes(5000, 'p');
    Reason why;
    QString error;
    ASSERT_TRUE(screencapture::writeWholeFile(QFile::encodeName(path), bytesOf(bytes), why, error)) << error.toStdString();
    EXPECT_TRUE(why.isNone());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("Capt 1.png")});
}

// A file-size limit (as a full disk) refuses all of the bytes, or takes some and refuses the
// rest: either way the reason is the system's, nothing is left behind, and a file already there
// keeps its bytes.
TEST(ScreencaptureWholeFile, ARefusedWriteSaysWhyAndLeavesNothing)
{
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const rlim_t limit : {rlim_t{0}, rlim_t{1024}, rlim_t{4000}}) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Capt 1.png"));
        Reason why;
        QString error;
        bool written = true;
        {
            const FileSizeLimit limited(limit);
            written = screencapture::writeWholeFile(QFile::encodeName(path), bytesOf(QByteArray(5000, 'p')), why, error);
        }
        EXPECT_FALSE(written) << limit;
        EXPECT_EQ(why.code, ReasonCode::SysFileTooBig) << limit << ' ' << why.toStdString();
        EXPECT_EQ(error.toStdString(), tooLarge.toStdString()) << limit;
        EXPECT_TRUE(entries(folder).isEmpty()) << limit;
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Capt 1.png"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old capture");
    old.close();
    Reason why;
    QString error;
    {
        const FileSizeLimit limited(1024);
        EXPECT_FALSE(screencapture::writeWholeFile(QFile::encodeName(path), bytesOf(QByteArray(5000, 'p')), why, error));
    }
    EXPECT_EQ(why.code, ReasonCode::SysFileTooBig) << why.toStdString();
    EXPECT_EQ(error.toStdString(), tooLarge.toStdString());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old capture"));
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("Capt 1.png")});
}

TEST(ScreencaptureWholeFile, AMissingFolderIsTheReason)
{
    QTemporaryDir folder;
    Reason why;
    QString error;
    EXPECT_FALSE(screencapture::writeWholeFile(QFile::encodeName(folder.filePath(QStringLiteral("gone/Capt 1.png"))),
                                               bytesOf(QByteArray(10, 'p')), why, error));
    EXPECT_EQ(why.code, ReasonCode::NoSuchFile) << why.toStdString();
    EXPECT_EQ(error.toStdString(), std::string(std::strerror(ENOENT)));
}

} // namespace
