// A file read in pieces on POSIX systems.
#include "system/FileReader.h"

#include "system/posix/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Not blocking on a FIFO; only a plain file counts.
int OpenPlainFile(const CString& path, struct stat& status) {
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer. Anything that fstat shows
    // is not a plain file is closed and gives -1.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

struct CFileReader::System {
    explicit System(const CString& path) : fd(OpenPlainFile(path, status)) {}

    struct stat status {}; // before fd: opening fills it
    FileDescriptor fd;
    bool failed = false;
};

CFileReader::CFileReader(const CString& path) : m_system(new System(path)) {}

CFileReader::~CFileReader() = default;

bool CFileReader::IsOpen() const {
    return m_system->fd.valid();
}

std::uint64_t CFileReader::Size() const {
    // The size fstat saw at opening: growth afterwards is not seen.
    return IsOpen() ? static_cast<std::uint64_t>(m_system->status.st_size) : 0;
}

std::size_t CFileReader::Read(char* buffer, std::size_t size) {
    while (IsOpen() && !m_system->failed) {
        const ssize_t count = ::read(m_system->fd.get(), buffer, size);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        // A read interrupted by a signal is retried. Any other error sets failed, and every later
        // Read then returns 0 at once.
        m_system->failed = errno != EINTR;
    }
    return 0;
}

bool CFileReader::Failed() const {
    // A file that never opened counts as failed, so a caller can tell it from an empty file.
    return !IsOpen() || m_system->failed;
}

bool CFileReader::IsSameFile(const CString& path) const {
    struct stat other {};
    // stat follows links, so a link to this file shows the same device and inode as the opening
    // fstat did.
    return IsOpen() && ::stat(path.c_str(), &other) == 0 &&
           other.st_dev == m_system->status.st_dev && other.st_ino == m_system->status.st_ino;
}
