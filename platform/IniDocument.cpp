/*
 * Keeps an INI file as a list of lines, each with its own line end, so that Text() gives back
 * every untouched byte. Find and Set both locate the first section header that matches, ignoring
 * case. They then look for the first matching key up to the next header. Set edits one line in
 * place or inserts new lines, and EndLine makes sure a line that gains a successor has a line end.
 */
#include "platform/IniDocument.h"

#include <algorithm>

namespace {

constexpr std::size_t npos = std::string_view::npos;

std::string_view Trim(std::string_view text) {
    // Only space, tab and CR count as blanks; a stray CR before a line end is trimmed away with
    // them.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    // ASCII letters only: bytes of UTF-8 or Windows-1252 text must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != npos;
}

} // namespace

CIniDocument::CIniDocument(std::string_view content) {
    std::size_t begin = 0;
    // The first line end decides m_bCrLf. A file with no newline at all keeps the CRLF default.
    bool firstLineEnd = true;
    while (begin < content.size()) {
        const std::size_t newline = content.find('\n', begin);
        if (newline == npos) {
            // Text after the last newline becomes a line with an empty end. Text ending in a
            // newline adds no empty last line, and empty content yields no lines.
            m_lines.push_back({CString(content.substr(begin)), ""});
            break;
        }
        std::size_t end = newline;
        const bool crlf = end > begin && content[end - 1] == '\r';
        if (crlf) {
            --end;
        }
        if (firstLineEnd) {
            m_bCrLf = crlf;
            firstLineEnd = false;
        }
        m_lines.push_back({CString(content.substr(begin, end - begin)), crlf ? "\r\n" : "\n"});
        begin = newline + 1;
    }
}

std::optional<std::string_view> CIniDocument::SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    line.remove_prefix(1);
    // A missing ']' takes the rest of the line as the name, so "[abc" names "abc".
    return Trim(line.substr(0, line.find(']')));
}

std::optional<CIniDocument::Entry> CIniDocument::KeyEntry(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == npos) {
        return std::nullopt;
    }
    const std::string_view key = Trim(line.substr(0, equals));
    // The key ends at the first '=', so a value may itself contain '='. A line that starts with
    // ';' or '[' is no entry even when it holds '='.
    if (key.empty() || key.front() == ';' || key.front() == '[') {
        return std::nullopt;
    }
    return Entry{key, Trim(line.substr(equals + 1))};
}

std::size_t CIniDocument::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto name = SectionName(m_lines[i].text);
        if (name && EqualNoCase(*name, Trim(section))) {
            return i;
        }
    }
    return npos;
}

std::size_t CIniDocument::FindKey(std::size_t header, std::string_view key) const {
    // The search stops at the next section header, so a key of the same name in a later section is
    // never found.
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
    return KeyEntry(m_lines[line].text)->value;
}

bool CIniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view trimmedKey = Trim(key);
    // The key must have no '=' and must not start with ';' or '[' after trimming. Otherwise
    // KeyEntry would split the key differently or skip the line, and the written key could not be
    // found again.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
        section.find(']') != npos || trimmedKey.empty() || key.find('=') != npos ||
        trimmedKey.front() == ';' || trimmedKey.front() == '[') {
        return false;
    }
    // Key and value are written untrimmed, as given.
    CString keyLine = CString(key) + "=" + CString(value);
    std::size_t header = FindSection(section);
    if (header == npos) {
        if (!m_lines.empty()) {
            EndLine(m_lines.size() - 1);
        }
        // A new section goes at the end, with the name as given. An empty document gets CRLF ends.
        m_lines.push_back({"[" + CString(section) + "]", NewLineEnd()});
        m_lines.push_back({std::move(keyLine), NewLineEnd()});
        return true;
    }
    const std::size_t existing = FindKey(header, key);
    if (existing != npos) {
        // Keep the name as the file spells it, and the line's own end.
        Line& line = m_lines[existing];
        // Everything up to and including '=' stays, including the key's spelling and any blanks
        // before '='. Blanks after '=' are replaced along with the old value: "Key = 1" set to 2
        // becomes "Key =2".
        line.text = line.text.substr(0, line.text.find('=') + 1) + CString(value);
        return true;
    }
    // After the section's last key, so comments and blank lines that lead
    // into the next section stay in front of it.
    std::size_t insertAt = header + 1;
    // If the section has no keys, insertAt stays just after the header.
    for (std::size_t i = header + 1; i < m_lines.size() && !SectionName(m_lines[i].text); ++i) {
        if (KeyEntry(m_lines[i].text)) {
            insertAt = i + 1;
        }
    }
    // Example: for "[a]\nx=1", with no final newline, setting y in a gives insertAt 2. "x=1" first
    // gets "\n", then "y=2\n" follows.
    EndLine(insertAt - 1);
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   {std::move(keyLine), NewLineEnd()});
    return true;
}

// A line that gets a successor must end; only the file's last line may not.
void CIniDocument::EndLine(std::size_t index) {
    // A line without an end holds the empty literal, whose first char is '\0'.
    if (*m_lines[index].end == '\0') {
        m_lines[index].end = NewLineEnd();
    }
}

CString CIniDocument::Text() const {
    CString text;
    for (const Line& line : m_lines) {
        text += line.text;
        text += line.end;
    }
    return text;
}
