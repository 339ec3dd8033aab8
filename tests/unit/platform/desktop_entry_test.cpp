/*
 * Checks how a launcher's desktop entry becomes a command. The Exec value is split into arguments
 * by desktop-entry quoting, with field codes dropped, and only keys of the [Desktop Entry] group
 * are read. effectiveProgram then looks past an env prefix to the program that really runs.
 */
#include "platform/desktop_entry.h"

#include <gtest/gtest.h>

using platform::desktopEntryValue;
using platform::desktopLaunchCommand;
using platform::effectiveProgram;
using platform::splitDesktopExec;

TEST(DesktopExec, SplitsIntoArgumentsByTheQuotingRules)
{
    const struct {
        QString exec;
        QStringList expected;
    } cases[] = {
        {"kmag", {"kmag"}},
        {"  /usr/bin/xmag   -mag 4 ", {"/usr/bin/xmag", "-mag", "4"}},
        {"kmag %U", {"kmag"}}, // a lone field code is no argument
        {"app %f --name %c %i %k", {"app", "--name"}},
        {"app --file=%f", {"app", "--file="}}, // inside a word it vanishes
        {"app 100%%", {"app", "100%"}},
        {"\"/opt/My App/bin/app\" -x", {"/opt/My App/bin/app", "-x"}},
        {"app \"\" last", {"app", "", "last"}}, // an empty quoted argument stays
        {"app \"a \\\"quoted\\\" \\$word\"", {"app", "a \"quoted\" $word"}},
        {"app \"back\\\\slash\"", {"app", "back\\slash"}},
        {"sh -c \"rm -rf ~; echo $HOME\"", {"sh", "-c", "rm -rf ~; echo $HOME"}}, // no shell ever reads it
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitDesktopExec(c.exec), c.expected) << c.exec.toStdString();
}

TEST(DesktopExec, RejectsMalformedOrEmptyCommands)
{
    // An empty line, a line holding only field codes, an unclosed quote, or an empty quoted
    // program gives no command at all, though an empty quoted argument after the program is kept.
    EXPECT_FALSE(splitDesktopExec(""));
    EXPECT_FALSE(splitDesktopExec("   %U  "));
    EXPECT_FALSE(splitDesktopExec("app \"unbalanced"));
    EXPECT_FALSE(splitDesktopExec("\"\" arg"));
}

TEST(DesktopEntry, ReadsExecAndPathOfTheDesktopEntryGroupOnly)
{
    // The action group before and the group after are skipped. Neither the localised Exec[fr] nor
    // TryExec is taken for Exec. Spaces around '=' are allowed, the \s escape turns into a space
    // and %u is dropped, which leaves the quoted program and "--zoom".
    const QString file = QStringLiteral("# a launcher\n"
                                        "[Desktop Action New]\n"
                                        "Exec=wrong --new\n"
                                        "[Desktop Entry]\n"
                                        "Name=Magnifier\n"
                                        "Exec[fr]=localised\n"
                                        "TryExec=kmag\n"
                                        "Exec = \"/opt/Mag Tool/kmag\"\\s--zoom %u\n"
                                        "Path=/opt/Mag Tool\n"
                                        "[Other]\n"
                                        "Exec=other\n");
    EXPECT_EQ(desktopEntryValue(file, "Name"), "Magnifier");
    const auto command = desktopLaunchCommand(file);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->program, "/opt/Mag Tool/kmag");
    EXPECT_EQ(command->arguments, QStringList{"--zoom"});
    EXPECT_EQ(command->workingDirectory, "/opt/Mag Tool");

    EXPECT_FALSE(desktopLaunchCommand("[Desktop Entry]\nName=No command\n"));
    EXPECT_FALSE(desktopLaunchCommand("[Desktop Action X]\nExec=kmag\n"));
}

TEST(DesktopEntry, TheProgramBehindEnvIsTheOneThatRuns)
{
    // env's NAME=VALUE assignments and its -u option with its name are skipped, whether env is
    // named bare or by full path, and whatever follows the program, even a=b, is its arguments.
    // With nothing after the assignments the program is env itself, and an empty list gives an
    // empty name.
    EXPECT_EQ(effectiveProgram({"kmag", "-x"}), "kmag");
    EXPECT_EQ(effectiveProgram({"env", "LANG=C", "-u", "X", "/usr/bin/xmag"}), "/usr/bin/xmag");
    EXPECT_EQ(effectiveProgram({"/usr/bin/env", "LANG=C", "GDK_SCALE=2", "xmag", "a=b"}), "xmag");
    EXPECT_EQ(effectiveProgram({"env", "LANG=C"}), "env");
    EXPECT_EQ(effectiveProgram({}), "");
}
