/*
 * Parses INI file bytes into lines that keep their own line ends, looks values up the way the
 * Windows profile functions do, and edits single lines. The constructor decodes the bytes to UTF-8
 * and splits them into lines. Find and Read locate the first matching header with FindSection,
 * then the key with FindKey, which scans only up to the next header. Set checks its input, then
 * rewrites, inserts or appends lines and marks the document changed; Bytes joins the lines and
 * encodes them, keeping the original bytes exactly while nothing changed. ProfileInteger parses
 * integers the way GetPrivateProfileInt does.
 */
#include "profile/IniDocument.h"

#include <algorithm>

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1A';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    // Lowers ASCII letters only, so the bytes of multi-byte UTF-8 characters compare exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

bool IsEnclosedInQuotes(std::string_view text) {
    // A lone quote is not enclosed, and "'x\"" is not either, because its ends differ.
    return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
           text.back() == text.front();
}

std::string_view WithoutEnclosingQuotes(std::string_view text) {
    return IsEnclosedInQuotes(text) ? text.substr(1, text.size() - 2) : text;
}

bool LineCannotHold(std::string_view text) {
    // The view is built with an explicit length of 3 so that NUL is one of the characters searched
    // for; a plain literal would end at the NUL.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != npos;
}

} // namespace

CIniDocument::CIniDocument(std::string_view fileBytes) {
    const FileText file = DecodeFileText(fileBytes);
    m_encoding = file.encoding;
    m_oddByte = file.oddByte;
    const std::string_view content = file.text;
    std::size_t begin = 0;
    bool firstLineEnd = true;
    // A text that ends with a line end adds no empty last line; only a final line without an end
    // gets "".
    while (begin < content.size()) {
        const std::size_t end = content.find_first_of("\r\n", begin);
        if (end == npos) {
            m_lines.push_back({CString(content.substr(begin)), ""});
            break;
        }
        // For "a\r\nb" the CR at index 1 is followed by LF, so the end is "\r\n" and begin moves
        // past both characters.
        const char* lineEnd = content[end] == '\n'                                   ? "\n"
                              : end + 1 < content.size() && content[end + 1] == '\n' ? "\r\n"
                                                                                     : "\r";
        // A file without any line end keeps the default CR LF for new lines.
        if (firstLineEnd) {
            m_newLineEnd = lineEnd;
            firstLineEnd = false;
        }
        m_lines.push_back({CString(content.substr(begin, end - begin)), lineEnd});
        begin = end + std::char_traits<char>::length(lineEnd);
    }
}

std::optional<std::string_view> CIniDocument::SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    line.remove_prefix(1);
    // The name runs to the first ']', or to the end when there is none: "[ Main" gives "Main".
    return Trim(line.substr(0, line.find(']')));
}

std::optional<CIniDocument::Entry> CIniDocument::KeyEntry(std::string_view line) {
    // The key ends at the first '=', so the value may contain more of them.
    const std::size_t equals = line.find('=');
    if (equals == npos) {
        return std::nullopt;
    }
    const std::string_view key = Trim(line.substr(0, equals));
    // A ';' before the '=' makes the line a comment, and a '[' makes it look like a header;
    // neither counts as a key.
    if (key.empty() || key.front() == ';' || key.front() == '[') {
        return std::nullopt;
    }
    std::string_view value = line.substr(equals + 1);
    return Entry{key, Trim(value.substr(0, value.find('\0')))};
}

std::size_t CIniDocument::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto name = SectionName(m_lines[i].text);
        // The first matching header wins; a later section with the same name is never searched.
        if (name && EqualNoCase(*name, Trim(section))) {
            return i;
        }
    }
    return npos;
}

std::size_t CIniDocument::FindKey(std::size_t header, std::string_view key) const {
    // The scan stops at the next header line, so a key belongs only to the section above it.
    for (std::size_t i = header + 1; i < m_lines.size() && !SectionName(m_lines[i].text); ++i) {
        const auto entry = KeyEntry(m_lines[i].text);
        if (entry && EqualNoCase(entry->key, Trim(key))) {
            return i;
        }
    }
    return npos;
}

std::optional<std::string_view> CIniDocument::Find(std::string_view section,
                                                   std::string_view key) const {
    const std::size_t header = FindSection(section);
    if (header == npos) {
        return std::nullopt;
    }
    const std::size_t line = FindKey(header, key);
    if (line == npos) {
        return std::nullopt;
    }
    // FindKey matched this line through KeyEntry, so it has an entry.
    return KeyEntry(m_lines[line].text)->value;
}

std::optional<CString> CIniDocument::Read(std::string_view section, std::string_view key) const {
    const auto value = Find(section, key);
    if (!value) {
        return std::nullopt;
    }
    return ValidUtf8(WithoutEnclosingQuotes(*value));
}

bool CIniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view trimmedKey = Trim(key);
    if (LineCannotHold(section) || LineCannotHold(key) || LineCannotHold(value) ||
        !IsValidUtf8(section) || !IsValidUtf8(key) || !IsValidUtf8(value) ||
        section.find(']') != npos || trimmedKey.empty() || key.find('=') != npos ||
        trimmedKey.front() == ';' || trimmedKey.front() == '[') {
        return false;
    }
    // Comparing what Read returns means a stored "\"x\"" already equals x. Nothing is marked
    // changed then, so Bytes returns the original bytes.
    if (Read(section, key) == value) {
        return true;
    }
    m_changed = true;
    // Windows would take a text's own enclosing quotes away: add a pair.
    const CString stored =
        IsEnclosedInQuotes(value) ? value.front() + CString(value) + value.front() : CString(value);
    CString keyLine = CString(key) + "=" + stored;
    std::size_t header = FindSection(section);
    if (header == npos) {
        // The old last line may lack an end; it gets one so that the new header starts on a line
        // of its own.
        if (!m_lines.empty()) {
            EndLine(m_lines.size() - 1);
        }
        // Appended piece by piece: "[" + section + "]" trips GCC 12's -Wrestrict.
        CString headerLine(1, '[');
        headerLine.append(section).push_back(']');
        m_lines.push_back({std::move(headerLine), m_newLineEnd});
        m_lines.push_back({std::move(keyLine), m_newLineEnd});
        return true;
    }
    const std::size_t existing = FindKey(header, key);
    if (existing != npos) {
        // Keep the name as the file spells it, and the line's own end.
        Line& line = m_lines[existing];
        // Everything up to and including '=' is kept: "Name = old" becomes "Name =new".
        line.text = line.text.substr(0, line.text.find('=') + 1) + stored;
        return true;
    }
    // After the section's last key, so comments and blank lines that lead
    // into the next section stay in front of it.
    std::size_t insertAt = header + 1;
    // A section without keys puts the new key right after its header.
    for (std::size_t i = header + 1; i < m_lines.size() && !SectionName(m_lines[i].text); ++i) {
        if (KeyEntry(m_lines[i].text)) {
            insertAt = i + 1;
        }
    }
    // The line before the insert may be the file's last line, which has no end.
    EndLine(insertAt - 1);
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   {std::move(keyLine), m_newLineEnd});
    return true;
}

// A line that gets a successor must end; only the file's last line may not.
void CIniDocument::EndLine(std::size_t index) {
    // The end "" has NUL as its first character.
    if (*m_lines[index].end == '\0') {
        m_lines[index].end = m_newLineEnd;
    }
}

CString CIniDocument::Bytes() const {
    // The odd byte carries the trailing single byte of a UTF-16 file back into the output.
    FileText file{m_encoding, {}, m_oddByte};
    for (const Line& line : m_lines) {
        file.text += line.text;
        file.text += line.end;
    }
    // A changed document may be written in another encoding, for example UTF-16 LE with a mark
    // when 1252 cannot hold the text.
    return m_changed ? EncodeChangedFile(file) : EncodeUnchangedFile(file);
}

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    // 99 is not below any base, so the digit loop stops there.
    return 99;
}

} // namespace

std::uint32_t ProfileInteger(std::string_view text, std::int32_t defaultValue) {
    text = WithoutEnclosingQuotes(text);
    if (text.empty()) {
        // The default wraps as well: -1 gives 0xFFFFFFFF.
        return static_cast<std::uint32_t>(defaultValue);
    }
    text = text.substr(0, 29);
    std::size_t pos = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') {
        ++pos;
    }
    std::uint32_t base = 10;
    // A prefix needs a character after the "0": "0" alone and "09" stay decimal, while "0x" alone
    // gives base 16 and no digits, so 0.
    if (pos + 1 < text.size() && text[pos] == '0') {
        const char prefix = text[pos + 1];
        base = prefix == 'x' ? 16 : prefix == 'o' ? 8 : prefix == 'b' ? 2 : 10;
        if (base != 10) {
            pos += 2;
        }
    }
    std::uint32_t value = 0;
    for (; pos < text.size() && DigitValue(text[pos]) < static_cast<int>(base); ++pos) {
        value = value * base + static_cast<std::uint32_t>(DigitValue(text[pos]));
    }
    // "0x1F" gives 31, and "-5" gives 0u - 5 = 4294967291.
    return negative ? 0u - value : value;
}
