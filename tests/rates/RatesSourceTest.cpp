// The rates source's decisions with made-up downloads and a made-up clock:
// what is asked and when, what is remembered and cached, what is answered.
#include "rates/RatesSource.h"

#include "rates/Currencies.h"

#include "tests/TestDirectory.h"
#include "tests/rates/FakeNetwork.h"
#include "tests/rates/RatesFiles.h"
#include "tests/rates/TestCacheHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Problem = RateChoice::Problem;
using Outcome = DownloadResponse::Outcome;

const RatesAddresses kAddresses{"https://rates.test/daily.xml", "https://rates.test/hist-90d.xml",
                                "https://data.test/EXR"};

// The data service's answer for CHF and GBP around 14.01.2013.
const std::string kSeries2013 =
    SeriesAnswer(Series("CHF", Obs("2013-01-11", "1.2092") + Obs("2013-01-14", "1.2098")) +
                 Series("GBP", Obs("2013-01-11", "0.8175") + Obs("2013-01-14", "0.8315")));
const char* const kWindow2013 = "D.CHF+GBP.EUR.SP00.A?startPeriod=2012-11-01&endPeriod=2013-01-31";

// A source with its made-up network, as a dialog opens it.
struct Session {
    explicit Session(const FakeClock& clock)
        : source(clock, network.Downloads(), "Ruvalo/test", [this] { ++changes; }) {}

    // Opened with both files answered.
    void OpenWithFiles(const CString& base = "CHF", const CString& value = "GBP") {
        source.Open(kAddresses, base, value);
        network.Answer("daily.xml", 200, DailyFile());
        network.Answer("hist-90d.xml", 200, HistoryFile());
    }

    FakeNetwork network;
    int changes = 0;
    CRatesSource source;
};

class RatesSourceTest : public testing::Test {
protected:
    void Cache(const std::string& name, const std::string& content) const {
        m_cacheHome.Write(name, content);
    }
    void ClearCache() const { m_cacheHome.Clear(); }
    std::vector<std::string> CachedFiles() const { return m_cacheHome.Names(); }

    // A field typed one key at a time, a key every 100 ms, as the dialog
    // hears it; its timer may run out early.
    void Type(CRatesSource& source, CString RatesQuestion::*field, const std::string& text) {
        RatesQuestion question = source.Question();
        for (std::size_t length = 1; length <= text.size(); ++length) {
            m_clock.Advance(100ms);
            question.*field = text.substr(0, length);
            source.Edit(question);
            source.Tick();
        }
    }
    void Pause(CRatesSource& source) {
        m_clock.Advance(CRatesSource::kPause);
        source.Tick();
    }

    TestCacheHome m_cacheHome;
    FakeClock m_clock{*CCalendarDate::FromIso("2026-11-28")};
};

// The fields start with the main dialog's names where they are codes of
// the lists, else with USD and EUR.
TEST_F(RatesSourceTest, TheFieldsStartWithThePreferredCodesElseUsdAndEur) {
    const struct {
        const char* base;
        const char* value;
        const char* shownBase;
        const char* shownValue;
    } cases[] = {
        {"JPY", "CHF", "JPY \xE2\x80\x93 Japanischer Yen", "CHF \xE2\x80\x93 Schweizer Franken"},
        {"DM", "Euro", "USD \xE2\x80\x93 US-Dollar", "EUR \xE2\x80\x93 Euro"},
        {"", "", "USD \xE2\x80\x93 US-Dollar", "EUR \xE2\x80\x93 Euro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.base << "\", \"" << c.value << '"');
        Session session(m_clock);
        session.OpenWithFiles(c.base, c.value);
        EXPECT_EQ(session.source.Question().base, c.shownBase);
        EXPECT_EQ(session.source.Question().value, c.shownValue);
    }
}

// A question is asked once it is complete: after the pause, Enter or
// leaving the field; the days and codes typed on the way ask nothing.
TEST_F(RatesSourceTest, AQuestionIsAskedOnceWhenItIsComplete) {
    enum class Completed { Pause, Settle, NotYet };
    const struct {
        const char* what;
        Completed completed;
        std::size_t requests;
    } cases[] = {
        {"the pause", Completed::Pause, 1},
        {"Enter or leaving the field", Completed::Settle, 1},
        {"still typing", Completed::NotYet, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearCache();
        Session session(m_clock);
        session.OpenWithFiles("USD", "EUR");
        CRatesSource& source = session.source;
        Type(source, &RatesQuestion::base, "CHF");
        Type(source, &RatesQuestion::value, "GBP");
        Type(source, &RatesQuestion::day, "14.01.2013"); // "14.01.20" is a day too, of 2020
        EXPECT_EQ(source.PauseLeft(), CRatesSource::kPause);
        EXPECT_EQ(source.Answer().problem, Problem::Waiting);
        m_clock.Advance(CRatesSource::kPause - 1ms);
        source.Tick();
        EXPECT_EQ(source.PauseLeft(), 1ms);
        EXPECT_EQ(session.network.Asked("/EXR/"), 0u) << "the pause has not passed yet";
        if (c.completed == Completed::Pause) {
            m_clock.Advance(1ms);
            source.Tick();
            source.Tick();
        } else if (c.completed == Completed::Settle) {
            source.Settle();
            source.Settle(); // Enter after leaving the field
        }
        EXPECT_EQ(session.network.Asked("/EXR/"), c.requests);
        if (c.requests == 0) {
            continue;
        }
        EXPECT_EQ(session.network.m_asked.back(),
                  std::string("https://data.test/EXR/") + kWindow2013 + "&detail=dataonly");
        EXPECT_EQ(source.PauseLeft(), std::nullopt);
        EXPECT_EQ(source.Answer().problem, Problem::Waiting) << "asked, not yet answered";
        ASSERT_TRUE(session.network.Answer("/EXR/", 200, kSeries2013));
        const RatesAnswer answer = source.Answer();
        ASSERT_EQ(answer.problem, Problem::None);
        EXPECT_EQ(answer.rate->Text(), "1,4549609"); // 1.2098 / 0.8315
        EXPECT_EQ(answer.day.German(), "14.01.2013");
        EXPECT_EQ(session.changes, 3);
        EXPECT_EQ(CachedFiles(),
                  (std::vector<std::string>{"EXR-CHF+GBP-2012-11-01-2013-01-31.xml",
                                            "eurofxref-daily.xml", "eurofxref-hist-90d.xml"}))
            << "only the answer asked for is cached";
    }
}

// What the typed day and codes give once the question is complete: every
// problem of the typing waits until then.
TEST_F(RatesSourceTest, AnswersTheCompleteQuestion) {
    Session session(m_clock);
    session.OpenWithFiles();
    const struct {
        const char* base;
        const char* value;
        const char* day;
        Problem whileTyping;
        Problem settled;
        const char* rate; // once settled, or null
        const char* unknown;
    } cases[] = {
        {"CHF", "GBP", "", Problem::None, Problem::None, "1,1203080", ""},
        {"chf", " gbp ", "", Problem::None, Problem::None, "1,1203080", ""},
        {"CHF \xE2\x80\x93 Schweizer Franken", "GBP", "", Problem::None, Problem::None, "1,1203080",
         ""},
        {"CHF", "GBP", "20.11.26", Problem::None, Problem::None, "1,1192771", ""},
        {"RUB", "GBP", "", Problem::CurrencyEnded, Problem::CurrencyEnded, nullptr, ""},
        {"XYZ", "GBP", "", Problem::Waiting, Problem::UnknownCurrency, nullptr, "XYZ"},
        {"CHF", " XYZ ", "", Problem::Waiting, Problem::UnknownCurrency, nullptr, "XYZ"},
        {"CH", "GBP", "", Problem::Waiting, Problem::UnknownCurrency, nullptr, "CH"},
        {"", "GBP", "", Problem::Waiting, Problem::UnknownCurrency, nullptr, ""},
        {"CHF", "GBP", "01.0", Problem::Waiting, Problem::DateForm, nullptr, ""},
        {"CHF", "GBP", "31.11.2026", Problem::Waiting, Problem::NoSuchDay, nullptr, ""},
        {"CHF", "GBP", "29.11.2026", Problem::Waiting, Problem::FutureDay, nullptr, ""},
        {"CHF", "GBP", "31.12.98", Problem::Waiting, Problem::BeforeFirstRates, nullptr, ""},
        {"EUR", "EUR", "04.01.99", Problem::None, Problem::None, "1,0000000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + "/" + c.value + " " + c.day);
        m_clock.Advance(100ms);
        session.source.Edit({c.base, c.value, c.day});
        EXPECT_EQ(session.source.Answer().problem, c.whileTyping);
        session.source.Settle();
        const RatesAnswer answer = session.source.Answer();
        EXPECT_EQ(answer.problem, c.settled);
        EXPECT_EQ(answer.unknown, c.unknown);
        ASSERT_EQ(answer.rate.has_value(), c.rate != nullptr);
        if (c.rate) {
            EXPECT_EQ(answer.rate->Text(), c.rate);
        }
    }
    EXPECT_EQ(session.network.Asked("/EXR/"), 0u);
}

// Only the data service's own "no results" means that the window holds no
// rate, and only that is remembered; every other answer is a fault, named
// as such, and the same day typed again asks again. Only an answer that
// passed is cached.
TEST_F(RatesSourceTest, OnlyTheServicesNoResultsIsRemembered) {
    const auto answered = [](int status, const char* body) {
        return DownloadResponse{Outcome::Answered, status, {}, body};
    };
    const auto failed = [](Outcome outcome) { return DownloadResponse{outcome, 0, {}, {}}; };
    FetchFault notFound;
    notFound.kind = FetchFault::Kind::NotFound;
    notFound.status = 404;
    notFound.address = "https://data.test/EXR/";
    FetchFault status500;
    status500.kind = FetchFault::Kind::Status;
    status500.status = 500;
    FetchFault noConnection;
    noConnection.outcome = Outcome::NoConnection;
    FetchFault webPage;
    webPage.kind = FetchFault::Kind::Content;
    webPage.problem = RatesProblem::WebPage;
    const struct {
        const char* what;
        DownloadResponse response;
        Problem problem;
        std::optional<FetchFault> fault;
        std::size_t askedAgain;
    } cases[] = {
        {"no results", answered(404, "No results found."), Problem::NoRatesInWindow, {}, 0},
        {"no results, a line end after it",
         answered(404, "No results found.\r\n"),
         Problem::NoRatesInWindow,
         {},
         0},
        {"a web page that says not found", answered(404, "<html><body>Not Found</body></html>"),
         Problem::SeriesFailed, notFound, 1},
        {"another status", answered(500, "No results found."), Problem::SeriesFailed, status500, 1},
        {"no connection", failed(Outcome::NoConnection), Problem::SeriesFailed, noConnection, 1},
        {"a web page", answered(200, "<!DOCTYPE html><html><body>Wartung</body></html>"),
         Problem::SeriesFailed, webPage, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearCache();
        Session session(m_clock);
        session.OpenWithFiles();
        CRatesSource& source = session.source;
        Type(source, &RatesQuestion::day, "14.01.2013");
        Pause(source);
        ASSERT_TRUE(session.network.Answer("/EXR/", c.response));
        const RatesAnswer answer = source.Answer();
        EXPECT_EQ(answer.problem, c.problem);
        EXPECT_EQ(answer.fault, c.fault);
        ASSERT_TRUE(answer.series.has_value());
        EXPECT_EQ(answer.series->Query(), std::string(kWindow2013) + "&detail=dataonly");
        source.Settle(); // Enter: the answer stands
        EXPECT_EQ(session.network.Asked("/EXR/"), 1u);
        EXPECT_EQ(CachedFiles(),
                  (std::vector<std::string>{"eurofxref-daily.xml", "eurofxref-hist-90d.xml"}));
        Type(source, &RatesQuestion::day, "15.01.2013"); // the same window
        Pause(source);
        EXPECT_EQ(session.network.Asked("/EXR/"), 1 + c.askedAgain);
        source.Reload(kAddresses); // "Erneut laden" asks for "no results" again too
        EXPECT_EQ(session.network.Asked("/EXR/"), 2u);
        ASSERT_TRUE(session.network.Answer("/EXR/", 200, kSeries2013));
        EXPECT_EQ(source.Answer().rate->Text(), "1,4549609"); // the 14th, the newest of the series
    }
}

// A day between the history and a newer daily file is not answered from
// the days held around it: the history that is on its way may hold
// publications between them. Once it failed, the data service answers; a
// window that ends today is kept for the run only.
TEST_F(RatesSourceTest, ADayTheFilesDoNotCoverWaitsForTheHistory) {
    Cache("eurofxref-daily.xml", DailyFile("2026-11-20"));
    Cache("eurofxref-hist-90d.xml", HistoryFile("2026-11-20"));
    Session session(m_clock);
    CRatesSource& source = session.source;
    source.Open(kAddresses, "CHF", "GBP");
    ASSERT_TRUE(session.network.Answer("daily.xml", 200, DailyFile("2026-11-27")));
    ASSERT_TRUE(session.network.Running("hist-90d.xml"));
    Type(source, &RatesQuestion::day, "24.11.2026");
    Pause(source);
    EXPECT_EQ(source.Answer().problem, Problem::Waiting) << "not the 20th's rate";
    EXPECT_EQ(session.network.Asked("/EXR/"), 0u);
    ASSERT_TRUE(session.network.Fail("hist-90d.xml", Outcome::Broken));
    EXPECT_EQ(source.Status().history->outcome, Outcome::Broken);
    ASSERT_EQ(session.network.Asked("/EXR/"), 1u);
    EXPECT_NE(session.network.m_asked.back().find("startPeriod=2026-09-01&endPeriod=2026-11-28"),
              std::string::npos);
    ASSERT_TRUE(session.network.Answer(
        "/EXR/", 200,
        SeriesAnswer(Series("CHF", Obs("2026-11-23", "0.9300") + Obs("2026-11-24", "0.9301")) +
                     Series("GBP", Obs("2026-11-23", "0.8310") + Obs("2026-11-24", "0.8320")))));
    EXPECT_EQ(source.Answer().rate->Text(), "1,1179087"); // 0.9301 / 0.8320
    EXPECT_EQ(CachedFiles(),
              (std::vector<std::string>{"eurofxref-daily.xml", "eurofxref-hist-90d.xml"}));
}

// The former currencies are in the lists after today's, each once; a fixed
// rate against the euro needs no rates at all, and a day before a
// currency's euro day asks the data service for it as for any.
TEST_F(RatesSourceTest, FormerCurrenciesAreAskedForAsAnyOther) {
    Session session(m_clock);
    CRatesSource& source = session.source;
    source.Open(kAddresses, "DEM", "EUR");
    ASSERT_TRUE(session.network.Fail("daily.xml", Outcome::NoConnection));
    ASSERT_TRUE(session.network.Fail("hist-90d.xml", Outcome::NoConnection));
    EXPECT_EQ(source.Question().base, "DEM \xE2\x80\x93 Deutsche Mark (fest seit 1999)");
    RatesAnswer answer = source.Answer();
    ASSERT_EQ(answer.problem, Problem::None) << "no rates needed, none asked";
    EXPECT_EQ(answer.rate->Text(), "1,9558300");
    EXPECT_TRUE(answer.fixedPair);
    source.Edit({"dem", "FRF", ""});
    source.Settle();
    EXPECT_EQ(source.Answer().problem, Problem::BothFixed);
    EXPECT_EQ(session.network.m_asked.size(), 2u);

    source.Reload(kAddresses);
    ASSERT_TRUE(session.network.Answer(
        "daily.xml", 200,
        RatesFile(Day("2026-11-27", Rate("USD", "1.0432") + Rate("BGN", "1.9558")))));
    ASSERT_TRUE(session.network.Fail("hist-90d.xml", Outcome::NoConnection));
    std::vector<CString> expected{"EUR", "USD"};
    const std::vector<CString> former = FormerCodes();
    expected.insert(expected.end(), former.begin(), former.end());
    EXPECT_EQ(source.Codes(), expected) << "BGN, fixed since 2026, among the former ones only";

    const struct {
        const char* base;
        const char* value;
        const char* day;
        const char* key; // of the one question to the data service
    } cases[] = {
        {"HRK", "USD", "02.05.2018", "D.HRK+USD.EUR.SP00.A?startPeriod=2018-03-01"},
        {"LTL", "EUR", "14.01.2013", "D.LTL.EUR.SP00.A?startPeriod=2012-11-01"},
        {"DEM", "USD", "23.12.2016", "D.USD.EUR.SP00.A?startPeriod=2016-10-01"},
        {"RUB", "EUR", "15.02.2022", "D.RUB.EUR.SP00.A?startPeriod=2021-12-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + "/" + c.value + " " + c.day);
        const std::size_t before = session.network.Asked("/EXR/");
        source.Edit({c.base, c.value, c.day});
        source.Settle();
        ASSERT_EQ(session.network.Asked("/EXR/"), before + 1);
        EXPECT_NE(session.network.m_asked.back().find(c.key), std::string::npos)
            << session.network.m_asked.back();
    }
    ASSERT_TRUE(session.network.Answer("/EXR/", 404, "No results found."));
    answer = source.Answer();
    EXPECT_EQ(answer.problem, Problem::NoRatesInWindow);
    EXPECT_EQ(answer.series->Codes(), std::vector<CString>{"RUB"});

    // The program's table knows when the rouble's rates ended: a day more
    // than a week after the last publication asks nothing.
    for (const char* day : {"15.06.2023", "09.03.2022"}) {
        SCOPED_TRACE(day);
        source.Edit({"RUB", "EUR", day});
        source.Settle();
        answer = source.Answer();
        EXPECT_EQ(answer.problem, Problem::CurrencyEnded);
        EXPECT_EQ(answer.missing, "RUB");
        EXPECT_EQ(answer.day.German(), "01.03.2022");
    }
    EXPECT_EQ(session.network.Asked("/EXR/"), 4u);

    source.Edit({"DEM", "USD", "23.12.2016"});
    source.Settle();
    ASSERT_TRUE(session.network.Answer("/EXR/", 200,
                                       SeriesAnswer(Series("USD", Obs("2016-12-23", "1.0456")))));
    answer = source.Answer();
    ASSERT_EQ(answer.problem, Problem::None);
    EXPECT_EQ(answer.rate->Text(), "1,8705337"); // 1.95583 / 1.0456
    EXPECT_EQ(answer.valueRate, "1.0456");
}

// A month's averages come from the data service alone, one request for the
// pair's twelve months up to the month asked, kept once the month ended;
// the running month asks nothing, nor does a fixed rate against the euro.
TEST_F(RatesSourceTest, MonthlyAveragesOfEndedMonthsOnly) {
    Session session(m_clock);
    CRatesSource& source = session.source;
    session.OpenWithFiles("USD", "EUR");
    const auto ask = [&source](const char* base, const char* value, const char* day) {
        source.Edit({base, value, day, true});
        source.Settle();
        return source.Answer();
    };
    RatesAnswer answer = ask("USD", "EUR", "27.11.2020");
    ASSERT_EQ(session.network.Asked("/EXR/"), 1u);
    EXPECT_NE(session.network.m_asked.back().find(
                  "/EXR/M.USD.EUR.SP00.A?startPeriod=2019-12&endPeriod=2020-11"),
              std::string::npos)
        << session.network.m_asked.back();
    EXPECT_EQ(answer.problem, Problem::Waiting) << "not the files' day rate";
    ASSERT_TRUE(session.network.Answer(
        "/EXR/", 200,
        SeriesAnswer(
            Series("USD", Obs("2020-10", "1.1768") + Obs("2020-11", "1.1838"), "EUR", "M"))));
    answer = source.Answer();
    ASSERT_EQ(answer.problem, Problem::None);
    EXPECT_EQ(answer.rate->Text(), "1,1838000"); // USD for one euro
    EXPECT_TRUE(answer.monthly);
    EXPECT_EQ(answer.day, CCalendarDate::FromIso("2020-11-01"));
    ASSERT_NE(answer.days, nullptr);
    EXPECT_EQ(answer.days->Days().size(), 2u) << "the chart's months";
    EXPECT_EQ(ask("USD", "EUR", "02.11.2020").rate->Text(), "1,1838000") << "the same month";
    // The twelve months held answer every month they contain; the chart
    // shows those up to October.
    answer = ask("USD", "EUR", "15.10.2020");
    ASSERT_EQ(answer.problem, Problem::None);
    EXPECT_EQ(answer.rate->Text(), "1,1768000");
    EXPECT_EQ(answer.days->Days().size(), 1u);
    EXPECT_EQ(ask("USD", "EUR", "15.09.2020").problem, Problem::CurrencyMissing);
    EXPECT_EQ(ask("USD", "EUR", "15.11.2019").problem, Problem::Waiting) << "before the window";
    ASSERT_TRUE(session.network.Answer("/EXR/", 404, "No results found."));
    EXPECT_EQ(source.Answer().problem, Problem::NoRatesInWindow);
    EXPECT_EQ(session.network.Asked("/EXR/"), 2u);

    const struct {
        const char* base;
        const char* value;
        const char* day;
        Problem problem;
        const char* rate;
    } withoutRequest[] = {
        {"USD", "EUR", "16.11.2026", Problem::MonthNotEnded, nullptr},
        {"USD", "EUR", "", Problem::MonthNotEnded, nullptr},
        {"USD", "EUR", "01.12.2026", Problem::FutureDay, nullptr},
        {"DEM", "EUR", "15.06.2001", Problem::None, "1,9558300"},
        {"EUR", "EUR", "15.06.2001", Problem::None, "1,0000000"},
        {"DEM", "FRF", "15.06.2001", Problem::BothFixed, nullptr},
        {"USD", "EUR", "31.12.1998", Problem::BeforeFirstRates, nullptr},
    };
    for (const auto& c : withoutRequest) {
        SCOPED_TRACE(std::string(c.base) + "/" + c.value + " " + c.day);
        answer = ask(c.base, c.value, c.day);
        EXPECT_EQ(answer.problem, c.problem);
        EXPECT_EQ(answer.rate ? answer.rate->Text() : "", c.rate ? c.rate : "");
    }
    EXPECT_EQ(session.network.Asked("/EXR/"), 2u);

    answer = ask("CHF", "USD", "30.10.2020");
    ASSERT_EQ(session.network.Asked("/EXR/"), 3u);
    EXPECT_NE(session.network.m_asked.back().find("M.CHF+USD.EUR.SP00.A"), std::string::npos);
    ASSERT_TRUE(session.network.Answer(
        "/EXR/", 200,
        SeriesAnswer(
            Series("CHF", Obs("2020-10", "1.0735"), "EUR", "M") +
            Series("USD", Obs("2020-09", "1.1785") + Obs("2020-10", "1.1768"), "EUR", "M"))));
    EXPECT_EQ(source.Answer().rate->Text(), "0,9122196"); // CHF for one dollar: 1.0735 / 1.1768
    answer = ask("CHF", "USD", "30.09.2020");
    EXPECT_EQ(answer.problem, Problem::CurrencyMissing) << "no earlier month stands in";
    EXPECT_EQ(answer.missing, "CHF");
    EXPECT_EQ(session.network.Asked("/EXR/"), 3u) << "the months held contain September";
    EXPECT_EQ(CachedFiles(),
              (std::vector<std::string>{"EXR-M-CHF+USD-2019-11-2020-10.xml",
                                        "EXR-M-USD-2019-12-2020-11.xml", "eurofxref-daily.xml",
                                        "eurofxref-hist-90d.xml"}));

    // The cache's windows are found by the months they contain.
    Session reopened(m_clock);
    reopened.OpenWithFiles("USD", "EUR");
    for (const auto& [day, rate] :
         {std::pair{"27.11.2020", "1,1838000"}, std::pair{"15.10.2020", "1,1768000"}}) {
        reopened.source.Edit({"USD", "EUR", day, true});
        reopened.source.Settle();
        EXPECT_EQ(reopened.source.Answer().rate->Text(), rate) << "from the cache";
    }
    EXPECT_EQ(reopened.network.Asked("/EXR/"), 0u);
    reopened.source.Edit({"USD", "EUR", "27.11.2020", false});
    reopened.source.Settle();
    EXPECT_EQ(reopened.network.Asked("/EXR/D.USD.EUR.SP00.A"), 1u) << "the day's rate";
}

// The box "Monatsdurchschnitt" is a complete question: its request goes
// out at once, with no pause, also while a field waits for one.
TEST_F(RatesSourceTest, TheMonthBoxAsksAtOnce) {
    Session session(m_clock);
    CRatesSource& source = session.source;
    session.OpenWithFiles("USD", "EUR");
    Type(source, &RatesQuestion::day, "27.11.2020");
    ASSERT_TRUE(source.PauseLeft().has_value());
    source.SetMonthly(true);
    EXPECT_EQ(source.PauseLeft(), std::nullopt);
    EXPECT_TRUE(source.Question().monthly);
    EXPECT_EQ(session.network.Asked("/EXR/M.USD.EUR.SP00.A"), 1u);
    source.SetMonthly(false);
    EXPECT_EQ(session.network.Asked("/EXR/D.USD.EUR.SP00.A"), 1u) << "the day's window";
}

// Enter on a question whose answer is on its way takes it when it comes,
// once; a question edited meanwhile takes nothing.
TEST_F(RatesSourceTest, EnterTakesTheAnswerWhenItComes) {
    Session session(m_clock);
    CRatesSource& source = session.source;
    session.OpenWithFiles();
    Type(source, &RatesQuestion::day, "14.01.2013");
    RatesAnswer answer = source.Enter();
    EXPECT_EQ(answer.problem, Problem::Waiting);
    EXPECT_TRUE(answer.takeWhenAnswered);
    EXPECT_TRUE(source.Answer().takeWhenAnswered);
    EXPECT_FALSE(source.TakeDue());
    const int changes = session.changes;
    ASSERT_TRUE(session.network.Answer("/EXR/", 200, kSeries2013));
    EXPECT_EQ(session.changes, changes + 1);
    EXPECT_TRUE(source.TakeDue());
    EXPECT_FALSE(source.TakeDue()) << "once";
    EXPECT_FALSE(source.Answer().takeWhenAnswered);

    Type(source, &RatesQuestion::day, "14.01.2014");
    EXPECT_TRUE(source.Enter().takeWhenAnswered);
    Type(source, &RatesQuestion::day, "14.01.2015");
    Pause(source);
    EXPECT_FALSE(source.Answer().takeWhenAnswered) << "edited: nothing is taken";
    ASSERT_TRUE(session.network.Answer("/EXR/", 404, "No results found."));
    EXPECT_FALSE(source.TakeDue());
}

// Enter asks again what failed for the question, once: the series, or the
// files when no rates are held; the rate is taken when it comes.
TEST_F(RatesSourceTest, EnterAsksAgainWhatFailed) {
    Session session(m_clock);
    CRatesSource& source = session.source;
    session.OpenWithFiles();
    Type(source, &RatesQuestion::day, "14.01.2013");
    Pause(source);
    ASSERT_TRUE(session.network.Fail("/EXR/", Outcome::NoConnection));
    EXPECT_EQ(source.Answer().problem, Problem::SeriesFailed);
    source.Settle(); // leaving the field asks nothing again
    EXPECT_EQ(session.network.Asked("/EXR/"), 1u);
    EXPECT_TRUE(source.Enter().takeWhenAnswered);
    EXPECT_EQ(session.network.Asked("/EXR/"), 2u);
    ASSERT_TRUE(session.network.Answer("/EXR/", 200, kSeries2013));
    EXPECT_TRUE(source.TakeDue());
    EXPECT_EQ(source.Answer().rate->Text(), "1,4549609");

    ClearCache();
    Session offline(m_clock);
    offline.source.Open(kAddresses, "USD", "EUR");
    ASSERT_TRUE(offline.network.Fail("daily.xml", Outcome::NoConnection));
    ASSERT_TRUE(offline.network.Fail("hist-90d.xml", Outcome::NoConnection));
    EXPECT_EQ(offline.source.Answer().problem, Problem::NothingToChoose);
    EXPECT_TRUE(offline.source.Enter().takeWhenAnswered);
    EXPECT_EQ(offline.network.Asked("daily.xml"), 2u);
    EXPECT_EQ(offline.network.Asked("hist-90d.xml"), 2u);
    ASSERT_TRUE(offline.network.Answer("daily.xml", 200, DailyFile()));
    EXPECT_TRUE(offline.source.TakeDue());
    EXPECT_EQ(offline.source.Answer().rate->Text(), "1,0432000");
}

// Where the user corrects what has no rate, and whether the newest rates
// are old, against the source's own day.
TEST_F(RatesSourceTest, TheFieldAtFaultAndOldRates) {
    Session session(m_clock);
    CRatesSource& source = session.source;
    session.OpenWithFiles();
    using Field = RatesAnswer::Field;
    const struct {
        const char* base;
        const char* value;
        const char* day;
        Field field;
    } cases[] = {
        {"XYZ", "GBP", "", Field::Base},          {"CHF", "XY", "", Field::Value},
        {"XYZ", "QQQ", "", Field::Base},          {"CHF", "GBP", "31.11.2026", Field::Day},
        {"CHF", "GBP", "29.11.2026", Field::Day}, {"CHF", "GBP", "", Field::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + "/" + c.value + " " + c.day);
        source.Edit({c.base, c.value, c.day});
        source.Settle();
        EXPECT_EQ(source.Answer().fieldAtFault, c.field);
    }
    EXPECT_FALSE(source.Status().stale);
    FakeClock later(*CCalendarDate::FromIso("2026-12-05"));
    Session old(later);
    old.OpenWithFiles();
    EXPECT_TRUE(old.source.Status().stale);
}

} // namespace
