#pragma once

#include "platform/String.h"

#include <optional>
#include <string_view>

// One INI settings file on disk, read and changed one key at a time.
//
// Every change is a read-modify-write under an exclusive lock on the file's
// directory, so running copies of the program lose no update. The new content
// goes to a fresh file in the same directory, is flushed and renamed over the
// old one: a crash leaves the old or the new file, never a torn one.
//
// The settings directory may be shared by all users and writable by all, so a
// symbolic link or any other non-regular file at the path is never followed:
// reads treat it as missing and writes fail.
class CProfileFile {
public:
    explicit CProfileFile(CString path);

    // The key's value as UTF-8, or nothing when the file, section or key is missing.
    std::optional<CString> Read(std::string_view section, std::string_view key) const;

    // True only when the value is in the file on disk.
    bool Write(std::string_view section, std::string_view key, std::string_view value) const;

private:
    CString m_directory;
    CString m_name;
};
