#include "list/ExportReader.h"

#include "profile/TextEncoding.h"

#include <algorithm>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr char kSeparators[] = {';', ',', '\t'};
constexpr std::size_t kPiece = 1 << 16;

// The fields of a record's bytes with the separator: a field that begins
// with a quote runs to its closing quote (a doubled quote stays inside);
// any other quote is an ordinary character.
void SplitFields(std::string_view record, char separator, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t start = 0;
    std::size_t i = 0;
    bool quoted = !record.empty() && record[0] == '"';
    if (quoted) {
        ++i;
    }
    while (i < record.size()) {
        const char c = record[i];
        if (quoted) {
            if (c == '"') {
                const bool doubled = i + 1 < record.size() && record[i + 1] == '"';
                quoted = doubled;
                i += doubled ? 2 : 1;
                continue;
            }
        } else if (c == separator) {
            fields.push_back(record.substr(start, i - start));
            start = ++i;
            quoted = i < record.size() && record[i] == '"';
            i += quoted ? 1 : 0;
            continue;
        }
        ++i;
    }
    fields.push_back(record.substr(start));
}

} // namespace

CString ExportLine::Field(std::size_t index) const {
    const std::string_view field = fields[index];
    if (field.empty() || field[0] != '"') {
        return CString(field);
    }
    CString text;
    std::size_t i = 1;
    for (; i < field.size(); ++i) {
        if (field[i] == '"') {
            if (i + 1 < field.size() && field[i + 1] == '"') {
                text += '"';
                ++i;
                continue;
            }
            break; // the closing quote; what follows it stands as written
        }
        text += field[i];
    }
    if (i + 1 < field.size()) {
        text.append(field.substr(i + 1));
    }
    return text;
}

bool ExportLine::AllQuoted() const {
    return !fields.empty() && std::all_of(fields.begin(), fields.end(), [](std::string_view field) {
        return !field.empty() && field[0] == '"';
    });
}

CString ExportText(std::string_view bytes) {
    return IsValidUtf8(bytes) ? CString(bytes) : Windows1252ToUtf8(bytes);
}

// The byte-order mark is known from the start.
CExportReader::CExportReader(CFileReader& file, const ColumnChoice& chosen)
    : m_file(file), m_chosen(chosen) {
    while (m_buffer.size() < kUtf8Mark.size() && Fill()) {
    }
    if (std::string_view(m_buffer).starts_with(kUtf8Mark)) {
        m_bom = kUtf8Mark;
        m_pos = kUtf8Mark.size();
        m_consumed = kUtf8Mark.size();
    }
}

// More of the file after what is held from the next line on.
bool CExportReader::Fill() {
    if (m_atEnd) {
        return false;
    }
    m_buffer.erase(0, m_pos);
    m_pos = 0;
    const std::size_t held = m_buffer.size();
    m_buffer.resize(held + kPiece);
    const std::size_t read = m_file.Read(m_buffer.data() + held, kPiece);
    m_buffer.resize(held + read);
    m_atEnd = read == 0;
    return read != 0;
}

// The next record from m_pos: with a separator, a quoted field may carry it
// over line ends; without one, it is one physical line. False when no
// bytes are left.
bool CExportReader::FindRecord(ExportLine& line, char separator, bool acrossLines) {
    for (;;) {
        const std::string_view held(m_buffer);
        bool quoted = acrossLines && m_pos < held.size() && held[m_pos] == '"';
        std::size_t i = m_pos + (quoted ? 1 : 0);
        int lineEnds = 0;
        bool needMore = false;
        while (i < held.size()) {
            const char c = held[i];
            if (quoted) {
                if (c == '"') {
                    if (i + 1 >= held.size() && !m_atEnd) {
                        needMore = true;
                        break;
                    }
                    const bool doubled = i + 1 < held.size() && held[i + 1] == '"';
                    quoted = doubled;
                    i += doubled ? 2 : 1;
                    continue;
                }
                if (c == '\n' || (c == '\r' && (i + 1 >= held.size() || held[i + 1] != '\n'))) {
                    ++lineEnds;
                }
                if (i - m_pos > kMaxRecord) { // a quote that never closes
                    return FindRecord(line, separator, false);
                }
                ++i;
                continue;
            }
            if (c == '\r' || c == '\n') {
                break;
            }
            if (i - m_pos >= kMaxRecord) {
                m_tooLong = true;
                return false;
            }
            if (acrossLines && c == separator && i + 1 < held.size() && held[i + 1] == '"') {
                quoted = true;
                i += 2;
                continue;
            }
            ++i;
        }
        if (!needMore && i < held.size() && held[i] == '\r' && i + 1 >= held.size() && !m_atEnd) {
            needMore = true; // a CR at the piece's end may be half of CR LF
        }
        if ((needMore || i >= held.size()) && !m_atEnd) {
            Fill();
            continue;
        }
        if (m_pos >= held.size()) {
            return false;
        }
        std::size_t endLength = 0;
        if (i < held.size()) {
            endLength = held[i] == '\r' && i + 1 < held.size() && held[i + 1] == '\n' ? 2 : 1;
        }
        line.bytes = held.substr(m_pos, i - m_pos);
        line.lineEnd = held.substr(i, endLength);
        line.number = m_line;
        m_line += lineEnds + 1;
        m_consumed += line.bytes.size() + endLength;
        m_pos = i + endLength;
        return true;
    }
}

// A line before the header becomes it when, split by one of the
// separators, it names a date and an amount column.
void CExportReader::TakeHeader(ExportLine& line) {
    if (line.number > kHeaderSearchLines) {
        return;
    }
    for (const char separator : kSeparators) {
        SplitFields(line.bytes, separator, line.fields);
        m_names.clear();
        for (std::size_t i = 0; i < line.fields.size(); ++i) {
            m_names.push_back(ExportText(line.Field(i)));
        }
        if (std::optional<ExportColumns> columns = FindColumns(m_names, m_chosen)) {
            m_columns = std::move(columns);
            m_separator = separator;
            m_headerFields = line.fields.size();
            m_headerQuoted = line.AllQuoted();
            line.header = true;
            return;
        }
    }
    line.fields.clear();
}

bool CExportReader::Next(ExportLine& line) {
    line.header = false;
    line.afterHeader = m_columns.has_value();
    if (!FindRecord(line, m_columns ? m_separator : 0, m_columns.has_value())) {
        return false;
    }
    if (line.afterHeader) {
        SplitFields(line.bytes, m_separator, line.fields);
    } else {
        TakeHeader(line);
    }
    return true;
}
