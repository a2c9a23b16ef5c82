// The reading of the published files, on each system's own XML reader.
#include "rates/ReferenceRates.h"

#include "tests/rates/RatesFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kTwoDays =
    RatesFile(Day("2026-11-27", Rate("USD", "1.0432") + Rate("JPY", "161.27")) +
              Day("2026-11-26", Rate("USD", "1.0401") + Rate("JPY", "160.9")));

TEST(ReferenceRates, ReadsThePublishedShape) {
    RatesProblem problem = RatesProblem::NoRates;
    const CReferenceRates rates = CReferenceRates::FromXml(kTwoDays, problem);
    ASSERT_EQ(problem, RatesProblem::None);
    ASSERT_EQ(rates.Days().size(), 2u);
    EXPECT_EQ(rates.Newest().date.German(), "27.11.2026");
    EXPECT_EQ(rates.Oldest().date.German(), "26.11.2026");
    EXPECT_EQ(rates.Newest().RateOf("JPY"), "161.27");
    EXPECT_EQ(rates.Newest().RateOf("EUR"), "1");
    EXPECT_EQ(rates.Newest().RateOf("GBP"), std::nullopt);
    EXPECT_EQ(rates.Codes(), (std::vector<CString>{"EUR", "JPY", "USD"}));
}

TEST(ReferenceRates, PassesOverWhatItDoesNotKnow) {
    const struct {
        const char* what;
        std::string document;
        std::vector<CString> codes;
    } cases[] = {
        {"a code that is not three capital letters",
         RatesFile(Day("2026-11-27", Rate("usd", "1.1") + Rate("US", "1.1") + Rate("USDX", "1.1") +
                                         Rate("U$D", "1.1") + Rate("CHF", "0.93"))),
         {"CHF", "EUR"}},
        {"the euro itself",
         RatesFile(Day("2026-11-27", Rate("EUR", "2") + Rate("CHF", "0.93"))),
         {"CHF", "EUR"}},
        {"elements of another name or namespace",
         RatesFile("<Note><Cube time='x'/></Note>" +
                   Day("2026-11-27", "<x:Cube xmlns:x='urn:other' currency='GBP' rate='bad'/>" +
                                         Rate("CHF", "0.93"))),
         {"CHF", "EUR"}},
        {"a prefix instead of the default namespace",
         "<g:Envelope xmlns:g='http://www.gesmes.org/xml/2002-08-01' "
         "xmlns:e='http://www.ecb.int/vocabulary/2002-08-01/eurofxref'><e:Cube><e:Cube "
         "time='2026-11-27'><e:Cube currency='SEK' rate='11.5'/></e:Cube></e:Cube></g:Envelope>",
         {"EUR", "SEK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RatesProblem problem = RatesProblem::None;
        const CReferenceRates rates = CReferenceRates::FromXml(c.document, problem);
        EXPECT_EQ(problem, RatesProblem::None);
        EXPECT_EQ(rates.Codes(), c.codes);
    }
}

// Every refusal leaves nothing of the file.
TEST(ReferenceRates, RefusesBadFilesWhole) {
    const std::string good = Day("2026-11-27", Rate("USD", "1.0432"));
    const struct {
        const char* what;
        std::string document;
        RatesProblem problem;
    } cases[] = {
        {"empty", "", RatesProblem::NotXml},
        {"plain text", "Service unavailable", RatesProblem::NotXml},
        {"truncated", kTwoDays.substr(0, kTwoDays.size() / 2), RatesProblem::NotXml},
        {"truncated before the last tag", kTwoDays.substr(0, kTwoDays.size() - 5),
         RatesProblem::NotXml},
        {"an HTML page",
         "<html><head><title>Wartung</title></head><body>Bald wieder da</body></html>",
         RatesProblem::WebPage},
        {"an HTML page with a document type", "\n<!doctype HTML><html><body>Fehler</body></html>",
         RatesProblem::WebPage},
        {"a bad rate in a file that breaks off",
         kTwoDays.substr(0, kTwoDays.size() - 30).replace(kTwoDays.find("1.0432"), 6, "x"),
         RatesProblem::NotXml},
        {"entity declarations",
         "<?xml version='1.0'?><!DOCTYPE lolz [<!ENTITY lol 'lol'><!ENTITY lol2 "
         "'&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;'><!ENTITY lol3 "
         "'&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;'>]>" +
             RatesFile(Day("2026-11-27", Rate("USD", "&lol3;"))).substr(39),
         RatesProblem::DocumentType},
        {"an external DTD",
         "<!DOCTYPE gesmes:Envelope SYSTEM 'http://127.0.0.1:9/x.dtd'>" +
             RatesFile(good).substr(39),
         RatesProblem::DocumentType},
        {"an undeclared entity", RatesFile(Day("2026-11-27", Rate("USD", "&x;"))),
         RatesProblem::NotXml},
        {"another root", "<Cube><Cube time='2026-11-27'/></Cube>", RatesProblem::NotReferenceRates},
        {"no day", RatesFile(""), RatesProblem::NoRates},
        {"a day without rates", RatesFile(Day("2026-11-27", "")), RatesProblem::NoRates},
        {"no date", RatesFile("<Cube>" + Rate("USD", "1.1") + "</Cube>"), RatesProblem::BadDate},
        {"a malformed date", RatesFile(Day("27.11.2026", Rate("USD", "1.1"))),
         RatesProblem::BadDate},
        {"a day that does not exist", RatesFile(Day("2026-02-30", Rate("USD", "1.1"))),
         RatesProblem::BadDate},
        {"a rate of 0", RatesFile(Day("2026-11-27", Rate("USD", "0"))), RatesProblem::BadRate},
        {"a negative rate", RatesFile(Day("2026-11-27", Rate("USD", "-1.1"))),
         RatesProblem::BadRate},
        {"an exponent", RatesFile(Day("2026-11-27", Rate("USD", "1e3"))), RatesProblem::BadRate},
        {"text", RatesFile(Day("2026-11-27", Rate("USD", "eins"))), RatesProblem::BadRate},
        {"an empty rate", RatesFile(Day("2026-11-27", Rate("USD", ""))), RatesProblem::BadRate},
        {"no rate", RatesFile(Day("2026-11-27", "<Cube currency='USD'/>")), RatesProblem::BadRate},
        {"a currency twice in a day",
         RatesFile(Day("2026-11-27", Rate("USD", "1.1") + Rate("CHF", "0.9") + Rate("USD", "1.2"))),
         RatesProblem::CurrencyTwice},
        {"a day twice", RatesFile(good + good), RatesProblem::DayTwice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RatesProblem problem = RatesProblem::None;
        const CReferenceRates rates = CReferenceRates::FromXml(c.document, problem);
        EXPECT_EQ(problem, c.problem);
        EXPECT_TRUE(rates.Empty());
    }
}

// Cut anywhere before its root element closes, a file is no complete XML, on
// every system's reader: never taken, never a loop that waits for more.
TEST(ReferenceRates, AFileCutAnywhereIsNoCompleteXml) {
    std::string days;
    for (const char* date : {"2026-11-27", "2026-11-26", "2026-11-25"}) {
        days += Day(date, Rate("USD", "1.0432") + Rate("JPY", "161.27") + Rate("CHF", "0.9312"));
    }
    const std::string file = RatesFile(days);
    const std::size_t rootEnd = file.rfind('>') + 1;
    for (std::size_t cut = 0; cut < rootEnd; ++cut) {
        RatesProblem problem = RatesProblem::None;
        const CReferenceRates rates = CReferenceRates::FromXml(file.substr(0, cut), problem);
        ASSERT_EQ(problem, RatesProblem::NotXml) << "cut after " << cut << " bytes";
        ASSERT_TRUE(rates.Empty());
    }
    RatesProblem problem = RatesProblem::NotXml;
    EXPECT_EQ(CReferenceRates::FromXml(file.substr(0, rootEnd), problem).Days().size(), 3u);
    EXPECT_EQ(problem, RatesProblem::None);
}

// A day without publication takes the last one before it; the history's
// first day bounds what can be asked.
TEST(ReferenceRates, ChoosesTheLastPublicationOnOrBeforeADay) {
    RatesProblem problem = RatesProblem::None;
    // Friday 18 and Monday 21 December, then Tuesday 22 and Wednesday 23;
    // 24 to 27 December without publication (holidays and a weekend).
    const CReferenceRates rates = CReferenceRates::FromXml(
        RatesFile(Day("2026-12-23", Rate("USD", "1.23")) + Day("2026-12-22", Rate("USD", "1.22")) +
                  Day("2026-12-21", Rate("USD", "1.21")) + Day("2026-12-18", Rate("USD", "1.18"))),
        problem);
    ASSERT_EQ(problem, RatesProblem::None);
    const struct {
        const char* day;
        const char* publication; // null: before the history
    } cases[] = {
        {"2026-12-17", nullptr},      {"2026-12-18", "18.12.2026"}, {"2026-12-19", "18.12.2026"},
        {"2026-12-20", "18.12.2026"}, {"2026-12-21", "21.12.2026"}, {"2026-12-23", "23.12.2026"},
        {"2026-12-26", "23.12.2026"}, {"2026-12-28", "23.12.2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        const RatesDay* day = rates.DayFor(*CCalendarDate::FromIso(c.day));
        ASSERT_EQ(day != nullptr, c.publication != nullptr);
        if (day != nullptr) {
            EXPECT_EQ(day->date.German(), c.publication);
        }
    }
}

TEST(ReferenceRates, MergedFilesKeepTheNewerRatesOfADay) {
    RatesProblem problem = RatesProblem::None;
    CReferenceRates history = CReferenceRates::FromXml(kTwoDays, problem);
    const CReferenceRates daily = CReferenceRates::FromXml(
        RatesFile(Day("2026-11-27", Rate("USD", "1.05")) + Day("2026-11-30", Rate("USD", "1.06"))),
        problem);
    history.Merge(daily);
    ASSERT_EQ(history.Days().size(), 3u);
    EXPECT_EQ(history.Newest().RateOf("USD"), "1.06");
    EXPECT_EQ(history.DayFor(*CCalendarDate::FromIso("2026-11-27"))->RateOf("USD"), "1.05");
    EXPECT_EQ(history.Oldest().RateOf("JPY"), "160.9");
}

} // namespace
