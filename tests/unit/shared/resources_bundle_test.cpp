#include "fake_platform.h"
#include "platform/sound.h"
#include "shared/bundle_resources.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace BundleResources;

// The sounds that the sound service plays are in the bundle, as PCM WAV files with samples.
TEST(BundleResources, EachSoundIsAPlayableWavInTheBundle)
{
    for (const platform::SoundId id : {platform::SoundId::Bip, platform::SoundId::Tic}) {
        const QString path = platform::bundledSoundPath(id);
        SCOPED_TRACE(path.toStdString());
        QFile sound(path);
        ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
        const QByteArray wav = sound.readAll();
        ASSERT_GE(wav.size(), 44);
        EXPECT_EQ(wav.left(4), "RIFF");
        EXPECT_EQ(wav.mid(8, 4), "WAVE");
        // The chunks after the header: a PCM format, then samples.
        bool pcm = false;
        qint64 samples = 0;
        for (qsizetype at = 12; at + 8 <= wav.size();) {
            const QByteArray id4 = wav.mid(at, 4);
            const qint64 length = qFromLittleEndian<quint32>(wav.constData() + at + 4);
            if (id4 == "fmt ")
                pcm = qFromLittleEndian<quint16>(wav.constData() + at + 8) == 1;
            if (id4 == "data")
                samples = std::min<qint64>(length, wav.size() - at - 8);
            at += 8 + length + (length & 1);
        }
        EXPECT_TRUE(pcm);
        EXPECT_GT(samples, 0);
    }
}

TEST(BundleResources, PicturesAreBundledAndKept)
{
    const QImage icon = IconApp_128();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(128, 128));
    const QImage logo = DevLogo();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(148, 22));
    // Every caller gets the one kept picture.
    EXPECT_EQ(IconApp_128().cacheKey(), icon.cacheKey());
}

// The bundled pictures are read without Qt's image plugins, pixel for pixel as Qt reads them;
// bytes that are not a whole PNG give no picture, so that Qt's reader is tried instead.
TEST(BundleResources, BundledPngsReadAsQtReadsThem)
{
    for (const QString &path : {iconApp128Path, devLogoPath}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        const QImage ours = decodeBundledPng(bytes);
        const QImage qts = QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(ours.isNull()) << path.toStdString();
        // The pixels, not the colour-space tag, which Qt takes from the file's chunks.
        EXPECT_EQ(ours.size(), qts.size());
        EXPECT_EQ(ours.format(), qts.format());
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(ours.constBits()), ours.sizeInBytes()),
                  QByteArray(reinterpret_cast<const char *>(qts.constBits()), qts.sizeInBytes()))
            << path.toStdString();
        EXPECT_TRUE(decodeBundledPng(bytes.left(bytes.size() / 2)).isNull());
    }
    EXPECT_TRUE(decodeBundledPng(QByteArray()).isNull());
    EXPECT_TRUE(decodeBundledPng(QByteArray("not a picture")).isNull());
}

TEST(BundleResources, APictureIsLoadedAgainUntilItOpensThenKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("pic.png");
    int loads = 0;
    PictureKept picture([&] {
        ++loads;
        return QImage(path);
    });
    EXPECT_TRUE(picture.get().isNull());
    QImage made(4, 3, QImage::Format_ARGB32);
    made.fill(Qt::red);
    ASSERT_TRUE(made.save(path));
    const QImage first = picture.get();
    EXPECT_EQ(first.size(), QSize(4, 3));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(picture.get().cacheKey(), first.cacheKey());
    EXPECT_EQ(loads, 2);
}

TEST(BundleResources, ScriptsBecomeCallsOfTheAppsService)
{
    FakePlatform fakes;
    fakes.apps.running = {"/usr/bin/xmag"};
    ActivCetteApp({"/usr/bin/xmag"});
    QuitCetteApp({"/usr/bin/xmag"});
    QuitCetteApp({});
    ActivCetteApp({});
    EXPECT_EQ(fakes.apps.activated, QStringList{"/usr/bin/xmag"});
    EXPECT_EQ(fakes.apps.quitted, QStringList{"/usr/bin/xmag"});
}
