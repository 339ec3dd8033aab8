#include "fake_platform.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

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


    fakes.folders.setAllUnder(QStringLiteral("/tmp/base"));
    EXPECT_EQ(platform::folders().pictures(), QStringLiteral("/tmp/base/Pictures"));
    platform::desktop().revealFile(QStringLiteral("/tmp/a.png"), {});
    EXPECT_EQ(fakes.desktop.revealedFiles, QStringList{QStringLiteral("/tmp/a.png")});
}

// The capture run relies on what the screenshot command does: a file on exit 0, none otherwise.
TEST(FakePlatform, ProcessesAnswerAsTheScreenshotCommand)
{
    FakePlatform fakes;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Capt 1.png"));

    fakes.processes.scripted = {FakeProcesses::cancelled(), FakeProcesses::failed(QStringLiteral("cannot write: File too large"))};
    const auto cancelled = platform::processes().run(QStringLiteral("screencapture"), {QStringLiteral("-s"), file});
    EXPECT_EQ(cancelled.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(file));
    const auto failed = platform::processes().run(QStringLiteral("screencapture"), {file});
    EXPECT_EQ(failed.exitCode, 3);
    EXPECT_EQ(failed.errorOutput, QStringLiteral("screencapture: cannot write: File too large\n"));
    EXPECT_FALSE(QFileInfo::exists(file));

    const auto written = platform::processes().run(QStringLiteral("screencapture"), {QStringLiteral("-x"), file});
    EXPECT_EQ(written.exitCode, 0);
    EXPECT_EQ(QImage(file).size(), QSize(64, 48));

    // Where the file cannot be written, no success is claimed.
    const auto refused = platform::processes().run(QStringLiteral("screencapture"),
                                                   {folder.filePath(QStringLiteral("missing/Capt 2.png"))});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.errorOutput.startsWith(QStringLiteral("screencapture: cannot write ")));

    ASSERT_EQ(fakes.processes.calls.size(), 4);
    EXPECT_EQ(fakes.processes.calls[0].arguments, (QStringList{QStringLiteral("-s"), file}));
}
