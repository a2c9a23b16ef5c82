/*
 * Splits a settings path into directory and name, and builds and recognises the names of temporary
 * files beside it. Those names take the form ".<name>.<number>.tmp", so that IsTemporaryOf finds
 * exactly what TemporaryName makes.
 */
#include "platform/ProfileFileNames.h"

#include <algorithm>
#include <string>

namespace ProfileFileNames {

Parts Split(const CString& path) {
#ifdef _WIN32
    // Windows paths may use either slash.
    const std::size_t separator = path.find_last_of("/\\");
#else
    const std::size_t separator = path.rfind('/');
#endif
    if (separator == CString::npos) {
        return {".", path};
    }
    // A file at the root, "/x", keeps "/" as its directory rather than an empty string.
    return {separator == 0 ? path.substr(0, 1) : path.substr(0, separator),
            path.substr(separator + 1)};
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
    // The size check requires at least one digit between prefix and suffix, so ".a.ini..tmp" is
    // rejected while ".a.ini.7.tmp" matches for the name "a.ini".
    if (!entry.starts_with(prefix) || !entry.ends_with(suffix) ||
        entry.size() <= prefix.size() + suffix.size()) {
        return false;
    }
    const std::string_view digits =
        entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace ProfileFileNames
