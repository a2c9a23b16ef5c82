#include "platform/ProfileFile.h"

#include "platform/ProfileFileNames.h"
#include "platform/posix/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <random>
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

enum class ReadResult { Ok, Missing, Refused, Failed };

// Opens without following a link and without blocking on a FIFO; only a
// regular file of at most kMaxBytes counts. A missing file reads as empty.
ReadResult ReadRegularFile(int directoryFd, const CString& name, CString& content,
                           struct stat& status) {
    const FileDescriptor fd(
        ::openat(directoryFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        return errno == ENOENT ? ReadResult::Missing
                               : (errno == ELOOP ? ReadResult::Refused : ReadResult::Failed);
    }
    if (::fstat(fd.get(), &status) != 0) {
        return ReadResult::Failed;
    }
    if (!S_ISREG(status.st_mode) || status.st_size > static_cast<off_t>(CProfileFile::kMaxBytes)) {
        return ReadResult::Refused;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0) {
            return ReadResult::Ok;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ReadResult::Failed;
        }
        content.append(buffer, static_cast<std::size_t>(count));
        if (content.size() > CProfileFile::kMaxBytes) { // it grew while being read
            return ReadResult::Refused;
        }
    }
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

struct Temporary {
    CString name;
    int fd = -1;
};

// Creates a file under a fresh random name beside the settings file.
Temporary CreateTemporary(int directoryFd, const CString& name) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        CString candidate = ProfileFileNames::TemporaryName(name, entropy());
        const int fd = ::openat(directoryFd, candidate.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            return {std::move(candidate), fd};
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

bool ReplaceAtomically(int directoryFd, const CString& name, const CString& content) {
    const Temporary temporary = CreateTemporary(directoryFd, name);
    if (temporary.fd < 0) {
        return false;
    }
    const FileDescriptor fd(temporary.fd);
    // FAT and SMB mounts hold no Unix modes and refuse the change (ENOSYS,
    // EPERM); the file is still replaced whole, so the user's change stands.
    static_cast<void>(::fchmod(fd.get(), kSharedFileMode));
    if (fd.WriteAll(content) && ::fsync(fd.get()) == 0 &&
        ::renameat(directoryFd, temporary.name.c_str(), directoryFd, name.c_str()) == 0) {
        ::fsync(directoryFd); // make the rename itself durable
        return true;
    }
    ::unlinkat(directoryFd, temporary.name.c_str(), 0);
    return false;
}

} // namespace

CIniDocument CProfileFile::Load() const {
    const FileDescriptor directory(::open(m_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    CString content;
    struct stat status {};
    if (!directory.valid() ||
        ReadRegularFile(directory.get(), m_name, content, status) != ReadResult::Ok) {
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
    const ReadResult result = ReadRegularFile(directory.get(), m_name, content, status);
    bool written = false;
    if (result == ReadResult::Missing ||
        (result == ReadResult::Ok && MayChange(directory.get(), m_name, status))) {
        const std::optional<CString> changed = ChangedContent(content, changes);
        written = changed &&
                  (*changed == content || ReplaceAtomically(directory.get(), m_name, *changed));
    }
    ::flock(directory.get(), LOCK_UN);
    return written;
}
