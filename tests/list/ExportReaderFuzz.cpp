// libFuzzer target for the reader of exports and the readers of a line's
// day and amount: any bytes read without a crash or a hang; the lines with
// their line ends give back the file byte for byte, as the output keeps it;
// a line's fields are its bytes cut at the separator; the header comes once,
// within the lines searched, and names columns it has; an amount read is
// plain digits with at most one decimal point.
#include "list/ExportReader.h"
#include "list/LineAmount.h"
#include "list/LineDay.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The reader reads files: each input goes to a file of this process's own.
const std::string& InputFile() {
    static const std::string path = [] {
        const char* directory = std::getenv("TMPDIR");
        return std::string(directory != nullptr ? directory : "/tmp") + "/export-reader-fuzz-" +
               std::to_string(::getpid()) + ".csv";
    }();
    return path;
}

void CheckFields(const ExportLine& line, char separator) {
    if (line.fields.empty()) {
        return;
    }
    std::string joined;
    for (std::size_t i = 0; i < line.fields.size(); ++i) {
        joined += (i == 0 ? "" : std::string(1, separator)) + std::string(line.fields[i]);
    }
    Check(joined == line.bytes);
}

void CheckAmount(const std::string& field) {
    const auto plain = [](const LineAmount& amount) {
        return !amount.magnitude.empty() &&
               std::count(amount.magnitude.begin(), amount.magnitude.end(), '.') <= 1 &&
               std::all_of(amount.magnitude.begin(), amount.magnitude.end(),
                           [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
    };
    bool any = false;
    for (const DecimalMark mark : {DecimalMark::Comma, DecimalMark::Point}) {
        if (const std::optional<LineAmount> amount = ReadLineAmount(field, mark)) {
            Check(plain(*amount));
            any = true;
        }
    }
    Check(HoldsAmount(field) == any);
    if (const std::optional<DecimalMark> shown = DecimalMarkShown(field)) {
        Check(ReadLineAmount(field, *shown).has_value());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(InputFile(), std::ios::binary | std::ios::trunc) << input;
    CFileReader file(InputFile());
    Check(file.IsOpen());
    CExportReader reader(file, {});
    std::string kept(reader.ByteOrderMark());
    const CCalendarDate today = *CCalendarDate::FromIso("2026-12-17");
    ExportLine line;
    int previous = 0;
    int headers = 0;
    while (reader.Next(line)) {
        kept += std::string(line.bytes) + std::string(line.lineEnd);
        Check(line.number > previous);
        previous = line.number;
        headers += line.header ? 1 : 0;
        Check(!line.header || line.number <= CExportReader::kHeaderSearchLines);
        Check(line.afterHeader == (headers == 1 && !line.header));
        CheckFields(line, reader.Separator());
        // A line may have fewer fields than the header.
        const ExportColumns* columns = line.afterHeader ? &*reader.Columns() : nullptr;
        if (columns != nullptr && columns->date < line.fields.size()) {
            ReadLineDay(line.Field(columns->date), columns->dateInUtc, today);
        }
        if (columns != nullptr && columns->amount < line.fields.size()) {
            CheckAmount(line.Field(columns->amount));
        }
    }
    Check(!reader.Failed());
    Check(headers <= 1 && (headers == 1) == reader.Columns().has_value());
    if (const std::optional<ExportColumns>& columns = reader.Columns()) {
        Check(columns->date < reader.HeaderFields() && columns->amount < reader.HeaderFields());
        Check(!columns->currency || *columns->currency < reader.HeaderFields());
    }
    // A line past the bound ends the reading early.
    Check(reader.TooLong() ? input.starts_with(kept) : kept == input);
    Check(reader.Consumed() == kept.size());
    return 0;
}
