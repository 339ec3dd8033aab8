#include "fake_platform.h"

#include <gtest/gtest.h>

TEST(FakePlatform, InstallsEveryFakeAsTheService)
{
    FakePlatform fakes;
    fakes.keyboard.modifiersDown = Qt::ControlModifier;
    fakes.keyboard.keysDown.insert(49);
    EXPECT_TRUE(platform::keyboard().commandKey());
    EXPECT_FALSE(platform::keyboard().optionKey());
    EXPECT_TRUE(platform::keyboard().isKeyDown(49));

    platform::sound().play(platform::SoundId::Tic);
    platform::sound().beep();
    EXPECT_EQ(fakes.sound.playCount(platform::SoundId::Tic), 1);
    EXPECT_EQ(fakes.sound.playCount(platform::SoundId::Bip), 0);
    EXPECT_EQ(fakes.sound.beeps, 1);

    const QString app = QStringLiteral("/usr/bin/xmag");
    EXPECT_FALSE(platform::apps().isRunning(app));
    EXPECT_TRUE(platform::apps().launch(app));
    EXPECT_TRUE(platform::apps().isRunning(app));
    EXPECT_TRUE(platform::apps().quit(app));
    EXPECT_FALSE(platform::apps().isRunning(app));

    fakes.processes.scriptedExitCodes = {3};
    EXPECT_EQ(platform::processes().run(QStringLiteral("tool"), {QStringLiteral("-x")}), 3);
    EXPECT_EQ(platform::processes().run(QStringLiteral("tool"), {}), 0);
    ASSERT_EQ(fakes.processes.calls.size(), 2);
    EXPECT_EQ(fakes.processes.calls[0].arguments, QStringList{QStringLiteral("-x")});

    fakes.folders.setAllUnder(QStringLiteral("/tmp/base"));
    EXPECT_EQ(platform::folders().pictures(), QStringLiteral("/tmp/base/Pictures"));
    platform::desktop().revealFile(QStringLiteral("/tmp/a.png"), {});
    EXPECT_EQ(fakes.desktop.revealedFiles, QStringList{QStringLiteral("/tmp/a.png")});
}
