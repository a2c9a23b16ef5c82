// The day in Germany of a moment in UTC: at both changes of summer time and
// around midnight.
#include "core/GermanTime.h"

#include <gtest/gtest.h>

namespace {

TEST(GermanTime, TheDayInGermanyOfAMomentInUtc) {
    const struct {
        const char* utcDay;
        int hour;
        int minute;
        const char* germanDay;
    } cases[] = {
        {"2020-10-22", 22, 30, "2020-10-23"}, // summer time: UTC+2
        {"2020-10-22", 21, 59, "2020-10-22"},
        {"2020-12-31", 22, 59, "2020-12-31"}, // winter: UTC+1
        {"2020-12-31", 23, 0, "2021-01-01"},
        // 29.03.2020, the last Sunday of March: summer time from 01:00 UTC.
        {"2020-03-28", 22, 59, "2020-03-28"},
        {"2020-03-28", 23, 0, "2020-03-29"},
        {"2020-03-29", 0, 59, "2020-03-29"},
        {"2020-03-29", 22, 0, "2020-03-30"},
        // 25.10.2020, the last Sunday of October: winter time from 01:00 UTC.
        {"2020-10-24", 21, 59, "2020-10-24"},
        {"2020-10-24", 22, 0, "2020-10-25"},
        {"2020-10-25", 0, 59, "2020-10-25"},
        {"2020-10-25", 22, 59, "2020-10-25"},
        {"2020-10-25", 23, 0, "2020-10-26"},
        // 2021's changes: 28.03. and 31.10.
        {"2021-03-27", 23, 30, "2021-03-28"},
        {"2021-10-30", 22, 30, "2021-10-31"},
        {"2021-10-31", 22, 30, "2021-10-31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.utcDay << " " << c.hour << ":" << c.minute);
        EXPECT_EQ(GermanDayOfUtc(*CCalendarDate::FromIso(c.utcDay), c.hour * 60 + c.minute).Iso(),
                  c.germanDay);
    }
}

} // namespace
