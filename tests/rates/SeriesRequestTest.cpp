// What the data service is asked for a day or a month, and under which name
// the answer is kept.
#include "rates/SeriesRequest.h"

#include <gtest/gtest.h>

namespace {

TEST(SeriesRequest, AsksForTheDaysMonthAndTheTwoBeforeItForThePairsCurrencies) {
    const CCalendarDate today = *CCalendarDate::FromIso("2026-12-15");
    const struct {
        const char* base;
        const char* value;
        const char* day;
        const char* query;
        const char* cacheName;
    } cases[] = {
        {"USD", "CHF", "2016-12-26",
         "D.CHF+USD.EUR.SP00.A?startPeriod=2016-10-01&endPeriod=2016-12-31&detail=dataonly",
         "EXR-CHF+USD-2016-10-01-2016-12-31.xml"},
        {"CHF", "USD", "2016-12-01",
         "D.CHF+USD.EUR.SP00.A?startPeriod=2016-10-01&endPeriod=2016-12-31&detail=dataonly",
         "EXR-CHF+USD-2016-10-01-2016-12-31.xml"},
        // Across the turn of a year, the euro asked for by neither.
        {"EUR", "JPY", "1999-01-04",
         "D.JPY.EUR.SP00.A?startPeriod=1998-11-01&endPeriod=1999-01-31&detail=dataonly",
         "EXR-JPY-1998-11-01-1999-01-31.xml"},
        {"GBP", "EUR", "2024-02-29",
         "D.GBP.EUR.SP00.A?startPeriod=2023-12-01&endPeriod=2024-02-29&detail=dataonly",
         "EXR-GBP-2023-12-01-2024-02-29.xml"},
        {"USD", "USD", "2020-03-15",
         "D.USD.EUR.SP00.A?startPeriod=2020-01-01&endPeriod=2020-03-31&detail=dataonly",
         "EXR-USD-2020-01-01-2020-03-31.xml"},
        // This month's window ends today.
        {"USD", "CHF", "2026-12-01",
         "D.CHF+USD.EUR.SP00.A?startPeriod=2026-10-01&endPeriod=2026-12-15&detail=dataonly",
         "EXR-CHF+USD-2026-10-01-2026-12-15.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + "/" + c.value + " " + c.day);
        const CSeriesRequest request(c.base, c.value, *CCalendarDate::FromIso(c.day), today);
        EXPECT_EQ(request.Query(), c.query);
        EXPECT_EQ(request.CacheName(), c.cacheName);
    }
}

// Only a window that ended before today is kept: today's publication may
// still come.
TEST(SeriesRequest, AWindowIsCompleteOnceItEndedBeforeToday) {
    const CCalendarDate today = *CCalendarDate::FromIso("2026-12-15");
    const CCalendarDate november = *CCalendarDate::FromIso("2026-11-30");
    EXPECT_TRUE(CSeriesRequest("USD", "CHF", november, today).Complete(today));
    EXPECT_FALSE(CSeriesRequest("USD", "CHF", today, today).Complete(today));
    EXPECT_EQ(CSeriesRequest("USD", "CHF", november, today),
              CSeriesRequest("CHF", "USD", *CCalendarDate::FromIso("2026-11-02"), today));
}

// A month's average: the month and the eleven before it, for the chart; the
// answer is kept once the last of them has ended.
TEST(SeriesRequest, AsksForTheMonthsAverageAndTheElevenBefore) {
    const CCalendarDate today = *CCalendarDate::FromIso("2026-12-16");
    const struct {
        const char* base;
        const char* value;
        const char* day;
        const char* query;
        const char* cacheName;
        bool complete;
    } cases[] = {
        {"USD", "EUR", "2020-11-27",
         "M.USD.EUR.SP00.A?startPeriod=2019-12&endPeriod=2020-11&detail=dataonly",
         "EXR-M-USD-2019-12-2020-11.xml", true},
        {"CHF", "USD", "2020-10-01",
         "M.CHF+USD.EUR.SP00.A?startPeriod=2019-11&endPeriod=2020-10&detail=dataonly",
         "EXR-M-CHF+USD-2019-11-2020-10.xml", true},
        {"USD", "EUR", "2026-11-30",
         "M.USD.EUR.SP00.A?startPeriod=2025-12&endPeriod=2026-11&detail=dataonly",
         "EXR-M-USD-2025-12-2026-11.xml", true},
        {"USD", "EUR", "2026-12-01",
         "M.USD.EUR.SP00.A?startPeriod=2026-01&endPeriod=2026-12&detail=dataonly",
         "EXR-M-USD-2026-01-2026-12.xml", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + "/" + c.value + " " + c.day);
        const CSeriesRequest request(c.base, c.value, *CCalendarDate::FromIso(c.day), today,
                                     SeriesFrequency::Monthly);
        EXPECT_EQ(request.Query(), c.query);
        EXPECT_EQ(request.CacheName(), c.cacheName);
        EXPECT_EQ(request.Complete(today), c.complete);
    }
    EXPECT_FALSE(CSeriesRequest("USD", "EUR", today, today, SeriesFrequency::Monthly) ==
                 CSeriesRequest("USD", "EUR", today, today))
        << "months and days are other questions";
}

} // namespace
