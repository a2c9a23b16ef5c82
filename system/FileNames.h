#pragma once

#include "base/String.h"

#include <string_view>

// Names around a file that every system's file code shares: the settings
// file's and the cache's.
namespace FileNames {

// A path's directory and file name, at the system's last separator (PathSeparators).
struct Parts {
    CString directory;
    CString name;
};
Parts Split(const CString& path);

// Temporary files of a write are named ".<name>.<digits>.tmp" beside the file.
CString TemporaryPrefix(const CString& name);
CString TemporaryName(const CString& name, unsigned number);
bool IsTemporaryOf(std::string_view entry, const CString& name);

} // namespace FileNames
