// The file system on POSIX systems: directories held open by descriptor,
// every step relative to it, no link followed.
#include "system/Files.h"

#include "system/FileNames.h"
#include "system/FileReplacement.h"
#include "system/posix/FileDescriptor.h"
#include "system/posix/HeldDirectory.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// How long a write waits for another copy of the program to finish its own.
constexpr auto kLockTimeout = std::chrono::seconds(5);

bool IsDirectory(const CString& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

CString HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/') {
        return home;
    }
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

} // namespace

Temporary CreateTemporary(int directoryFd, const CString& name, mode_t mode) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        CString candidate = FileNames::TemporaryName(name, entropy());
        const int fd = ::openat(directoryFd, candidate.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            return {std::move(candidate), fd};
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

CFileDirectory::CFileDirectory(const CString& path)
    : m_system(new System{
          FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), false, {}}) {}

CFileDirectory::~CFileDirectory() {
    if (m_system->locked) {
        ::flock(m_system->directory.get(), LOCK_UN);
    }
}

// flock on the directory, by its descriptor.
bool CFileDirectory::LockFor(const CString& /*name*/) {
    if (!m_system->directory.valid()) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kLockTimeout;
    while (::flock(m_system->directory.get(), LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) ||
            std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_system->locked = true;
    return true;
}

std::vector<CString> CFileDirectory::Names(std::string_view prefix) const {
    std::vector<CString> names;
    const int listFd = ::dup(m_system->directory.get());
    if (listFd < 0) {
        return names;
    }
    DIR* directory = ::fdopendir(listFd);
    if (directory == nullptr) {
        ::close(listFd);
        return names;
    }
    ::rewinddir(directory);
    while (const dirent* entry = ::readdir(directory)) {
        if (std::string_view(entry->d_name).starts_with(prefix)) {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(directory);
    return names;
}

// unlinkat removes a link itself, never what it points to.
bool CFileDirectory::Remove(const CString& name) const {
    return ::unlinkat(m_system->directory.get(), name.c_str(), 0) == 0 || errno == ENOENT;
}

// Opened without following a link and without blocking on a FIFO.
FileRead CFileDirectory::Read(const CString& name, std::size_t maxBytes, CString& content) {
    if (!m_system->directory.valid()) {
        return FileRead::Failed;
    }
    const FileDescriptor fd(::openat(m_system->directory.get(), name.c_str(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        return errno == ENOENT ? FileRead::Missing
                               : (errno == ELOOP ? FileRead::Refused : FileRead::Failed);
    }
    struct stat& status = m_system->read;
    if (::fstat(fd.get(), &status) != 0) {
        return FileRead::Failed;
    }
    if (!S_ISREG(status.st_mode) || status.st_size > static_cast<off_t>(maxBytes)) {
        return FileRead::Refused;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0) {
            return FileRead::Ok;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FileRead::Failed;
        }
        content.append(buffer, static_cast<std::size_t>(count));
        if (content.size() > maxBytes) { // it grew while being read
            return FileRead::Refused;
        }
    }
}

// Opening the file for writing asks the system (without changing it); a
// file without any write permission is read-only even for the
// administrator, as on Windows.
bool CFileDirectory::MayChange(const CString& name) const {
    const FileDescriptor fd(::openat(m_system->directory.get(), name.c_str(),
                                     O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    return fd.valid() && ::fstat(fd.get(), &status) == 0 &&
           status.st_dev == m_system->read.st_dev && status.st_ino == m_system->read.st_ino &&
           (status.st_mode & 0222) != 0;
}

bool CFileDirectory::Replace(const CString& name, const CString& content,
                             FileSharing sharing) const {
    CFileReplacement replacement(*this, name, sharing);
    return replacement.Write(content) && replacement.Commit();
}

namespace {

// Creates path with the mode and its missing parents with parentMode, both
// as the umask leaves them.
bool MakeDirectoryTree(const CString& path, mode_t mode, mode_t parentMode) {
    if (IsDirectory(path)) {
        return true;
    }
    const std::size_t slash = path.find_last_of('/');
    if (slash != CString::npos && slash > 0 &&
        !MakeDirectoryTree(path.substr(0, slash), parentMode, parentMode)) {
        return false;
    }
    return ::mkdir(path.c_str(), mode) == 0 || (errno == EEXIST && IsDirectory(path));
}

} // namespace

// The user's own directories are the user's alone. The shared directory's
// missing parents get the usual 0755, and it gets every user's access
// despite the umask; a filesystem without Unix modes (FAT, SMB) refuses the
// mode, and the directory serves as it is.
bool MakeDirectories(const CString& path, FileSharing sharing) {
    if (sharing == FileSharing::ThisUser) {
        return MakeDirectoryTree(path, 0700, 0700);
    }
    const bool existed = IsDirectory(path);
    if (!MakeDirectoryTree(path, 0777, 0755)) {
        return false;
    }
    if (!existed) {
        static_cast<void>(::chmod(path.c_str(), 0777));
    }
    return true;
}

// The XDG base directory rule: a relative XDG_CACHE_HOME is ignored.
CString UserCacheDirectory() {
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

std::string_view PathSeparators() {
    return "/";
}
