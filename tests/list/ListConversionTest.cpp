// Whole exports converted with a made-up data service and clock: the three
// shapes of German exports, kept lines byte for byte, the requests, the
// cache, bad lines and bad files.
#include "list/ListConversion.h"

#include "res/Resources.h"
#include "tests/TestDirectory.h"
#include "tests/rates/FakeNetwork.h"
#include "tests/rates/RatesFiles.h"
#include "tests/rates/TestCacheHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
const std::string kFixtures = RUVALO_LIST_FIXTURES;

// The made-up service's rates per currency and day (or month).
const std::map<std::string, std::map<std::string, std::string>> kDaily = {
    {"USD",
     {{"2020-03-27", "1.1000"},
      {"2020-10-02", "1.1700"},
      {"2020-10-05", "1.1750"},
      {"2020-10-06", "1.1780"},
      {"2020-10-23", "1.1850"},
      {"2020-10-26", "1.1820"}}},
    {"CHF", {{"2020-10-02", "1.0780"}, {"2020-10-26", "1.0700"}}},
    {"GBP", {{"2020-03-27", "0.8900"}, {"2020-10-02", "0.9100"}, {"2020-10-06", "0.9080"}}},
};
const std::map<std::string, std::map<std::string, std::string>> kMonthly = {
    {"USD", {{"2020-10", "1.1768"}}}, {"GBP", {{"2020-10", "0.9089"}}}};

std::string Parameter(const std::string& url, const std::string& name) {
    const std::size_t at = url.find(name + "=") + name.size() + 1;
    return url.substr(at, url.find('&', at) - at);
}

// The service's answer to a request: each currency asked with its rates in
// the window.
std::string ServiceAnswer(const std::string& url) {
    const std::size_t key = url.find("/EXR/") + 5;
    const bool monthly = url[key] == 'M';
    const std::string codes = url.substr(key + 2, url.find(".EUR.") - key - 2);
    const std::string start = Parameter(url, "startPeriod");
    const std::string end = Parameter(url, "endPeriod");
    std::string series;
    for (std::size_t from = 0; from <= codes.size();) {
        const std::string code = codes.substr(from, 3);
        std::string observations;
        const auto rates = (monthly ? kMonthly : kDaily).find(code);
        if (rates != (monthly ? kMonthly : kDaily).end()) {
            for (const auto& [day, rate] : rates->second) {
                if (start <= day && day <= end) {
                    observations += Obs(day, rate);
                }
            }
        }
        series += Series(code, observations, "EUR", monthly ? "M" : "D");
        from += 4;
    }
    return SeriesAnswer(series);
}

class ListConversionTest : public testing::Test {
protected:
    static void SetUpTestSuite() { InstallResources(ProgramResources()); }

    struct Run {
        CListConversion::State state;
        CString report;
        ListSummary summary;
        std::vector<std::string> asked;
    };

    // Converts the file as the program does, the service answering each
    // request at once.
    Run Convert(const std::string& input, const std::string& output,
                const ListOptions& options = {}) {
        FakeNetwork network;
        CSeriesStore series(m_clock, network.Downloads(), "Ruvalo/test");
        series.SetFlow("https://data.test/EXR/");
        bool changed = false;
        CListConversion conversion(input, output, options, series, m_clock, m_sentences,
                                   [&changed] { changed = true; });
        CListConversion::State state = CListConversion::State::Working;
        double progress = 0;
        for (int steps = 0; steps < 10000; ++steps) {
            state = conversion.Step();
            EXPECT_GE(conversion.Progress(), progress);
            progress = conversion.Progress();
            if (state == CListConversion::State::Waiting) {
                changed = false;
                EXPECT_TRUE(network.Answer("/EXR/", 200, ServiceAnswer(network.m_asked.back())));
                EXPECT_TRUE(changed);
            } else if (state != CListConversion::State::Working) {
                break;
            }
        }
        return {state, conversion.Report(), conversion.Summary(), network.m_asked};
    }

    std::string Fixture(const std::string& name) const { return kFixtures + "/" + name; }
    std::string Out(const std::string& name) const { return m_output.File(name); }

    TestCacheHome m_cacheHome;
    TestDirectory m_output;
    FakeClock m_clock{*CCalendarDate::FromIso("2026-12-17")};
    const CListSentences m_sentences{15s};
};

// The lines of a file, each with its line end.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            lines.push_back(bytes.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < bytes.size()) {
        lines.push_back(bytes.substr(start));
    }
    return lines;
}

// The three shapes: a bank's (";", Windows-1252, an account's lines before
// the header and its balance after the transactions, CR LF), a payment
// provider's (",", all quoted, UTF-8 with a mark, a record over two lines),
// a card processor's (UTC times, decimal point, lower-case codes). Each
// line's rate is its currency's of its day or the last publication before
// it, in the file's decimal mark; one request for all currencies.
TEST_F(ListConversionTest, TheThreeShapesOfExports) {
    const struct {
        const char* file;
        const char* query;
        std::vector<std::string> appended; // to each line, in order
        std::size_t continued; // the physical line that a quoted field carries on to, or 0
        std::size_t converted;
        std::vector<int> without;
    } cases[] = {
        {"bank.csv",
         "D.CHF+USD.EUR.SP00.A?startPeriod=2020-09-25&endPeriod=2020-10-03",
         {"", "", "", "", ";\"Kurs\";\"Kurs vom\";\"Betrag EUR\";\"Quelle\"",
          ";\"1,1700\";\"02.10.2020\";\"-1055,18\";\"EZB-Referenzkurs vom 02.10.2020\"",
          ";\"1,0780\";\"02.10.2020\";\"2319,11\";\"EZB-Referenzkurs vom 02.10.2020 (03.10.2020 "
          "ohne Kurs)\"",
          ";\"1\";\"\";\"-3,50\";\"Betrag in Euro\"",
          ";\"1,95583\";\"01.01.1999\";\"-6,14\";\"fester Umrechnungskurs seit 01.01.1999\"",
          ";\"\";\"\";\"\";\"\x84zw\xF6lf\x93 ist kein Betrag\"",
          ";\"\";\"\";\"\";\"\x84XYZ\x93 ist keine W\xE4hrung der Referenzkurse\"",
          ";\"\";\"\";\"\";\"nur 3 von 6 Feldern der Kopfzeile\"", ""},
         0,
         4,
         {10, 11, 12}},
        {"provider.csv",
         "D.GBP+USD.EUR.SP00.A?startPeriod=2020-09-25&endPeriod=2020-10-03",
         {",\"Kurs\",\"Kurs vom\",\"Betrag EUR\",\"Quelle\"",
          ",\"1,1700\",\"02.10.2020\",\"85,47\",\"EZB-Referenzkurs vom 02.10.2020\"",
          ",\"0,9100\",\"02.10.2020\",\"1099,45\",\"EZB-Referenzkurs vom 02.10.2020 (03.10.2020 "
          "ohne Kurs)\"",
          ",\"1\",\"\",\"50,00\",\"Betrag in Euro\""},
         3,
         3,
         {}},
        {"card.csv",
         "D.CHF+GBP+USD.EUR.SP00.A?startPeriod=2020-03-22&endPeriod=2020-10-26",
         {",Kurs,Kurs vom,Betrag EUR,Quelle",
          ",1.1850,23.10.2020,10.55,EZB-Referenzkurs vom 23.10.2020",
          ",0.8900,27.03.2020,1387.15,EZB-Referenzkurs vom 27.03.2020 (29.03.2020 ohne Kurs)",
          ",1.1850,23.10.2020,-4.22,EZB-Referenzkurs vom 23.10.2020 (25.10.2020 ohne Kurs)",
          ",1.0700,26.10.2020,18.69,EZB-Referenzkurs vom 26.10.2020"},
         0,
         4,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Run run = Convert(Fixture(c.file), Out(c.file));
        ASSERT_EQ(run.state, CListConversion::State::Done) << run.report;
        ASSERT_EQ(run.asked.size(), 1u) << "one request for all the file's currencies";
        EXPECT_EQ(run.asked[0],
                  "https://data.test/EXR/" + std::string(c.query) + "&detail=dataonly");
        EXPECT_EQ(run.summary.converted, c.converted);
        EXPECT_EQ(run.summary.firstWithoutRate, c.without);
        EXPECT_EQ(run.summary.requests, 1);

        // Every line as it was, byte for byte; the fields appended after its
        // last field, before its line end.
        std::string input = ReadBytes(Fixture(c.file));
        const std::string output = ReadBytes(Out(c.file));
        const bool mark = input.starts_with("\xEF\xBB\xBF");
        ASSERT_EQ(output.starts_with("\xEF\xBB\xBF"), mark);
        const std::string bom = mark ? "\xEF\xBB\xBF" : "";
        input.erase(0, bom.size());
        const std::vector<std::string> in = Lines(input);
        const std::vector<std::string> out = Lines(output.substr(bom.size()));
        // A record over two lines is one line of the conversion.
        std::vector<std::string> records;
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (c.continued != 0 && i == c.continued) {
                records.back() += in[i];
            } else {
                records.push_back(in[i]);
            }
        }
        std::string expected = bom;
        ASSERT_EQ(records.size(), c.appended.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::string& record = records[i];
            const std::size_t end = record.find_last_not_of("\r\n") + 1;
            expected += record.substr(0, end) + c.appended[i] + record.substr(end);
        }
        EXPECT_EQ(output, expected);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_output.Path()),
                                std::filesystem::directory_iterator()),
                  std::count_if(std::begin(cases), &c + 1, [](const auto&) { return true; }))
            << "no temporary file stays";
    }
}

// The same file again, or a day of it in the dialog, asks nothing: the
// window is in the cache. With the month's averages, one request of months.
TEST_F(ListConversionTest, ASecondRunAsksNothingAndMonthsAskMonths) {
    EXPECT_EQ(Convert(Fixture("card.csv"), Out("1.csv")).asked.size(), 1u);
    const Run again = Convert(Fixture("card.csv"), Out("2.csv"));
    EXPECT_TRUE(again.asked.empty());
    EXPECT_EQ(again.summary.requests, 0);
    EXPECT_EQ(ReadBytes(Out("1.csv")), ReadBytes(Out("2.csv")));
    EXPECT_NE(again.report.find("4 Zeilen umgerechnet, keine Anfrage, Ausgabe: 2.csv"),
              std::string::npos)
        << again.report;

    ListOptions months;
    months.monthly = true;
    const Run monthly = Convert(Fixture("provider.csv"), Out("3.csv"), months);
    ASSERT_EQ(monthly.asked.size(), 1u);
    EXPECT_NE(
        monthly.asked[0].find("/EXR/M.GBP+USD.EUR.SP00.A?startPeriod=2020-10&endPeriod=2020-10"),
        std::string::npos);
    const std::vector<std::string> out = Lines(ReadBytes(Out("3.csv")));
    EXPECT_NE(
        out[1].find(",\"1,1768\",\"10.2020\",\"84,98\",\"EZB-Monatsdurchschnitt Oktober 2020\""),
        std::string::npos)
        << out[1];
    EXPECT_EQ(monthly.summary.converted, 3u);
}

// Whatever a file smuggles into a code or an amount, no field the program
// appends begins with "=", "+", "-" or "@" unless it is a number: a
// spreadsheet runs nothing of it.
TEST_F(ListConversionTest, NoAppendedFieldIsAFormula) {
    WriteBytes(Out("boese.csv"), "Datum;Betrag;W\xC3\xA4hrung\n"
                                 "01.10.2020;=1+1;USD\n"
                                 "01.10.2020;1,00;=HYPERLINK(\"http://x\")\n"
                                 "@SUM(1);1,00;USD\n"
                                 "01.10.2020;-1,00;+CHF\n"
                                 "01.10.2020;-1,00;EUR\n");
    const Run run = Convert(Out("boese.csv"), Out("boese-EUR.csv"));
    ASSERT_EQ(run.state, CListConversion::State::Done) << run.report;
    const std::vector<std::string> out = Lines(ReadBytes(Out("boese-EUR.csv")));
    for (std::size_t i = 1; i < out.size(); ++i) {
        SCOPED_TRACE(out[i]);
        std::string appended = out[i].substr(
            out[i].find(";;;") != std::string::npos ? out[i].find(";;;") : out[i].rfind(";1;"));
        for (std::size_t at = 0; at < appended.size(); at = appended.find(';', at + 1)) {
            const std::string field = appended.substr(at + 1, appended.find(';', at + 1) - at - 1);
            const std::string text = field.starts_with('"') ? field.substr(1) : field;
            if (!text.empty() && std::string("=+-@").find(text[0]) != std::string::npos) {
                EXPECT_TRUE(text.find_first_not_of("-0123456789,\r\n") == std::string::npos)
                    << "not a number: " << field;
            }
        }
    }
}

// A file that cannot be converted writes nothing, says why, and leaves no
// temporary file; the input is never the output, by any path.
TEST_F(ListConversionTest, BadFilesWriteNothing) {
    WriteBytes(Out("leer.csv"), "");
    WriteBytes(Out("binaer.csv"), std::string("PK\x03\x04\0\0\x08\0", 8) + "Datum;Betrag\n");
    WriteBytes(Out("ohne.csv"), "Name;Summe\nA;1,00\n");
    WriteBytes(Out("lang.csv"), "Datum;Betrag;W\xE4hrung\n01.10.2020;1,00;" +
                                    std::string(CExportReader::kMaxRecord, 'x') + "\n");
    const struct {
        std::string input;
        std::string output;
        CListConversion::Failure failure;
        const char* report;
    } cases[] = {
        {Out("fehlt.csv"), Out("a.csv"), CListConversion::Failure::Unreadable,
         "l\xC3\xA4sst sich nicht lesen"},
        {Out("leer.csv"), Out("a.csv"), CListConversion::Failure::Empty, "ist leer"},
        {Out("binaer.csv"), Out("a.csv"), CListConversion::Failure::Binary, "keine Textdatei"},
        {Out("lang.csv"), Out("a.csv"), CListConversion::Failure::TooLong,
         "eine Zeile von mehr als 1 MiB"},
        {Out("ohne.csv"), Out("a.csv"), CListConversion::Failure::NoHeader,
         "keine Kopfzeile mit einer Datumsspalte (Buchungstag, Buchungsdatum"},
        {Fixture("card.csv"), Fixture("card.csv"), CListConversion::Failure::InputAsOutput,
         "ist die Eingabe selbst"},
        {Fixture("card.csv"), kFixtures + "/./card.csv", CListConversion::Failure::InputAsOutput,
         "ist die Eingabe selbst"},
        {Fixture("card.csv"), Out("fehlt/a.csv"), CListConversion::Failure::NotWritable,
         "l\xC3\xA4sst sich nicht schreiben"},
    };
    const std::string card = ReadBytes(Fixture("card.csv"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input + " -> " + c.output);
        const Run run = Convert(c.input, c.output);
        EXPECT_EQ(run.state, CListConversion::State::Failed);
        EXPECT_NE(run.report.find(c.report), std::string::npos) << run.report;
        EXPECT_TRUE(run.asked.empty());
        EXPECT_FALSE(std::filesystem::exists(Out("a.csv")));
    }
    EXPECT_EQ(ReadBytes(Fixture("card.csv")), card);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_output.Path()),
                            std::filesystem::directory_iterator()),
              4)
        << "nothing but the test's own files";
}

// A request that fails writes nothing: the fault is named as the dialog
// names it. Cancelled on the way, nothing stays either.
TEST_F(ListConversionTest, AFailedRequestOrCancelWritesNothing) {
    FakeNetwork network;
    CSeriesStore series(m_clock, network.Downloads(), "Ruvalo/test");
    series.SetFlow("https://data.test/EXR/");
    CListConversion failing(Fixture("card.csv"), Out("card-EUR.csv"), {}, series, m_clock,
                            m_sentences, [] {});
    while (failing.Step() == CListConversion::State::Working) {
    }
    ASSERT_TRUE(network.Fail("/EXR/", DownloadResponse::Outcome::NoConnection));
    EXPECT_EQ(failing.Step(), CListConversion::State::Failed);
    EXPECT_EQ(failing.Report(),
              "Kurse nicht geladen, nichts geschrieben: Keine Verbindung zum Server.");
    EXPECT_FALSE(std::filesystem::exists(Out("card-EUR.csv")));

    CListConversion cancelled(Fixture("card.csv"), Out("card-EUR.csv"), {}, series, m_clock,
                              m_sentences, [] {});
    while (cancelled.Step() == CListConversion::State::Working) {
    }
    EXPECT_TRUE(network.Running("/EXR/"));
    cancelled.Cancel();
    EXPECT_FALSE(network.Running("/EXR/"));
    EXPECT_EQ(cancelled.Step(), CListConversion::State::Failed);
    EXPECT_EQ(cancelled.Report(), "Abgebrochen, nichts geschrieben.");
    EXPECT_TRUE(std::filesystem::is_empty(m_output.Path()));
}

} // namespace
