#include "platform/ProfileFile.h"

#include "platform/ProfileFileNames.h"
#include "platform/posix/FileDescriptor.h"
#include "platform/posix/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// How long a write waits for another copy of the program to finish its own.
constexpr auto kLockTimeout = std::chrono::seconds(5);

// flock on the directory: the settings file itself is replaced by each write,
// so a lock on it would be held on an inode that is no longer the file.
bool LockDirectory(int directoryFd) {
    const auto deadline = std::chrono::steady_clock::now() + kLockTimeout;
    while (::flock(directoryFd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) ||
            std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Whether this user may change the file that was read: opening it for
// writing asks the system (without changing it); a file without any write
// permission is read-only even for the administrator, as on Windows.
bool MayChange(int directoryFd, const CString& name, const struct stat& read) {
    const FileDescriptor fd(
        ::openat(directoryFd, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    return fd.valid() && ::fstat(fd.get(), &status) == 0 && status.st_dev == read.st_dev &&
           status.st_ino == read.st_ino && (status.st_mode & 0222) != 0;
}

// Every user of the machine may change the shared settings again.
constexpr mode_t kSharedFileMode = 0666;

// Called under the exclusive lock: no living writer has a temporary file
// then, so any that exists was left by a writer that died.
void RemoveDeadWritersFiles(int directoryFd, const CString& name) {
    const int listFd = ::dup(directoryFd);
    if (listFd < 0) {
        return;
    }
    DIR* directory = ::fdopendir(listFd);
    if (directory == nullptr) {
        ::close(listFd);
        return;
    }
    ::rewinddir(directory);
    while (const dirent* entry = ::readdir(directory)) {
        if (ProfileFileNames::IsTemporaryOf(entry->d_name, name)) {
            ::unlinkat(directoryFd, entry->d_name, 0);
        }
    }
    ::closedir(directory);
}

} // namespace

CIniDocument CProfileFile::Load() const {
    const FileDescriptor directory(::open(m_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    CString content;
    struct stat status {};
    if (!directory.valid() || RegularFile::Read(directory.get(), m_name, kMaxBytes, content,
                                                status) != RegularFile::ReadResult::Ok) {
        return {};
    }
    return CIniDocument(content);
}

bool CProfileFile::Write(std::span<const ProfileChange> changes) const {
    const FileDescriptor directory(::open(m_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid() || !LockDirectory(directory.get())) {
        return false;
    }
    RemoveDeadWritersFiles(directory.get(), m_name);
    CString content;
    struct stat status {};
    const RegularFile::ReadResult result =
        RegularFile::Read(directory.get(), m_name, kMaxBytes, content, status);
    bool written = false;
    if (result == RegularFile::ReadResult::Missing ||
        (result == RegularFile::ReadResult::Ok && MayChange(directory.get(), m_name, status))) {
        const std::optional<CString> changed = ChangedContent(content, changes);
        written =
            changed && (*changed == content ||
                        RegularFile::Replace(directory.get(), m_name, *changed, kSharedFileMode));
    }
    ::flock(directory.get(), LOCK_UN);
    return written;
}
