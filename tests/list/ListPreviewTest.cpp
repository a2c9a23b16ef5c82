// What the list's dialog shows before converting: the first lines as text,
// the header's names and the columns found, and the same verdict on a bad
// file as the conversion's.
#include "list/ListPreview.h"

#include "tests/TestDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kExports = RUVALO_LIST_FIXTURES;

TEST(ListPreviewTest, ShowsTheFirstLinesAsTextAndTheColumnsFound) {
    const ListPreview preview = PreviewList(kExports + "/bank.csv");
    EXPECT_EQ(preview.problem, CListConversion::Failure::None);
    ASSERT_EQ(preview.lines.size(), ListPreview::kLines);
    EXPECT_EQ(preview.lines[0], "\"Kontoinhaber:\";\"Erika Mustermann\"");
    EXPECT_EQ(preview.lines[3], "");
    EXPECT_EQ(preview.lines[6], "\"03.10.2020\";\"05.10.2020\";\"Z\xC3\xBCrich AG\";"
                                "\"Honorar Oktober\";\"2.500,00\";\"CHF\"")
        << "Windows-1252 shown as UTF-8";
    EXPECT_EQ(preview.names,
              (std::vector<CString>{"Buchungstag", "Valutadatum", "Auftraggeber / Empf\xC3\xA4nger",
                                    "Verwendungszweck", "Betrag", "W\xC3\xA4hrung"}));
    ASSERT_TRUE(preview.columns);
    EXPECT_EQ(preview.columns->date, 0u);
    EXPECT_EQ(preview.columns->amount, 4u);
    EXPECT_EQ(preview.columns->currency, 5u);
}

// A header below the lines shown is still found; past the lines the
// conversion searches, and in a file of another kind, it is not.
TEST(ListPreviewTest, JudgesABadFileAsTheConversionDoes) {
    TestDirectory directory;
    const auto lines = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += "Hinweis " + std::to_string(i) + "\n";
        }
        return text;
    };
    WriteBytes(directory.File("spaet.csv"), lines(30) + "Datum;Betrag\n01.10.2020;1,00\n");
    WriteBytes(directory.File("zu-spaet.csv"), lines(100) + "Datum;Betrag\n01.10.2020;1,00\n");
    WriteBytes(directory.File("binaer.csv"),
               std::string("PK\x03\x04\0\0\x08\0", 8) + "Datum;Betrag\n");
    WriteBytes(directory.File("leer.csv"), "");
    const struct {
        const char* file;
        CListConversion::Failure problem;
    } cases[] = {
        {"spaet.csv", CListConversion::Failure::None},
        {"zu-spaet.csv", CListConversion::Failure::NoHeader},
        {"binaer.csv", CListConversion::Failure::Binary},
        {"leer.csv", CListConversion::Failure::Empty},
        {"fehlt.csv", CListConversion::Failure::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ListPreview preview = PreviewList(directory.File(c.file));
        EXPECT_EQ(preview.problem, c.problem);
        EXPECT_EQ(preview.columns.has_value(), c.problem == CListConversion::Failure::None);
        EXPECT_LE(preview.lines.size(), ListPreview::kLines);
    }
}

} // namespace
