#pragma once

#include "base/String.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

// The file system as the settings file and the per-user cache use it: a
// directory held open (so that a renamed or replaced directory path cannot
// redirect a later step), whose files are read whole and replaced whole: the
// new content goes to a fresh file beside the old one, is flushed and is
// renamed over it, so that a reader sees the old file or the new one, never
// a part. A link, or anything but a plain file, is never read or written
// through. Each system has its own (posix/Files.cpp, win32/Files.cpp).

// Who may change what is made in a directory.
enum class FileSharing {
    AllUsers, // the shared settings: every user may create and replace files
    ThisUser, // the user's own cache
    AsUsual,  // a file the user names: the access the user's defaults give
};

enum class FileRead {
    Ok,
    Missing,
    Refused, // a link, not a plain file, or larger than allowed
    Failed,
};

class CFileDirectory {
public:
    explicit CFileDirectory(const CString& path);
    CFileDirectory(const CFileDirectory&) = delete;
    CFileDirectory& operator=(const CFileDirectory&) = delete;
    ~CFileDirectory(); // releases the lock

    // The writers' lock for a file of the directory, waited for a few
    // seconds at most; held until this object goes. The file itself is
    // replaced by every write, so the lock is not on it.
    bool LockFor(const CString& name);
    // Under the lock no living writer has a temporary file of the name, so
    // any that is there was left by one that died: it is removed.
    void RemoveDeadTemporaries(const CString& name) const;

    // The names of the directory's entries that begin with the prefix, in
    // no order.
    std::vector<CString> Names(std::string_view prefix) const;
    // Removes a plain file (never a link's target); true when it is gone.
    bool Remove(const CString& name) const;

    // Appends the file's bytes to content: only a plain file of at most
    // maxBytes counts.
    FileRead Read(const CString& name, std::size_t maxBytes, CString& content);
    // Whether this user may change the file that Read just read: a file that
    // nobody may write (read-only) is not changed either.
    bool MayChange(const CString& name) const;
    bool Replace(const CString& name, const CString& content, FileSharing sharing) const;

private:
    friend class CFileReplacement; // writes in the directory held
    struct System;
    std::unique_ptr<System> m_system;
};

// Creates the directory with its missing parents. True when it is a
// directory afterwards.
bool MakeDirectories(const CString& path, FileSharing sharing);

// The program's folder in the user's cache ($XDG_CACHE_HOME/ruvalo or
// ~/.cache/ruvalo; %LOCALAPPDATA%\Ruvalo); empty when the system names none.
CString UserCacheDirectory();

// What ends a directory's name in a path, the separator that the program
// writes first: "/" on POSIX systems; "\", "/" and a drive's ":" on Windows.
std::string_view PathSeparators();
