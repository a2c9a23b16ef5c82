#pragma once

#include "base/String.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// A file of the user's own cache: on Linux in $XDG_CACHE_HOME/ruvalo (by
// default ~/.cache/ruvalo), on Windows in %LOCALAPPDATA%\Ruvalo. Only this
// user's program writes there, so no lock is taken; a write is still a new
// file, flushed and renamed over the old one, so a reader sees the old file
// or the new one, never a torn one. Links and other non-regular files at the
// path are never followed.
class CCacheFile {
public:
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    explicit CCacheFile(const CString& name);

    // The content, or nothing when the file is missing, unreadable or larger
    // than kMaxBytes.
    std::optional<CString> Read() const;
    // Creates the directory when needed. True when the new content is in place.
    bool Replace(const CString& content) const;
    bool Remove() const;

    // The names of the cache's files that begin with the prefix.
    static std::vector<CString> Names(std::string_view prefix);

private:
    CString m_name;
};
