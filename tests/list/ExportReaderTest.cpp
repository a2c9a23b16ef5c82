// An export read line by line: the header found, records of RFC 4180, every
// byte kept.
#include "list/ExportReader.h"

#include "tests/TestDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Read {
    std::vector<ExportLine> lines; // views copied into owned strings below
    std::vector<std::string> bytes;
    std::vector<std::string> ends;
    std::vector<std::vector<CString>> fields;
    std::string bom;
    char separator = 0;
    bool quoted = false;
    std::optional<ExportColumns> columns;
};

Read ReadAll(const std::string& content, const ColumnChoice& chosen = {}) {
    const TestDirectory directory;
    WriteBytes(directory.File("liste.csv"), content);
    CFileReader file(directory.File("liste.csv"));
    CExportReader reader(file, chosen);
    Read read;
    ExportLine line;
    while (reader.Next(line)) {
        read.lines.push_back(line);
        read.bytes.emplace_back(line.bytes);
        read.ends.emplace_back(line.lineEnd);
        std::vector<CString> fields;
        for (std::size_t i = 0; i < line.fields.size(); ++i) {
            fields.push_back(line.Field(i));
        }
        read.fields.push_back(fields);
    }
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.Consumed(), content.size());
    read.bom = reader.ByteOrderMark();
    read.separator = reader.Separator();
    read.quoted = reader.HeaderQuoted();
    read.columns = reader.Columns();
    return read;
}

std::string Joined(const Read& read) {
    std::string joined = read.bom;
    for (std::size_t i = 0; i < read.bytes.size(); ++i) {
        joined += read.bytes[i] + read.ends[i];
    }
    return joined;
}

// Lines before the header as they are, the header by its names and
// separator, then records whose quoted fields hold separators, quotes and
// line ends; every byte in its place, each line's first physical line
// counted.
TEST(ExportReader, FindsTheHeaderAndReadsRecords) {
    const std::string content = "\xEF\xBB\xBF"
                                "Konto;4711\r\n"
                                "Zeitraum: Oktober, 2020\r\n"
                                "\r\n"
                                "\"Datum\",\"Name\",\"Brutto\",\"W\xC3\xA4hrung\"\n"
                                "\"02.10.2020\",\"Kunde \"\"A\"\", Berlin\",\"1,00\",\"USD\"\n"
                                "\"03.10.2020\",\"zwei\r\nZeilen\",\"2,00\",\"GBP\"\r"
                                "04.10.2020,12\" Zoll,\"3,00\",CHF\n"
                                "05.10.2020,,\"4,00\",";
    const Read read = ReadAll(content);
    EXPECT_EQ(Joined(read), content);
    EXPECT_EQ(read.bom, "\xEF\xBB\xBF");
    ASSERT_EQ(read.bytes.size(), 8u);
    EXPECT_EQ(read.separator, ',');
    EXPECT_TRUE(read.quoted);
    ASSERT_TRUE(read.columns.has_value());
    EXPECT_EQ(read.columns->amount, 2u);
    EXPECT_FALSE(read.lines[2].header);
    EXPECT_TRUE(read.lines[3].header);
    EXPECT_FALSE(read.lines[3].afterHeader);
    EXPECT_TRUE(read.lines[4].afterHeader);
    const std::vector<int> numbers = {1, 2, 3, 4, 5, 6, 8, 9};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(read.lines[i].number, numbers[i]) << "line " << i;
    }
    EXPECT_EQ(read.ends,
              (std::vector<std::string>{"\r\n", "\r\n", "\r\n", "\n", "\n", "\r", "\n", ""}));
    EXPECT_EQ(read.fields[4],
              (std::vector<CString>{"02.10.2020", "Kunde \"A\", Berlin", "1,00", "USD"}));
    EXPECT_EQ(read.fields[5],
              (std::vector<CString>{"03.10.2020", "zwei\r\nZeilen", "2,00", "GBP"}));
    // A quote inside a field that did not begin with one is a character:
    // it swallows no line after it.
    EXPECT_EQ(read.fields[6], (std::vector<CString>{"04.10.2020", "12\" Zoll", "3,00", "CHF"}));
    EXPECT_EQ(read.fields[7], (std::vector<CString>{"05.10.2020", "", "4,00", ""}));
}

TEST(ExportReader, TheSeparatorComesFromTheHeader) {
    const struct {
        std::string content;
        char separator; // 0: no header
    } cases[] = {
        {"Buchungstag;Betrag;Text, mit Komma\n01.10.2020;1,00;a\n", ';'},
        {"Datum\tBetrag\n01.10.2020\t1,00\n", '\t'},
        {"Date,Amount,Currency\n2020-10-01,1.00,usd\n", ','},
        {"Datum;Text\n01.10.2020;1,00\n", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const Read read = ReadAll(c.content);
        EXPECT_EQ(read.separator, c.separator);
        EXPECT_EQ(read.columns.has_value(), c.separator != 0);
        EXPECT_EQ(Joined(read), c.content);
    }
    // A header past the first hundred lines is none.
    std::string late;
    for (int i = 0; i < CExportReader::kHeaderSearchLines; ++i) {
        late += "Vorspann\n";
    }
    EXPECT_FALSE(ReadAll(late + "Datum;Betrag\n01.10.2020;1,00\n").columns.has_value());
}

// Lines larger than the pieces the file is read in, and a quote that never
// closes: it ends its record at the line's end instead of the file's.
TEST(ExportReader, LargeFilesInPiecesAndAQuoteThatNeverCloses) {
    std::string content = "Datum;Betrag;Text\n";
    for (int i = 0; i < 3000; ++i) {
        content += "01.10.2020;" + std::to_string(i) + ",00;" + std::string(40, 'x') + "\n";
    }
    content += "02.10.2020;1,00;\"offen\n";
    for (int i = 0; i < 30000; ++i) {
        content += "03.10.2020;2,00;" + std::string(40, 'y') + "\n";
    }
    const Read read = ReadAll(content);
    EXPECT_EQ(Joined(read), content);
    ASSERT_EQ(read.bytes.size(), 33002u);
    EXPECT_EQ(read.fields[3000][1], "2999,00");
    EXPECT_EQ(read.fields[3001], (std::vector<CString>{"02.10.2020", "1,00", "offen"}));
    EXPECT_EQ(read.lines[3002].number, 3003);
    EXPECT_EQ(read.fields[3003],
              (std::vector<CString>{"03.10.2020", "2,00", std::string(40, 'y')}));
}

// A line of the bound is read; one byte more ends the reading, before the
// header and after it, quoted or not, and what is held stays near the bound.
TEST(ExportReader, ALineLongerThanTheBoundEndsTheReading) {
    constexpr std::size_t kBound = CExportReader::kMaxRecord;
    const std::string header = "Datum;Betrag;Text\n";
    const struct {
        const char* what;
        std::string content;
        std::size_t lines; // read before the end
        bool tooLong;
    } cases[] = {
        {"a note of the bound", std::string(kBound, 'x') + "\n" + header + "01.10.2020;1,00;a\n", 3,
         false},
        {"a note past the bound", std::string(kBound + 1, 'x') + "\n" + header, 0, true},
        {"a transaction of the bound",
         header + "01.10.2020;1,00;" + std::string(kBound - 16, 'y') + "\r\n", 2, false},
        {"a transaction past the bound",
         header + "01.10.2020;1,00;" + std::string(kBound - 15, 'y') + "\n01.10.2020;2,00;b\n", 1,
         true},
        {"an open quote and no line end",
         header + "01.10.2020;1,00;\"" + std::string(2 * kBound, 'z'), 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TestDirectory directory;
        WriteBytes(directory.File("liste.csv"), c.content);
        CFileReader file(directory.File("liste.csv"));
        CExportReader reader(file, {});
        ExportLine line;
        std::size_t lines = 0;
        while (reader.Next(line)) {
            ++lines;
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(reader.TooLong(), c.tooLong);
        EXPECT_FALSE(reader.Failed());
    }
}

} // namespace
