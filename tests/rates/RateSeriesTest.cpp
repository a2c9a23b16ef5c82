// The reading of the data service's answers, on each system's own XML reader.
#include "rates/RateSeries.h"

#include "tests/rates/RatesFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The currencies asked for in every read here. A series of any other code is refused as
// OtherSeries, while the codes read back also hold the euro, which is never asked: Codes() then
// gives CHF, EUR and USD.
const std::vector<CString> kUsdChf{"CHF", "USD"};

// Two currencies over a Christmas: no observation on the 25th and 26th,
// CHF without a rate on the 27th ("NaN"), the series in no given order.
const std::string kChristmas =
    SeriesAnswer(Series("USD", Obs("2016-12-22", "1.0436") + Obs("2016-12-23", "1.0456") +
                                   Obs("2016-12-27", "1.0453")) +
                 Series("CHF", Obs("2016-12-23", "1.0707") + Obs("2016-12-22", "1.0697") +
                                   Obs("2016-12-27", "NaN")));

TEST(RateSeries, ReadsTheServicesGenericData) {
    // Starts at NoRates, not None, so that the assertion below shows the reader set None itself
    // instead of leaving the value as it was.
    RatesProblem problem = RatesProblem::NoRates;
    const CReferenceRates rates =
        ReadRateSeries(kChristmas, kUsdChf, SeriesFrequency::Daily, problem);
    ASSERT_EQ(problem, RatesProblem::None);
    // Three days, the 22nd, 23rd and 27th: the holidays without observations make no day, and the
    // 27th stays one because USD has a rate there though CHF is NaN.
    ASSERT_EQ(rates.Days().size(), 3u);
    EXPECT_EQ(rates.Newest().date.German(), "27.12.2016");
    EXPECT_EQ(rates.Newest().RateOf("USD"), "1.0453");
    // A NaN observation leaves that currency without a rate on its day; it refuses nothing.
    EXPECT_EQ(rates.Newest().RateOf("CHF"), std::nullopt);
    // DayFor a date without a publication falls back to the last day before it: the 26th gives the
    // 23rd, passing over the 25th too.
    const RatesDay* christmas = rates.DayFor(*CCalendarDate::FromIso("2016-12-26"));
    ASSERT_NE(christmas, nullptr);
    EXPECT_EQ(christmas->date.German(), "23.12.2016");
    EXPECT_EQ(christmas->RateOf("CHF"), "1.0707");
    EXPECT_EQ(christmas->RateOf("USD"), "1.0456");
    // CHF's observations came out of date order, yet the 22nd's value lands on the oldest day.
    EXPECT_EQ(rates.Oldest().RateOf("CHF"), "1.0697");
    // The codes come out in alphabetical order here, though USD's series came first in the answer.
    EXPECT_EQ(rates.Codes(), (std::vector<CString>{"CHF", "EUR", "USD"}));
}

TEST(RateSeries, PassesOverWhatItDoesNotKnow) {
    // codes is what the reader took, always with EUR, not what kUsdChf asked; a currency asked for
    // but absent is no problem.
    const struct {
        const char* what;
        std::string document;
        std::vector<CString> codes;
    } cases[] = {
        {"one series of the two asked (the other had no rates then)",
         SeriesAnswer(Series("USD", Obs("2016-12-23", "1.0456"))),
         {"EUR", "USD"}},
        {"elements of other names and namespaces, a footer",
         SeriesAnswer(
             "<x:Note xmlns:x='urn:x'><generic:Series/></x:Note>" +
             Series("USD", "<generic:Comment>x</generic:Comment>" + Obs("2016-12-23", "1.0456"))) +
             "<!-- end -->",
         {"EUR", "USD"}},
        {"other prefixes for the same namespaces",
         "<m:GenericData xmlns:m='http://www.sdmx.org/resources/sdmxml/schemas/v2_1/message' "
         "xmlns='http://www.sdmx.org/resources/sdmxml/schemas/v2_1/data/generic'><m:DataSet>"
         "<Series><SeriesKey><Value id='FREQ' value='D'/><Value id='CURRENCY' value='CHF'/>"
         "<Value id='CURRENCY_DENOM' value='EUR'/><Value id='EXR_TYPE' value='SP00'/>"
         "<Value id='EXR_SUFFIX' value='A'/></SeriesKey><Obs><ObsDimension value='2016-12-23'/>"
         "<ObsValue value='1.0707'/></Obs></Series></m:DataSet></m:GenericData>",
         {"CHF", "EUR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RatesProblem problem = RatesProblem::None;
        const CReferenceRates rates =
            ReadRateSeries(c.document, kUsdChf, SeriesFrequency::Daily, problem);
        // Unknown elements, comments, other prefixes and a missing series all pass as None.
        EXPECT_EQ(problem, RatesProblem::None);
        EXPECT_EQ(rates.Codes(), c.codes);
    }
}

// Every refusal leaves nothing of the answer.
TEST(RateSeries, RefusesBadAnswersWhole) {
    // A valid CHF series, put before a faulty one or given twice, so that the refusals below also
    // cover good data read earlier.
    const std::string chf = Series("CHF", Obs("2016-12-23", "1.0707"));
    // Wraps one USD observation of 23.12.2016 with the given value, for the cases that differ only
    // in it.
    const auto usd = [](const std::string& value) {
        return SeriesAnswer(Series("USD", Obs("2016-12-23", value)));
    };
    // NaN alone makes NoRates, not BadRate, while lower-case nan is BadRate. The DTD case cuts 39
    // characters, the XML declaration with its line end, off kChristmas, so that the document type
    // stands before the root.
    const struct {
        const char* what;
        std::string document;
        RatesProblem problem;
    } cases[] = {
        {"empty", "", RatesProblem::NotXml},
        {"the service's text for no results", "No results found.", RatesProblem::NotXml},
        {"truncated", kChristmas.substr(0, kChristmas.size() / 2), RatesProblem::NotXml},
        {"an HTML page", "<!DOCTYPE html><html><body>Wartung</body></html>", RatesProblem::WebPage},
        {"an HTML page without a document type", "<html><body>Wartung</body></html>",
         RatesProblem::WebPage},
        {"a DTD",
         "<!DOCTYPE message:GenericData SYSTEM 'http://127.0.0.1:9/x.dtd'>" + kChristmas.substr(39),
         RatesProblem::DocumentType},
        {"the published file's envelope", RatesFile(Day("2016-12-23", Rate("USD", "1.0456"))),
         RatesProblem::NotReferenceRates},
        {"structure-specific data, not generic",
         "<message:StructureSpecificData "
         "xmlns:message='http://www.sdmx.org/resources/sdmxml/schemas/v2_1/message'/>",
         RatesProblem::NotReferenceRates},
        {"a series of a currency not asked",
         SeriesAnswer(chf + Series("GBP", Obs("2016-12-23", "0.84"))), RatesProblem::OtherSeries},
        {"a series against another denominator",
         SeriesAnswer(Series("USD", Obs("2016-12-23", "1.0456"), "CHF")),
         RatesProblem::OtherSeries},
        {"a monthly series", SeriesAnswer(Series("USD", Obs("2016-12", "1.0456"), "EUR", "M")),
         RatesProblem::OtherSeries},
        {"a series without its key",
         SeriesAnswer("<generic:Series>" + Obs("2016-12-23", "1.0456") + "</generic:Series>"),
         RatesProblem::OtherSeries},
        {"a series twice", SeriesAnswer(chf + chf), RatesProblem::CurrencyTwice},
        {"an observation without a date",
         SeriesAnswer(Series("USD", "<generic:Obs><generic:ObsValue value='1.0456'/>"
                                    "</generic:Obs>")),
         RatesProblem::BadDate},
        {"a malformed date", SeriesAnswer(Series("USD", Obs("23.12.2016", "1.0456"))),
         RatesProblem::BadDate},
        {"a day that does not exist", SeriesAnswer(Series("USD", Obs("2016-02-30", "1.0456"))),
         RatesProblem::BadDate},
        {"an observation without a value",
         SeriesAnswer(Series("USD", "<generic:Obs><generic:ObsDimension value='2016-12-23'/>"
                                    "</generic:Obs>")),
         RatesProblem::BadRate},
        {"an empty value", usd(""), RatesProblem::BadRate},
        {"a negative value", usd("-1"), RatesProblem::BadRate},
        {"an exponent", usd("1e3"), RatesProblem::BadRate},
        {"0", usd("0"), RatesProblem::BadRate},
        {"nan in lower case", usd("nan"), RatesProblem::BadRate},
        {"a day twice in a series",
         SeriesAnswer(Series("USD", Obs("2016-12-23", "1.0456") + Obs("2016-12-23", "1.0457"))),
         RatesProblem::DayTwice},
        {"no observation", SeriesAnswer(Series("USD", "")), RatesProblem::NoRates},
        {"only missing observations", usd("NaN"), RatesProblem::NoRates},
        {"no series", SeriesAnswer(""), RatesProblem::NoRates},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RatesProblem problem = RatesProblem::None;
        const CReferenceRates rates =
            ReadRateSeries(c.document, kUsdChf, SeriesFrequency::Daily, problem);
        EXPECT_EQ(problem, c.problem);
        // Empty even where an earlier series was good, as CHF before GBP: nothing of a refused
        // answer is kept.
        EXPECT_TRUE(rates.Empty());
    }
}

// Monthly averages: each month on its first day; a question for months
// takes only monthly series of months, and one for days only daily ones.
TEST(RateSeries, ReadsMonthlyAveragesOnlyWhenAskedForMonths) {
    // CHF's months are out of order and its October is NaN, so October is a day only through USD.
    const std::string months = SeriesAnswer(
        Series("USD", Obs("2020-10", "1.1777") + Obs("2020-11", "1.1838"), "EUR", "M") +
        Series("CHF", Obs("2020-11", "1.0785") + Obs("2020-10", "NaN"), "EUR", "M"));
    // Again NoRates at the start, so that None must come from the reader.
    RatesProblem problem = RatesProblem::NoRates;
    const CReferenceRates rates =
        ReadRateSeries(months, kUsdChf, SeriesFrequency::Monthly, problem);
    ASSERT_EQ(problem, RatesProblem::None);
    ASSERT_EQ(rates.Days().size(), 2u);
    // A month's average is dated on the first of its month: 2020-11 becomes 2020-11-01.
    EXPECT_EQ(rates.Newest().date.Iso(), "2020-11-01");
    EXPECT_EQ(rates.Newest().RateOf("USD"), "1.1838");
    EXPECT_EQ(rates.Newest().RateOf("CHF"), "1.0785");
    // The oldest day is October, where CHF had only NaN.
    EXPECT_EQ(rates.Oldest().RateOf("CHF"), std::nullopt);

    // A USD series against the euro with frequency M, around the observations given.
    const auto monthly = [](const std::string& observations) {
        return SeriesAnswer(Series("USD", observations, "EUR", "M"));
    };
    // asked is the frequency of the question; a series of the other frequency is OtherSeries,
    // while a date in the wrong shape for a month, or a month twice, is refused as in daily data.
    const struct {
        const char* what;
        std::string document;
        SeriesFrequency asked;
        RatesProblem problem;
    } cases[] = {
        {"a month twice", monthly(Obs("2020-11", "1.1838") + Obs("2020-11", "1.1839")),
         SeriesFrequency::Monthly, RatesProblem::DayTwice},
        {"a day in a monthly answer", monthly(Obs("2020-11-02", "1.1838")),
         SeriesFrequency::Monthly, RatesProblem::BadDate},
        {"a month that does not exist", monthly(Obs("2020-13", "1.1838")), SeriesFrequency::Monthly,
         RatesProblem::BadDate},
        {"a month without its year's four digits", monthly(Obs("20-11", "1.1838")),
         SeriesFrequency::Monthly, RatesProblem::BadDate},
        {"a daily series to a question for months",
         SeriesAnswer(Series("USD", Obs("2020-11-02", "1.1838"))), SeriesFrequency::Monthly,
         RatesProblem::OtherSeries},
        {"a monthly series to a question for days", monthly(Obs("2020-11", "1.1838")),
         SeriesFrequency::Daily, RatesProblem::OtherSeries},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RatesProblem refused = RatesProblem::None;
        // Each refusal leaves no rates, as in the daily reads.
        EXPECT_TRUE(ReadRateSeries(c.document, kUsdChf, c.asked, refused).Empty());
        EXPECT_EQ(refused, c.problem);
    }
}

// Cut anywhere before its root element closes, an answer is no complete XML
// on every system's reader.
TEST(RateSeries, AnAnswerCutAnywhereIsNoCompleteXml) {
    // One past the last '>', the end of the root's closing tag; the line end after it is never
    // cut, since the root is complete there. Cuts run from 0, the empty string, to rootEnd minus
    // 1, which lacks only the final '>'.
    const std::size_t rootEnd = kChristmas.rfind('>') + 1;
    for (std::size_t cut = 0; cut < rootEnd; ++cut) {
        RatesProblem problem = RatesProblem::None;
        const CReferenceRates rates =
            ReadRateSeries(kChristmas.substr(0, cut), kUsdChf, SeriesFrequency::Daily, problem);
        // ASSERT stops at the first cut that fails, naming its length, instead of reporting every
        // longer cut too.
        ASSERT_EQ(problem, RatesProblem::NotXml) << "cut after " << cut << " bytes";
        ASSERT_TRUE(rates.Empty());
    }
}

} // namespace
