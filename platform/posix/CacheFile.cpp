/*
 * Finds, reads and replaces one named file in the per-user cache directory. Directory derives that
 * directory afresh on each call. Read hands the opened directory to RegularFile::Read, while
 * Replace first creates missing directories and then uses RegularFile::Replace. An empty directory
 * path makes Read give nothing and Replace return false.
 */
#include "platform/CacheFile.h"

#include "platform/posix/FileDescriptor.h"
#include "platform/posix/RegularFile.h"

#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>

namespace {

CString HomeDirectory() {
    const char* home = std::getenv("HOME");
    // Only an absolute HOME counts; otherwise the password database entry is used, and an empty
    // result makes Directory give up.
    if (home != nullptr && *home == '/') {
        return home;
    }
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// Each missing directory of the path is made for this user alone.
bool MakeDirectories(const CString& path) {
    // Each prefix from the first slash after the root is made in turn: /home/u/.cache/ruvalo gives
    // /home, /home/u, /home/u/.cache, then the whole path once find returns npos.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const CString part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == CString::npos) {
            break;
        }
    }
    struct stat status {};
    // mkdir also reports EEXIST for an existing file, so only this check proves the path is a
    // directory.
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

CCacheFile::CCacheFile(const CString& name) : m_name(name) {}

// The XDG base directory rule: a relative XDG_CACHE_HOME is ignored.
CString CCacheFile::Directory() {
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    CString base = cacheHome != nullptr && *cacheHome == '/' ? CString(cacheHome) : CString();
    if (base.empty()) {
        const CString home = HomeDirectory();
        if (home.empty()) {
            return {};
        }
        base = home + "/.cache";
    }
    return base + "/ruvalo";
}

std::optional<CString> CCacheFile::Read() const {
    const CString directoryPath = Directory();
    if (directoryPath.empty()) {
        return std::nullopt;
    }
    const FileDescriptor directory(
        ::open(directoryPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    CString content;
    struct stat status {};
    // A missing, refused, oversized or unreadable file all read as no cache.
    if (!directory.valid() || RegularFile::Read(directory.get(), m_name, kMaxBytes, content,
                                                status) != RegularFile::ReadResult::Ok) {
        return std::nullopt;
    }
    return content;
}

// The cache is this user's alone: the directories and the file are 0700 and 0600.
bool CCacheFile::Replace(const CString& content) const {
    const CString directoryPath = Directory();
    if (directoryPath.empty() || !MakeDirectories(directoryPath)) {
        return false;
    }
    const FileDescriptor directory(
        ::open(directoryPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return directory.valid() && RegularFile::Replace(directory.get(), m_name, content, 0600);
}
