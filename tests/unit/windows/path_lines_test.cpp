// Cutting a path into lines of a fixed width: after "/" and blanks, inside a name only when the
// name is longer than a line, and nothing lost or added.
#include "windows/path_lines.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Every character is one unit wide.
int units(const QString &text) { return static_cast<int>(text.size()); }

struct LinesCase {
    const char *what;
    QString path;
    int width;
    QStringList lines;
};

class BreakLines : public testing::TestWithParam<LinesCase> {};

TEST_P(BreakLines, Cuts)
{
    const LinesCase &c = GetParam();
    const QStringList lines = PathLines::breakLines(c.path, c.width, units);
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_EQ(lines.join(QString()), c.path) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BreakLines,
    testing::Values(
        LinesCase{"fits", u"/home/user/Pictures"_s, 40, {u"/home/user/Pictures"_s}},
        LinesCase{"after slashes", u"/home/user/Pictures"_s, 11, {u"/home/user/"_s, u"Pictures"_s}},
        LinesCase{"after a blank", u"/home/Mes Captures d'écran"_s, 12, {u"/home/Mes "_s, u"Captures "_s, u"d'écran"_s}},
        LinesCase{"a name longer than a line",
                  u"/srv/abcdefghij/x"_s,
                  4,
                  {u"/"_s, u"srv/"_s, u"abcd"_s, u"efgh"_s, u"ij/x"_s}},
        LinesCase{"exactly the width", u"/ab/cd"_s, 4, {u"/ab/"_s, u"cd"_s}}, LinesCase{"empty", QString(), 10, {}}),
    [](const testing::TestParamInfo<LinesCase> &info) { return std::to_string(info.index); });

} // namespace
