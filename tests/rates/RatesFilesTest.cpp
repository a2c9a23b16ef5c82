// The published files with made-up downloads: what is asked at opening,
// what the cache serves, what the status says.
#include "rates/RatesFiles.h"

#include "tests/rates/FakeNetwork.h"
#include "tests/rates/RatesFiles.h"
#include "tests/rates/TestCacheHome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Outcome = DownloadResponse::Outcome;

const CString kDaily = "https://rates.test/daily.xml";
const CString kHistory = "https://rates.test/hist-90d.xml";
const CCalendarDate kFilesToday = *CCalendarDate::FromIso("2026-11-28");

struct Files {
    Files() : files(network.Downloads(), "Ruvalo/test", [this] { ++changes; }) {}

    FakeNetwork network;
    int changes = 0;
    CRatesFiles files;
};

// Opening asks for the daily file, and for the history unless the cache
// holds one with the newest publication; a daily file newer than the cached
// history asks for it once it came.
TEST(RatesFiles, OpeningAsksForTheHistoryUnlessTheCacheHoldsTheNewest) {
    const TestCacheHome cache;
    const struct {
        const char* what;
        const char* cachedDaily;   // the day of a cached daily file, or null
        const char* cachedHistory; // the newest day of a cached history, or null
        const char* fetchedDaily;  // the day of the daily file the server gives
        std::size_t historyAtOpening;
        std::size_t historyAfterTheDaily;
    } cases[] = {
        {"no cache", nullptr, nullptr, "2026-11-27", 1, 1},
        {"the cache holds the newest", "2026-11-27", "2026-11-27", "2026-11-27", 0, 0},
        {"a newer daily file came", "2026-11-26", "2026-11-26", "2026-11-27", 0, 1},
        {"the cached daily file is newer", "2026-11-27", "2026-11-26", "2026-11-27", 1, 1},
        {"only a history is cached", nullptr, "2026-11-27", "2026-11-27", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cache.Clear();
        if (c.cachedDaily) {
            cache.Write("eurofxref-daily.xml", DailyFile(c.cachedDaily));
        }
        if (c.cachedHistory) {
            cache.Write("eurofxref-hist-90d.xml", HistoryFile(c.cachedHistory));
        }
        Files session;
        session.files.Open(kDaily, kHistory);
        EXPECT_EQ(session.network.Asked("daily.xml"), 1u);
        EXPECT_EQ(session.network.Asked("hist-90d.xml"), c.historyAtOpening);
        ASSERT_TRUE(session.network.Answer("daily.xml", 200, DailyFile(c.fetchedDaily)));
        EXPECT_EQ(session.network.Asked("hist-90d.xml"), c.historyAfterTheDaily);
        EXPECT_EQ(session.network.m_asked.size(), 1 + c.historyAfterTheDaily);
        session.network.Answer("hist-90d.xml", 200, HistoryFile());
        const CReferenceRates& rates = *session.files.Rates();
        ASSERT_FALSE(rates.Empty());
        EXPECT_EQ(rates.Newest().RateOf("USD"), "1.0432");
        EXPECT_GE(rates.Days().size(), 3u) << "the days of the history";
        EXPECT_EQ(cache.Names(),
                  (std::vector<std::string>{"eurofxref-daily.xml", "eurofxref-hist-90d.xml"}));
    }
}

// Which days the files answer for: the newest publication and later, the
// history's days; not the days between the history and a newer daily file.
TEST(RatesFiles, CoverTheNewestAndTheHistorysDays) {
    const TestCacheHome cache;
    cache.Write("eurofxref-daily.xml", DailyFile("2026-11-27"));
    cache.Write("eurofxref-hist-90d.xml", HistoryFile("2026-11-20"));
    Files session;
    session.files.Open(kDaily, kHistory);
    const struct {
        const char* day;
        bool covered;
        bool historyMayHold;
    } cases[] = {
        {"2026-11-28", true, true}, {"2026-11-27", true, true}, {"2026-11-24", false, true},
        {"2026-11-20", true, true}, {"2026-09-01", true, true}, {"2026-08-31", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        const CCalendarDate day = *CCalendarDate::FromIso(c.day);
        EXPECT_EQ(session.files.Cover(day), c.covered);
        EXPECT_EQ(session.files.HistoryMayHold(day), c.historyMayHold);
    }
    ASSERT_TRUE(session.network.Fail("hist-90d.xml", Outcome::Broken));
    EXPECT_FALSE(session.files.HistoryMayHold(*CCalendarDate::FromIso("2026-11-24")));
}

// The status: offline only when the daily file's server was not reached;
// each file's fault until it comes; old rates a week after their day.
TEST(RatesFiles, TheStatusNamesEachFilesFault) {
    const TestCacheHome cache;
    cache.Write("eurofxref-daily.xml", DailyFile());
    Files session;
    CRatesFiles& files = session.files;
    files.Open(kDaily, "http://mirror.example/hist");
    EXPECT_TRUE(files.Status(kFilesToday).loading);
    EXPECT_EQ(files.Status(kFilesToday).history->kind, FetchFault::Kind::Address);
    EXPECT_EQ(files.Status(kFilesToday).history->address, "http://mirror.example/hist");
    ASSERT_TRUE(session.network.Fail("daily.xml", Outcome::NoConnection));
    RatesStatus status = files.Status(kFilesToday);
    EXPECT_FALSE(status.loading);
    EXPECT_TRUE(status.offline);
    EXPECT_EQ(status.newest, CCalendarDate::FromIso("2026-11-27"));
    EXPECT_EQ(session.changes, 1);
    EXPECT_EQ(files.Rates()->Newest().RateOf("USD"), "1.0432") << "the cached rates serve";
    EXPECT_FALSE(status.stale);
    EXPECT_FALSE(files.Status(*CCalendarDate::FromIso("2026-12-04")).stale);
    EXPECT_TRUE(files.Status(*CCalendarDate::FromIso("2026-12-05")).stale);
    files.Reload(kDaily, kHistory);
    ASSERT_TRUE(session.network.Answer("daily.xml", 404, "<html>Not Found</html>"));
    ASSERT_TRUE(session.network.Answer("hist-90d.xml", 200, HistoryFile()));
    status = files.Status(kFilesToday);
    EXPECT_FALSE(status.offline);
    EXPECT_EQ(status.daily->kind, FetchFault::Kind::Status);
    EXPECT_EQ(status.history, std::nullopt);
}

} // namespace
