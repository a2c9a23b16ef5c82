#pragma once

#include "base/String.h"
#include "list/ExportColumns.h"
#include "system/FileReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of an export as it stands in the file: a record of the CSV, which
// a quoted field may carry over several physical lines.
struct ExportLine {
    std::string_view bytes;   // without its line end and without a byte-order mark
    std::string_view lineEnd; // "\r\n", "\n", "\r", or empty at the end of the file
    int number = 0;           // its first physical line, from 1
    bool header = false;      // the header line
    bool afterHeader = false; // a line after the header
    // The fields as written, quotes and all; a line before the header has
    // the header's separator's fields, or none before the header is found.
    std::vector<std::string_view> fields;

    // A field's text: without its enclosing quotes, a doubled quote single
    // (still in the file's encoding).
    CString Field(std::size_t index) const;
    // Whether every field is quoted.
    bool AllQuoted() const;
};

// Reads an export (CSV as German banks and payment providers write it)
// line by line without holding more than a line and a piece of the file:
// a byte-order mark at the start; before the header, physical lines; the
// header, the first of the first hundred lines that names a date column and
// an amount column (ExportColumns) with the separator ";", "," or a tab that
// makes it so; after it, records of that separator with RFC 4180 quoting (a
// quoted field holds separators, doubled quotes and line ends). A quote
// inside a field that did not begin with one is an ordinary character; a
// record that would grow past kMaxRecord (a quote that never closes) ends
// at its first line end instead. A line longer than kMaxRecord ends the
// reading (TooLong): no export has one, and what is held of a line stays
// within that bound.
class CExportReader {
public:
    static constexpr int kHeaderSearchLines = 100;
    static constexpr std::size_t kMaxRecord = 1 << 20;

    CExportReader(CFileReader& file, const ColumnChoice& chosen);

    // The next line; its views are valid until the next call. False at the
    // end of the file, and when reading failed (Failed).
    bool Next(ExportLine& line);
    bool Failed() const { return m_file.Failed() && !m_atEnd; }
    // Whether a line longer than kMaxRecord ended the reading.
    bool TooLong() const { return m_tooLong; }

    std::string_view ByteOrderMark() const { return m_bom; }
    // Known once the header came.
    const std::optional<ExportColumns>& Columns() const { return m_columns; }
    char Separator() const { return m_separator; }
    std::size_t HeaderFields() const { return m_headerFields; }
    bool HeaderQuoted() const { return m_headerQuoted; }
    // How many bytes of the file the lines so far took.
    std::uint64_t Consumed() const { return m_consumed; }

private:
    bool Fill();
    bool FindRecord(ExportLine& line, char separator, bool acrossLines);
    void TakeHeader(ExportLine& line);

    CFileReader& m_file;
    ColumnChoice m_chosen;
    std::string m_buffer;
    std::size_t m_pos = 0; // the next line's first byte in m_buffer
    bool m_atEnd = false;  // the file is read to its end
    std::string_view m_bom;
    int m_line = 1; // the next physical line's number
    bool m_tooLong = false;
    std::uint64_t m_consumed = 0;
    std::optional<ExportColumns> m_columns;
    char m_separator = 0;
    std::size_t m_headerFields = 0;
    bool m_headerQuoted = false;
    std::vector<CString> m_names; // the candidate header's decoded names
};

// The text of a field read from the file, as UTF-8: a valid UTF-8 text as
// it is, any other as Windows-1252.
CString ExportText(std::string_view bytes);
