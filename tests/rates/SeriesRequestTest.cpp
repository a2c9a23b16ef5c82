// What the data service is asked for a day or a month, and under which name
// the answer is kept.
#include "rates/SeriesRequest.h"

#include <gtest/gtest.h>

#include <vector>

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

// A list asks for any window of any currencies; a cached answer is found
// again by its name, and a window answers every question within it.
TEST(SeriesRequest, AnyWindowIsFoundAgainByItsCacheName) {
    const std::vector<CString> codes{"USD", "EUR", "CHF", "GBP", "CHF"};
    const CSeriesRequest list(codes, *CCalendarDate::FromIso("2019-12-25"),
                              *CCalendarDate::FromIso("2020-12-31"), SeriesFrequency::Daily);
    EXPECT_EQ(list.Codes(), (std::vector<CString>{"CHF", "GBP", "USD"}));
    EXPECT_EQ(list.Query(), "D.CHF+GBP+USD.EUR.SP00.A?startPeriod=2019-12-25&endPeriod=2020-12-31"
                            "&detail=dataonly");
    const CCalendarDate today = *CCalendarDate::FromIso("2026-12-15");
    const CSeriesRequest months("USD", "EUR", *CCalendarDate::FromIso("2020-11-27"), today,
                                SeriesFrequency::Monthly);
    for (const CSeriesRequest& request :
         {list, months,
          CSeriesRequest("USD", "CHF", *CCalendarDate::FromIso("2016-12-26"), today)}) {
        SCOPED_TRACE(request.CacheName());
        EXPECT_EQ(CSeriesRequest::FromCacheName(request.CacheName()), request);
    }
    for (const char* other :
         {"eurofxref-daily.xml", "EXR-CHF+USD-2016-10-01-2016-12-31.xml.tmp",
          "EXR-USD+CHF-2016-10-01-2016-12-31.xml", "EXR-CHF+CHF-2016-10-01-2016-12-31.xml",
          "EXR-EUR-2016-10-01-2016-12-31.xml", "EXR-CHF-2016-12-31-2016-10-01.xml",
          "EXR-CHF-2016-10-01-2016-13-31.xml", "EXR-M-CHF-2016-10-01-2016-12-31.xml",
          "EXR-chf-2016-10-01-2016-12-31.xml", "EXR--2016-10-01-2016-12-31.xml"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(CSeriesRequest::FromCacheName(other), std::nullopt);
    }

    const struct {
        const char* base;
        const char* value;
        const char* day;
        bool contained;
    } questions[] = {
        {"USD", "GBP", "2020-03-31", true},  {"EUR", "CHF", "2020-03-01", true},
        {"USD", "JPY", "2020-03-31", false}, {"USD", "GBP", "2019-12-31", false},
        {"USD", "GBP", "2021-01-15", false},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(std::string(q.base) + "/" + q.value + " " + q.day);
        EXPECT_EQ(
            list.Contains(CSeriesRequest(q.base, q.value, *CCalendarDate::FromIso(q.day), today)),
            q.contained);
    }
    EXPECT_FALSE(list.Contains(months)) << "days answer no months";
}

} // namespace
