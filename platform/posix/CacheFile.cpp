#include "platform/CacheFile.h"

#include "platform/posix/FileDescriptor.h"

#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <random>
#include <sys/stat.h>

namespace {

CString HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/') {
        return home;
    }
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// Each missing directory of the path is made for this user alone.
bool MakeDirectories(const CString& path) {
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
    const CString directory = Directory();
    if (directory.empty()) {
        return std::nullopt;
    }
    const FileDescriptor fd(
        ::open((directory + '/' + m_name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > static_cast<off_t>(kMaxBytes)) {
        return std::nullopt;
    }
    CString content;
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0) {
            return content;
        }
        if (count < 0 && errno != EINTR) {
            return std::nullopt;
        }
        if (count > 0) {
            content.append(buffer, static_cast<std::size_t>(count));
            if (content.size() > kMaxBytes) {
                return std::nullopt;
            }
        }
    }
}

bool CCacheFile::Replace(const CString& content) const {
    const CString directoryPath = Directory();
    if (directoryPath.empty() || !MakeDirectories(directoryPath)) {
        return false;
    }
    const FileDescriptor directory(
        ::open(directoryPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) {
        return false;
    }
    std::random_device entropy;
    const CString temporary = "." + m_name + "." + std::to_string(entropy()) + ".new";
    const FileDescriptor fd(::openat(directory.get(), temporary.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid()) {
        return false;
    }
    if (fd.WriteAll(content) && ::fsync(fd.get()) == 0 &&
        ::renameat(directory.get(), temporary.c_str(), directory.get(), m_name.c_str()) == 0) {
        ::fsync(directory.get());
        return true;
    }
    ::unlinkat(directory.get(), temporary.c_str(), 0);
    return false;
}
