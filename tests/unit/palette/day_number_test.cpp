// The daily update check's day test: days change at local midnight.
#include "palette/day_number.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

QDateTime local(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime); }

class DayNumberTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A zone far from UTC, with daylight saving, so that local and UTC days differ.
        const char *previous = std::getenv("TZ");
        savedTz_ = previous ? previous : "";
        hadTz_ = previous != nullptr;
        setenv("TZ", "Pacific/Auckland", 1);
        tzset();
    }
    void TearDown() override
    {
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(DayNumberTest, LocalDaysAcrossMidnight)
{
    struct Case {
        const char *what;
        QDateTime previous;
        QDateTime today;
        bool later;
    };
    const Case cases[] = {
        {"yesterday 23:59, today 00:01", local(2024, 5, 9, 23, 59), local(2024, 5, 10, 0, 1), true},
        {"both today", local(2024, 5, 10, 0, 1), local(2024, 5, 10, 23, 59), false},
        {"same moment", local(2024, 5, 10, 12, 0), local(2024, 5, 10, 12, 0), false},
        {"clock set back", local(2024, 5, 11, 8, 0), local(2024, 5, 10, 8, 0), false},
        {"a year later", local(2023, 12, 31, 23, 0), local(2024, 12, 31, 1, 0), true},
        {"across the daylight-saving change", local(2024, 4, 6, 23, 30), local(2024, 4, 7, 0, 30), true},
        {"invalid previous launch", QDateTime(), local(2024, 5, 10, 8, 0), false},
        {"invalid today", local(2024, 5, 10, 8, 0), QDateTime(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsLaterDay(c.today, c.previous), c.later) << c.what;
}

TEST_F(DayNumberTest, TheUsersMidnightCountsNotUtc)
{
    // 10:30 and 11:30 UTC on 10 March 2024 are 23:30 on the 10th and 00:30 on the 11th in
    // Auckland (UTC+13): the same UTC day, two local days.
    const QDateTime before(QDate(2024, 3, 10), QTime(10, 30), QTimeZone::utc());
    const QDateTime after(QDate(2024, 3, 10), QTime(11, 30), QTimeZone::utc());
    EXPECT_TRUE(IsLaterDay(after, before));
    EXPECT_EQ(DayNumber(after) - DayNumber(before), 1);

    // 23:00 and 01:00 UTC the next day are 12:00 and 14:00 on one Auckland day.
    const QDateTime lateUtc(QDate(2024, 3, 10), QTime(23, 0), QTimeZone::utc());
    const QDateTime earlyUtc(QDate(2024, 3, 11), QTime(1, 0), QTimeZone::utc());
    EXPECT_FALSE(IsLaterDay(earlyUtc, lateUtc));
}

} // namespace
