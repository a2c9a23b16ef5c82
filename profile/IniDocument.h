#pragma once

#include "base/String.h"
#include "profile/TextEncoding.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The text of an INI file, kept line by line so that a change rewrites one
// line and leaves every other byte as it was: comments, blank lines, foreign
// sections and keys, their order and letter case, the line ends, a byte-order
// mark and the file's encoding (see FileEncoding). The text is held as UTF-8.
//
// The rules, as the Windows profile functions have them:
// - A line ends at CR LF, LF or a CR alone.
// - Blanks around section names, key names and values are ignored: blank,
//   tab, CR, LF, vertical tab, form feed and the end-of-file character 0x1A.
// - Section and key names match without regard to (ASCII) case; the first
//   matching section and the first matching key in it count.
// - Lines whose first non-blank character is ';' are comments.
// - A value ends at a NUL character.
// - Text reads remove one pair of enclosing quotes (" or '); so that a text
//   which itself begins and ends with the same quote reads back unchanged, it
//   is written inside one more pair.
// - Integer reads: see ProfileInteger below.
// A change that a line cannot hold is refused: line ends or NUL anywhere,
// "=" in a key, "]" in a section name, bytes that are no UTF-8 text.
class CIniDocument {
public:
    CIniDocument() = default;
    explicit CIniDocument(std::string_view fileBytes);

    // The value of a key as the file's line holds it, quotes included, or
    // nothing when its section or the key is missing. Integers read from it.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
    // The key's text as Windows reads it: one pair of enclosing quotes
    // removed, valid UTF-8.
    std::optional<CString> Read(std::string_view section, std::string_view key) const;

    // Replaces the value of an existing key, adds the key at the end of its
    // section, or adds the section at the end of the document; a key that
    // already reads as the value is left as it stands. Returns false,
    // changing nothing, for names or values a line cannot hold.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // The file's bytes: as they came while nothing changed, else written by
    // the rules of EncodeChangedFile.
    CString Bytes() const;

private:
    struct Line {
        CString text;    // without its line end
        const char* end; // "\r\n", "\n", "\r" or "" (last line without one)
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
    void EndLine(std::size_t index);

    std::vector<Line> m_lines;
    FileEncoding m_encoding = FileEncoding::Windows1252;
    bool m_changed = false;
    CString m_oddByte;
    // What new lines end with: the file's first line end, CR LF for a new file.
    const char* m_newLineEnd = "\r\n";
};

// The integer a key's text stands for, as GetPrivateProfileInt reads it: one
// pair of enclosing quotes removed; empty text gives the default; only the
// first 29 characters count; an optional sign, then "0x" for hexadecimal,
// "0o" for octal, "0b" for binary (lowercase only), else decimal; digits up to the first
// character that is not one (none gives 0); wrapping modulo 2^32.
std::uint32_t ProfileInteger(std::string_view text, std::int32_t defaultValue);
