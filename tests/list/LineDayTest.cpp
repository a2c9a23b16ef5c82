// A transaction's day as its field writes it, with times in Germany's or
// in UTC.
#include "list/LineDay.h"

#include <gtest/gtest.h>

namespace {

TEST(LineDay, TheFormsOfADayAndTheDayInGermanyOfATime) {
    const CCalendarDate today = *CCalendarDate::FromIso("2026-12-17");
    const struct {
        const char* field;
        bool utc;        // the column says so
        const char* day; // null: no day
    } cases[] = {
        {"02.10.2020", false, "2020-10-02"},
        {" 2.10.2020 ", false, "2020-10-02"},
        {"02.10.20", false, "2020-10-02"},
        {"02.10.27", false, "1927-10-02"}, // two digits above this year's: the last century
        {"2020-10-02", false, "2020-10-02"},
        {"02.10.2020 23:30", false, "2020-10-02"}, // Germany's own time
        {"2020-10-22 22:30:00", true, "2020-10-23"},
        {"2020-10-22 22:30:00", false, "2020-10-22"},
        {"2020-10-22T22:30:00Z", false, "2020-10-23"},
        {"2020-10-22T22:30:00+00:00", false, "2020-10-23"},
        {"2020-10-22T22:30:00.123Z", false, "2020-10-23"},
        {"2020-10-22 23:30:00 +0100", false, "2020-10-23"}, // 22:30 UTC
        {"2020-10-23 00:30:00 UTC", false, "2020-10-23"},
        {"2020-10-23T01:00:00-05:00", false, "2020-10-23"}, // 06:00 UTC
        {"2020-10-22T20:30:00-05:00", false, "2020-10-23"}, // 01:30 UTC of the 23rd
        // Both changes of summer time: 29.03.2020 and 25.10.2020 at 01:00 UTC.
        {"2020-03-28 23:30:00", true, "2020-03-29"},
        {"2020-03-29 22:30:00", true, "2020-03-30"},
        {"2020-10-24 22:30:00", true, "2020-10-25"},
        {"2020-10-25 22:30:00", true, "2020-10-25"},
        {"2020-10-25 23:00:00", true, "2020-10-26"},
        // No day.
        {"31.11.2020", false, nullptr},
        {"2020-10-2", false, nullptr},
        {"02.10.2020 25:00", false, nullptr},
        {"2020-10-22T22:30:00+25:00", false, nullptr},
        {"Kontostand am 31.10.2020", false, nullptr},
        {"", false, nullptr},
        {"@SUM(1)", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.field << '"' << (c.utc ? " (UTC)" : ""));
        const std::optional<CCalendarDate> day = ReadLineDay(c.field, c.utc, today);
        ASSERT_EQ(day.has_value(), c.day != nullptr);
        if (day) {
            EXPECT_EQ(day->Iso(), c.day);
        }
    }
}

} // namespace
