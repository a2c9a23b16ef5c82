#pragma once

#include "base/String.h"
#include "profile/IniDocument.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// One change of a settings file: a key's new value.
struct ProfileChange {
    std::string_view section;
    std::string_view key;
    CString value;
};

// One INI settings file on disk.
//
// A change is a read-modify-write under an exclusive lock on the file's
// directory, so running copies of the program lose no update. The new content
// goes to a fresh file in the same directory, is flushed and renamed over the
// old one: a crash leaves the old or the new file, never a torn one, and a
// reader never needs the lock. A writer removes what writers that died left
// behind, and its own temporary file whenever it fails.
//
// The settings directory may be shared by all users and writable by all, so:
// - a symbolic link or any other non-regular file at the path is never
//   followed: reads treat it as missing and writes fail;
// - a file larger than kMaxBytes reads as missing and is never rewritten;
// - a file that the user may not write, or that has no write permission for
//   anybody, is not replaced (the write fails): an administrator can fix the
//   presets that way;
// - where the file may not be replaced (a directory with the sticky bit and a
//   file of another user) the write fails rather than rewrite it in place,
//   which a crash could tear.
class CProfileFile {
public:
    // Ten times what the program writes with its longest values.
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    explicit CProfileFile(const CString& path);

    // The file as it is now; empty when it is missing or may not be read.
    CIniDocument Load() const;

    // True only when every change is in the file on disk; otherwise the file
    // is as it was. A change that leaves the file's bytes as they are writes
    // nothing.
    bool Write(std::span<const ProfileChange> changes) const;

private:
    // The file's new bytes, or nothing when a change cannot be made or the
    // result would be over the limit.
    static std::optional<CString> ChangedContent(const CString& content,
                                                 std::span<const ProfileChange> changes);

    CString m_directory;
    CString m_name;
};
