/*
 * Builds and recognises the names around a file. Split cuts a path at its last separator. The
 * temporary names of a write are made and matched here, so RemoveDeadTemporaries removes only
 * entries of the exact form that TemporaryName produces.
 */
#include "system/FileNames.h"

#include "system/Files.h"

#include <algorithm>
#include <string>

namespace FileNames {

// The root ("/") keeps its separator, and a drive ("C:") its colon: without
// them they would name another directory.
Parts Split(const CString& path) {
    const std::size_t separator = path.find_last_of(PathSeparators());
    if (separator == CString::npos) {
        return {".", path};
    }
    // For "/cache" the separator is at 0 and the directory is "/". For "C:file" the colon stays,
    // giving "C:". For "a/b" the parts are "a" and "b".
    const bool keep = separator == 0 || path[separator] == ':';
    return {path.substr(0, keep ? separator + 1 : separator), path.substr(separator + 1)};
}

CString TemporaryPrefix(const CString& name) {
    return "." + name + ".";
}

CString TemporaryName(const CString& name, unsigned number) {
    return TemporaryPrefix(name) + std::to_string(number) + ".tmp";
}

bool IsTemporaryOf(std::string_view entry, const CString& name) {
    const CString prefix = TemporaryPrefix(name);
    constexpr std::string_view suffix = ".tmp";
    // The size check refuses an entry with no digits. It also keeps the digits' length from
    // wrapping when prefix and suffix overlap, as ".s.tmp" does for the name "s".
    if (!entry.starts_with(prefix) || !entry.ends_with(suffix) ||
        entry.size() <= prefix.size() + suffix.size()) {
        return false;
    }
    const std::string_view digits =
        entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace FileNames

// Every system's directory lists and removes its files alike.
void CFileDirectory::RemoveDeadTemporaries(const CString& name) const {
    // Names filters by prefix only, so IsTemporaryOf keeps out entries such as ".name.old.tmp".
    for (const CString& entry : Names(FileNames::TemporaryPrefix(name))) {
        if (FileNames::IsTemporaryOf(entry, name)) {
            Remove(entry);
        }
    }
}
