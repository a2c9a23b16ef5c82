// The data service's series as the store holds them, with made-up
// downloads: what a held window answers, in the run and from the cache,
// what is kept, what is remembered.
#include "rates/SeriesStore.h"

#include "tests/rates/FakeNetwork.h"
#include "tests/rates/RatesFiles.h"
#include "tests/rates/TestCacheHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Outcome = DownloadResponse::Outcome;

const CCalendarDate kStoreToday = *CCalendarDate::FromIso("2026-11-28");

CCalendarDate On(const char* day) {
    return *CCalendarDate::FromIso(day);
}

CSeriesRequest Window(std::vector<CString> codes, const char* start, const char* end,
                      SeriesFrequency frequency = SeriesFrequency::Daily) {
    return CSeriesRequest(codes, On(start), On(end), frequency);
}

struct Store {
    explicit Store(const FakeClock& clock) : store(clock, network.Downloads(), "Ruvalo/test") {
        store.SetFlow("https://data.test/EXR");
    }

    // Fetches the window and answers it at once.
    void FetchAnswered(const CSeriesRequest& request, int status, const std::string& body) {
        ASSERT_TRUE(store.Fetch(request, [this] { ++done; }));
        ASSERT_TRUE(network.Answer("/EXR/", status, body));
    }

    FakeNetwork network;
    int done = 0;
    CSeriesStore store;
};

// Three currencies over a year, as a list asks for them.
const CSeriesRequest kList = Window({"CHF", "GBP", "USD"}, "2019-12-24", "2020-12-31");
const std::string kListAnswer =
    SeriesAnswer(Series("CHF", Obs("2019-12-24", "1.0900") + Obs("2020-06-15", "1.0700")) +
                 Series("GBP", Obs("2019-12-24", "0.8500") + Obs("2020-06-15", "0.8950")) +
                 Series("USD", Obs("2019-12-24", "1.1100") + Obs("2020-06-15", "1.1300")));

// A window answers every question within it: its days, any of its
// currencies; in the run and, once it has ended, from the cache in a later
// run, found by what it contains and not by its name.
TEST(SeriesStore, AHeldWindowAnswersEveryQuestionItContains) {
    const TestCacheHome cache;
    const FakeClock clock(kStoreToday);
    Store run(clock);
    EXPECT_EQ(run.store.Held(kList), nullptr);
    run.FetchAnswered(kList, 200, kListAnswer);
    EXPECT_EQ(run.done, 1);
    EXPECT_EQ(run.network.m_asked.back(),
              "https://data.test/EXR/D.CHF+GBP+USD.EUR.SP00.A?startPeriod=2019-12-24&endPeriod="
              "2020-12-31&detail=dataonly");
    EXPECT_EQ(cache.Names(), std::vector<std::string>{"EXR-CHF+GBP+USD-2019-12-24-2020-12-31.xml"});
    const struct {
        CSeriesRequest needed;
        bool held;
    } cases[] = {
        // The dialog's window around a day of it.
        {CSeriesRequest("USD", "GBP", On("2020-06-15"), kStoreToday), true},
        {Window({"GBP", "USD"}, "2020-06-08", "2020-06-15"), true},
        {Window({"CHF"}, "2019-12-24", "2019-12-31"), true},
        {Window({"CHF", "JPY"}, "2020-06-08", "2020-06-15"), false},
        {Window({"CHF"}, "2019-12-23", "2019-12-31"), false},
        {Window({"CHF"}, "2020-01-01", "2020-01-01", SeriesFrequency::Monthly), false},
    };
    Store later(clock);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.needed.CacheName());
        EXPECT_EQ(run.store.Held(c.needed) != nullptr, c.held);
        EXPECT_EQ(later.store.Load(c.needed) != nullptr, c.held);
    }
    EXPECT_TRUE(later.network.m_asked.empty());
    const std::shared_ptr<const HeldSeries> held =
        later.store.Held(Window({"USD"}, "2020-06-08", "2020-06-15"));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->window, kList);
    EXPECT_EQ(held->days.DayFor(On("2020-06-20"))->RateOf("GBP"), "0.8950");

    // What was handed out stays as it was while the store takes in more.
    for (int month = 1; month <= 9; ++month) {
        const CCalendarDate day = *CCalendarDate::Of(2013, month, 15);
        later.FetchAnswered(CSeriesRequest("JPY", "EUR", day, kStoreToday), 200,
                            SeriesAnswer(Series("JPY", Obs(day.Iso(), "130.5"))));
    }
    EXPECT_EQ(held->window, kList);
    EXPECT_EQ(held->days.Days().size(), 2u);
}

// Only the service's own "no results" means that the window holds no rate:
// held for the run, not kept, asked again after ForgetNoResults. Any other
// answer is a fault, remembered until forgotten; another 404 names the
// flow's address; an address that is not allowed asks nothing.
TEST(SeriesStore, NoResultsForTheRunAndFaultsUntilForgotten) {
    const TestCacheHome cache;
    const FakeClock clock(kStoreToday);
    Store run(clock);
    const CSeriesRequest window = CSeriesRequest("ISK", "EUR", On("2010-03-12"), kStoreToday);
    run.FetchAnswered(window, 404, "No results found.\r\n");
    const std::shared_ptr<const HeldSeries> none = run.store.Held(window);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->days.Empty());
    EXPECT_TRUE(cache.Names().empty());
    run.store.ForgetNoResults();
    EXPECT_EQ(run.store.Held(window), nullptr);

    run.FetchAnswered(window, 404, "<html>Not Found</html>");
    EXPECT_EQ(run.store.Held(window), nullptr);
    ASSERT_TRUE(run.store.Fault(window).has_value());
    EXPECT_EQ(run.store.Fault(window)->kind, FetchFault::Kind::NotFound);
    EXPECT_EQ(run.store.Fault(window)->address, "https://data.test/EXR/");
    EXPECT_EQ(run.store.Fault(CSeriesRequest("ISK", "EUR", On("2010-06-12"), kStoreToday)),
              std::nullopt)
        << "the fault is of its window";
    run.store.ForgetFaults();
    EXPECT_EQ(run.store.Fault(window), std::nullopt);

    ASSERT_TRUE(run.store.Fetch(window, [&run] { ++run.done; }));
    EXPECT_TRUE(run.store.Fetching(window));
    ASSERT_TRUE(run.network.Fail("/EXR/", Outcome::NoConnection));
    EXPECT_FALSE(run.store.Running());
    EXPECT_EQ(run.store.Fault(window)->outcome, Outcome::NoConnection);
    EXPECT_EQ(run.done, 3);

    run.store.SetFlow("http://data.example/EXR");
    EXPECT_FALSE(run.store.Fetch(window, [&run] { ++run.done; }));
    EXPECT_EQ(run.store.Fault(window)->kind, FetchFault::Kind::Address);
    EXPECT_EQ(run.network.m_asked.size(), 3u);
    EXPECT_EQ(run.done, 3) << "told at once, not later";
}

// A window that has not ended is held for the run only; a cached file that
// no longer reads is passed over.
TEST(SeriesStore, OnlyEndedWindowsAreKept) {
    const TestCacheHome cache;
    const FakeClock clock(kStoreToday);
    Store run(clock);
    const CSeriesRequest thisMonth = CSeriesRequest("USD", "EUR", On("2026-11-27"), kStoreToday);
    run.FetchAnswered(thisMonth, 200, SeriesAnswer(Series("USD", Obs("2026-11-27", "1.0432"))));
    EXPECT_NE(run.store.Held(thisMonth), nullptr);
    EXPECT_TRUE(cache.Names().empty());

    cache.Write(kList.CacheName(), kListAnswer.substr(0, kListAnswer.size() / 2));
    Store later(clock);
    EXPECT_EQ(later.store.Load(Window({"USD"}, "2020-06-08", "2020-06-15")), nullptr);
}

} // namespace
