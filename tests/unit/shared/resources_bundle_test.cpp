#include "fake_platform.h"
#include "shared/bundle_resources.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace BundleResources;

TEST(BundleResources, SoundsAndPicturesAreBundled)
{
    EXPECT_EQ(Bip(), platform::SoundId::Bip);
    EXPECT_EQ(Tic(), platform::SoundId::Tic);
    for (const QString &path : {bipPath, ticPath}) {
        QFile sound(path);
        ASSERT_TRUE(sound.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(sound.read(12).startsWith("RIFF")) << path.toStdString();
    }
    const QImage icon = IconApp_128();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(128, 128));
    const QImage logo = DevLogo();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(148, 22));
    // Every caller gets the one kept picture.
    EXPECT_EQ(IconApp_128().cacheKey(), icon.cacheKey());
}

TEST(BundleResources, ASoundIsLookedForOnceEvenWhenMissing)
{
    int loads = 0;
    bool available = false;
    LoadedOnce<platform::SoundId> sound([&]() -> std::optional<platform::SoundId> {
        ++loads;
        return available ? std::optional(platform::SoundId::Bip) : std::nullopt;
    });
    EXPECT_FALSE(sound.get());
    available = true; // the file comes back: too late for this run
    EXPECT_FALSE(sound.get());
    EXPECT_EQ(loads, 1);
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
