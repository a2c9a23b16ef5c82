#pragma once

#include "platform/String.h"

#include <optional>
#include <string_view>
#include <vector>

// The text of an INI file, kept line by line so that a change rewrites one
// line and leaves every other byte as it was: comments, blank lines, foreign
// sections and keys, their order and letter case, the line ends.
//
// Reading rules: section and key names match without regard to (ASCII) case;
// blanks around names and values are ignored; the first matching section and
// key count. Lines whose first non-blank character is ';' are comments.
class CIniDocument {
public:
    CIniDocument() = default;
    explicit CIniDocument(std::string_view content);

    // The raw value of a key, or nothing when its section or the key is missing.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // Replaces the value of an existing key, adds the key at the end of its
    // section, or adds the section at the end of the document. Returns false,
    // changing nothing, for names or values a line cannot hold (line ends,
    // "=" in a key, "]" in a section name).
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    CString Text() const;

private:
    struct Line {
        CString text;    // without its line end
        const char* end; // "\r\n", "\n" or "" (last line without one)
    };

    struct Entry {
        std::string_view key;
        std::string_view value;
    };

    static std::optional<std::string_view> SectionName(std::string_view line);
    static std::optional<Entry> KeyEntry(std::string_view line);
    // Index of the section's header line, or npos.
    std::size_t FindSection(std::string_view section) const;
    std::size_t FindKey(std::size_t header, std::string_view key) const;
    const char* NewLineEnd() const { return m_bCrLf ? "\r\n" : "\n"; }
    void EndLine(std::size_t index);

    std::vector<Line> m_lines;
    bool m_bCrLf = true; // what new lines end with: the file's first line end, CRLF for a new file
};
