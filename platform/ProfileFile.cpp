#include "platform/ProfileFile.h"

#include "platform/IniDocument.h"
#include "platform/TextEncoding.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

// How long a write waits for another copy of the program to finish its own.
constexpr auto kLockTimeout = std::chrono::seconds(5);

// flock on the directory: the settings file itself is replaced by each write,
// so a lock on it would be held on an inode that is no longer the file.
bool LockDirectory(int directoryFd, int operation) {
    const auto deadline = std::chrono::steady_clock::now() + kLockTimeout;
    while (::flock(directoryFd, operation | LOCK_NB) != 0) {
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
// regular file counts. A missing file reads as empty.
ReadResult ReadRegularFile(int directoryFd, const CString& name, CString& content) {
    const FileDescriptor fd(
        ::openat(directoryFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        return errno == ENOENT ? ReadResult::Missing
                               : (errno == ELOOP ? ReadResult::Refused : ReadResult::Failed);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        return ReadResult::Failed;
    }
    if (!S_ISREG(status.st_mode)) {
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
    }
}

bool WriteAll(int fd, const CString& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t count = ::write(fd, content.data() + done, content.size() - done);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// Every user of the machine may change the shared settings again.
constexpr mode_t kSharedFileMode = 0666;

struct Temporary {
    CString name;
    int fd = -1;
};

// Creates a file under a fresh random name beside the settings file.
Temporary CreateTemporary(int directoryFd, const CString& name) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        CString candidate = "." + name + "." + std::to_string(entropy()) + ".tmp";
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

bool ReplaceAtomically(int directoryFd, const CString& name, const CString& content,
                       bool& renameRefused) {
    const Temporary temporary = CreateTemporary(directoryFd, name);
    if (temporary.fd < 0) {
        return false;
    }
    const FileDescriptor fd(temporary.fd);
    const bool written = WriteAll(fd.get(), content) && ::fchmod(fd.get(), kSharedFileMode) == 0 &&
                         ::fsync(fd.get()) == 0;
    if (written &&
        ::renameat(directoryFd, temporary.name.c_str(), directoryFd, name.c_str()) == 0) {
        ::fsync(directoryFd); // make the rename itself durable
        return true;
    }
    renameRefused = written && (errno == EPERM || errno == EACCES);
    ::unlinkat(directoryFd, temporary.name.c_str(), 0);
    return false;
}

// In a directory with the sticky bit (like /tmp) only a file's owner may
// replace it, but a shared settings file is writable by all: rewrite it in
// place. This can leave a torn file if the program dies midway, so it is
// only the fallback. A file with other hard links is left alone: writing
// into it would change a file elsewhere.
bool RewriteInPlace(int directoryFd, const CString& name, const CString& content) {
    const FileDescriptor fd(
        ::openat(directoryFd, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_nlink != 1) {
        return false;
    }
    return WriteAll(fd.get(), content) &&
           ::ftruncate(fd.get(), static_cast<off_t>(content.size())) == 0 && ::fsync(fd.get()) == 0;
}

} // namespace

CProfileFile::CProfileFile(CString path) {
    const std::size_t slash = path.rfind('/');
    if (slash == CString::npos) {
        m_directory = ".";
        m_name = std::move(path);
    } else {
        m_directory = slash == 0 ? "/" : path.substr(0, slash);
        m_name = path.substr(slash + 1);
    }
}

std::optional<CString> CProfileFile::Read(std::string_view section, std::string_view key) const {
    const FileDescriptor directory(::open(m_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) {
        return std::nullopt;
    }
    // Shared, so that an in-place rewrite is never read half done.
    const bool locked = LockDirectory(directory.get(), LOCK_SH);
    CString content;
    const ReadResult result = ReadRegularFile(directory.get(), m_name, content);
    if (locked) {
        ::flock(directory.get(), LOCK_UN);
    }
    if (result != ReadResult::Ok) {
        return std::nullopt;
    }
    const CIniDocument document(content);
    const auto value = document.Find(section, key);
    if (!value) {
        return std::nullopt;
    }
    return FileTextToUtf8(*value);
}

bool CProfileFile::Write(std::string_view section, std::string_view key,
                         std::string_view value) const {
    const FileDescriptor directory(::open(m_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid() || !LockDirectory(directory.get(), LOCK_EX)) {
        return false;
    }
    CString content;
    const ReadResult result = ReadRegularFile(directory.get(), m_name, content);
    bool written = false;
    if (result == ReadResult::Ok || result == ReadResult::Missing) {
        CIniDocument document(content);
        if (document.Set(section, key, value)) {
            const CString changed = document.Text();
            bool renameRefused = false;
            written = changed == content ||
                      ReplaceAtomically(directory.get(), m_name, changed, renameRefused) ||
                      (renameRefused && result == ReadResult::Ok &&
                       RewriteInPlace(directory.get(), m_name, changed));
        }
    }
    ::flock(directory.get(), LOCK_UN);
    return written;
}
