// The days the reference rates are published: TARGET's working days.
#include "rates/TargetDays.h"

#include <gtest/gtest.h>

namespace {

TEST(TargetDays, WorkingDaysButTargetsHolidays) {
    const struct {
        const char* day;
        bool published;
    } cases[] = {
        {"2020-10-02", true},  {"2020-10-03", false}, {"2020-10-04", false}, // Fri, Sat, Sun
        {"2021-01-01", false}, {"2021-01-04", true},                         // New Year
        {"2020-04-10", false}, {"2020-04-13", false}, {"2020-04-09", true},  // Easter 2020
        {"2024-03-29", false}, {"2024-04-01", false}, {"2024-04-02", true},  // Easter 2024
        {"2026-05-01", false}, {"2025-12-24", true},  {"2025-12-25", false},
        {"2025-12-26", false}, {"2025-12-31", true},  {"2026-12-17", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(IsPublicationDay(*CCalendarDate::FromIso(c.day)), c.published);
    }
}

} // namespace
