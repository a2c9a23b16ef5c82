// The chart's picture by the rules alone: no window. The area is 200 x 100
// with lines of 12 and texts 5 wide a character, so that every position
// below can be checked by hand: the rates' column is as wide as the longer
// rate text, the line runs from there plus 4 to 196 (the mark's radius 3
// inside the right edge), from 6 (half a line) down to 82 (half a line above
// the days' row at 88), and a flat line lies at 44.
#include "rates/RateChart.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

struct Published {
    const char* day;                                                  // JJJJ-MM-TT
    std::initializer_list<std::pair<const char*, const char*>> rates; // code, rate; sorted
};

CReferenceRates Rates(std::initializer_list<Published> days) {
    std::vector<RatesDay> result;
    for (const Published& day : days) {
        RatesDay rates{*CCalendarDate::FromIso(day.day), {}};
        for (const auto& [code, rate] : day.rates) {
            rates.rates.push_back({code, rate});
        }
        result.push_back(std::move(rates));
    }
    return CReferenceRates::FromDays(std::move(result));
}

ChartArea Area() {
    return {200, 100, 12,
            [](const CString& text) { return 5.0 * static_cast<double>(text.size()); }};
}

std::optional<CCalendarDate> Chosen(const char* day) {
    return day != nullptr ? CCalendarDate::FromIso(day) : std::nullopt;
}

CString Labels(const ChartPicture& picture) {
    CString text;
    for (const ChartLabel& label : picture.labels) {
        text += label.text + "@" + std::to_string(static_cast<int>(label.topLeft.x * 10)) + "," +
                std::to_string(static_cast<int>(label.topLeft.y * 10)) + " ";
    }
    return text;
}

void ExpectPoints(const std::vector<ChartPoint>& actual, std::vector<ChartPoint> expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9);
    }
}

TEST(RateChart, PlacesTheDaysByCalendarAndTheRatesBetweenTheExtremes) {
    const struct {
        const char* name;
        CReferenceRates rates;
        const char* base;
        const char* value;
        const char* chosen;
        std::vector<ChartPoint> line;
        std::optional<ChartPoint> mark;
        const char* labels; // text@x*10,y*10
    } cases[] = {
        {"one day: a dot in the middle, one rate and one day",
         Rates({{"2026-12-01", {{"USD", "1.1"}}}}),
         "USD",
         "EUR",
         "2026-12-01",
         {{112.5, 44}},
         ChartPoint{112.5, 44},
         "1,100@0,380 01.12.2026@875,880 "},
        {"two days: the lower rate at the bottom left, the higher at the top right",
         Rates({{"2026-12-01", {{"USD", "1.1"}}}, {"2026-12-02", {{"USD", "1.2"}}}}),
         "USD",
         "EUR",
         "2026-12-02",
         {{29, 82}, {196, 6}},
         ChartPoint{196, 6},
         "1,200@0,0 1,100@0,760 01.12.2026@290,880 02.12.2026@1460,880 "},
        {"equal rates: a flat line in the middle, the rate once",
         Rates({{"2026-12-01", {{"USD", "1.1"}}},
                {"2026-12-02", {{"USD", "1.1"}}},
                {"2026-12-03", {{"USD", "1.10"}}}}),
         "USD",
         "EUR",
         "2026-12-02",
         {{29, 44}, {112.5, 44}, {196, 44}},
         ChartPoint{112.5, 44},
         "1,100@0,380 01.12.2026@290,880 03.12.2026@1460,880 "},
        {"Christmas: the step over the holidays is as wide as its days",
         Rates({{"2026-12-23", {{"USD", "1.0"}}},
                {"2026-12-24", {{"USD", "1.1"}}},
                {"2026-12-28", {{"USD", "1.2"}}}}),
         "USD",
         "EUR",
         "2026-12-24",
         {{29, 82}, {29 + 167.0 / 5, 44}, {196, 6}},
         ChartPoint{29 + 167.0 / 5, 44},
         "1,200@0,0 1,000@0,760 23.12.2026@290,880 28.12.2026@1460,880 "},
        {"a day between publications is not one: no mark",
         Rates({{"2026-12-23", {{"USD", "1.0"}}}, {"2026-12-28", {{"USD", "1.2"}}}}),
         "USD",
         "EUR",
         "2026-12-25",
         {{29, 82}, {196, 6}},
         std::nullopt,
         "1,200@0,0 1,000@0,760 23.12.2026@290,880 28.12.2026@1460,880 "},
        {"a day after the data: no mark",
         Rates({{"2026-12-01", {{"USD", "1.1"}}}, {"2026-12-02", {{"USD", "1.2"}}}}),
         "USD",
         "EUR",
         "2026-12-14",
         {{29, 82}, {196, 6}},
         std::nullopt,
         "1,200@0,0 1,100@0,760 01.12.2026@290,880 02.12.2026@1460,880 "},
        {"rupiah per euro: no places",
         Rates({{"2026-12-01", {{"IDR", "17043.55"}}}, {"2026-12-02", {{"IDR", "17100.25"}}}}),
         "IDR",
         "EUR",
         nullptr,
         {{29, 82}, {196, 6}},
         std::nullopt,
         "17100@0,0 17044@0,760 01.12.2026@290,880 02.12.2026@1460,880 "},
        {"euro per rupiah: four significant digits behind the zeros",
         Rates({{"2026-12-01", {{"IDR", "17043.55"}}}, {"2026-12-02", {{"IDR", "17100.25"}}}}),
         "EUR",
         "IDR",
         "2026-12-01",
         {{54, 6}, {196, 82}},
         ChartPoint{54, 6},
         "0,00005867@0,0 0,00005848@0,760 01.12.2026@540,880 02.12.2026@1460,880 "},
        {"a day where one currency has no rate is left out",
         Rates({{"2026-12-01", {{"ISK", "150"}, {"USD", "1.1"}}},
                {"2026-12-02", {{"USD", "1.2"}}},
                {"2026-12-03", {{"ISK", "165"}, {"USD", "1.1"}}}}),
         "ISK",
         "USD",
         "2026-12-02",
         {{29, 82}, {196, 6}},
         std::nullopt,
         "150,0@0,0 136,4@0,760 01.12.2026@290,880 03.12.2026@1460,880 "},
        {"rates that read alike on four digits get more places",
         Rates({{"2026-12-01", {{"CHF", "0.94101"}}}, {"2026-12-02", {{"CHF", "0.94104"}}}}),
         "CHF",
         "EUR",
         nullptr,
         {{39, 82}, {196, 6}},
         std::nullopt,
         "0,94104@0,0 0,94101@0,760 01.12.2026@390,880 02.12.2026@1460,880 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CRateChart chart(c.rates, c.base, c.value, Chosen(c.chosen));
        const ChartPicture picture = chart.Layout(Area());
        ExpectPoints(picture.line, c.line);
        ASSERT_EQ(picture.mark.has_value(), c.mark.has_value());
        if (c.mark) {
            ExpectPoints({*picture.mark}, {*c.mark});
        }
        EXPECT_EQ(Labels(picture), c.labels);
        EXPECT_EQ(picture.plotTop, 6);
        EXPECT_EQ(picture.plotBottom, 82);
        EXPECT_EQ(picture.markRadius, 3);
    }
}

// What a screen reader says is what the chart shows, with the chosen rate as
// the dialog shows it (seven places).
TEST(RateChart, TellsTheCourseInOneSentence) {
    const CReferenceRates rates = Rates({
        {"2026-09-16", {{"CHF", "0.9410"}, {"USD", "1"}}},
        {"2026-10-30", {{"CHF", "0.8890"}, {"USD", "1"}}},
        {"2026-12-11", {{"CHF", "0.9698"}, {"USD", "1.0788"}}},
    });
    const struct {
        const char* base;
        const char* value;
        const char* chosen;
        const char* description;
    } cases[] = {
        {"CHF", "USD", "2026-12-11",
         "Verlauf CHF/USD vom 16.09.2026 bis 11.12.2026, zwischen 0,8890 und 0,9410; gewählt "
         "11.12.2026: 0,8989618"},
        {"CHF", "USD", nullptr,
         "Verlauf CHF/USD vom 16.09.2026 bis 11.12.2026, zwischen 0,8890 "
         "und 0,9410"},
        {"CHF", "ISK", "2026-12-11", "Kein Verlauf für CHF/ISK"},
        {"", "USD", nullptr, "Kein Verlauf"},
        // The mark's fixed rate on every day: the course is the dollar's.
        {"DEM", "USD", "2026-12-11",
         "Verlauf DEM/USD vom 16.09.2026 bis 11.12.2026, zwischen 1,813 und 1,956; gewählt "
         "11.12.2026: 1,8129681"},
        {"DEM", "EUR", "2026-12-11", "Fester Kurs DEM/EUR seit 01.01.1999: 1,9558300"},
        // Two fixed rates give no rate, and no course: not a flat line.
        {"DEM", "FRF", nullptr, "Kein Verlauf für DEM/FRF"},
        {"DEM", "BGN", nullptr, "Kein Verlauf für DEM/BGN"},
        {"EUR", "HRK", "2023-06-30", "Fester Kurs EUR/HRK seit 01.01.2023: 0,1327228"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + "/" + c.value);
        EXPECT_EQ(CRateChart(rates, c.base, c.value, Chosen(c.chosen)).Description(),
                  c.description);
    }
}

// Without data there is no line, no mark and no frame: the line that says
// so stands in the middle of the control's height.
TEST(RateChart, WithoutDaysShowsOnlyItsLine) {
    const CRateChart chart(CReferenceRates(), "CHF", "USD", Chosen("2026-12-11"));
    EXPECT_TRUE(chart.Empty());
    const ChartPicture picture = chart.Layout(Area());
    EXPECT_TRUE(picture.line.empty());
    EXPECT_FALSE(picture.mark.has_value());
    EXPECT_EQ(Labels(picture), "Kein Verlauf für CHF/USD@0,440 ");
}

// A fixed rate against the euro is a flat line from the euro day to the day
// chosen, marked there, with the rate at its height.
TEST(RateChart, AFixedRateIsAFlatLineSinceTheEuroDay) {
    const CRateChart chart(CReferenceRates(), "DEM", "EUR", Chosen("2026-12-11"));
    const ChartPicture picture = chart.Layout(Area());
    ASSERT_EQ(picture.line.size(), 2u);
    EXPECT_EQ(picture.line[0].y, 44);
    EXPECT_EQ(picture.line[1].y, 44);
    EXPECT_EQ(picture.mark, picture.line[1]);
    EXPECT_EQ(Labels(picture), "1,956@0,380 01.01.1999@290,880 11.12.2026@1460,880 ");
}

// Monthly averages: the months named, as MM.JJJJ under the line and by name
// in the sentence; the chosen month marked.
TEST(RateChart, MonthlyAveragesNameTheirMonths) {
    const CReferenceRates averages = Rates({
        {"2019-12-01", {{"USD", "1.1113"}}},
        {"2020-06-01", {{"USD", "1.1255"}}},
        {"2020-11-01", {{"USD", "1.1838"}}},
    });
    const CRateChart chart(averages, "USD", "EUR", Chosen("2020-11-01"), SeriesFrequency::Monthly);
    EXPECT_EQ(chart.Description(), "Monatsdurchschnitte USD/EUR von Dezember 2019 bis November "
                                   "2020, zwischen 1,111 und 1,184; gewählt November 2020: "
                                   "1,1838000");
    const ChartPicture picture = chart.Layout(Area());
    ASSERT_TRUE(picture.mark.has_value());
    EXPECT_EQ(*picture.mark, picture.line.back());
    EXPECT_EQ(Labels(picture), "1,184@0,0 1,111@0,760 12.2019@290,880 11.2020@1610,880 ");
}

} // namespace
