/*
 * Reads and replaces one file named relative to an open directory descriptor. Read refuses
 * symbolic links, non-regular files and anything over the size limit, and checks the limit again
 * while reading. Replace writes a uniquely named temporary file beside the target, flushes it and
 * renames it over the target, removing the temporary on any failure.
 */
#include "platform/posix/RegularFile.h"

#include "platform/ProfileFileNames.h"
#include "platform/posix/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace RegularFile {
namespace {

struct Temporary {
    CString name;
    int fd = -1;
};

// Creates a file under a fresh random name beside the file.
Temporary CreateTemporary(int directoryFd, const CString& name) {
    std::random_device entropy;
    // With O_EXCL a name that already exists fails with EEXIST, and only that earns another random
    // name; after 16 tries, or on any other error, fd stays -1.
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

} // namespace

ReadResult Read(int directoryFd, const CString& name, std::size_t maxBytes, CString& content,
                struct stat& status) {
    const FileDescriptor fd(
        ::openat(directoryFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        // O_NOFOLLOW on a symbolic link fails with ELOOP, which counts as refused rather than
        // failed.
        return errno == ENOENT ? ReadResult::Missing
                               : (errno == ELOOP ? ReadResult::Refused : ReadResult::Failed);
    }
    if (::fstat(fd.get(), &status) != 0) {
        return ReadResult::Failed;
    }
    // fstat on the opened descriptor checks the very file that will be read, so the size limit
    // applies before any byte is appended.
    if (!S_ISREG(status.st_mode) || status.st_size > static_cast<off_t>(maxBytes)) {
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
        if (content.size() > maxBytes) { // it grew while being read
            return ReadResult::Refused;
        }
    }
}

bool Replace(int directoryFd, const CString& name, const CString& content, mode_t mode) {
    const Temporary temporary = CreateTemporary(directoryFd, name);
    if (temporary.fd < 0) {
        return false;
    }
    const FileDescriptor fd(temporary.fd);
    // FAT and SMB mounts hold no Unix modes and refuse the change (ENOSYS,
    // EPERM); the file is still replaced whole, so the change stands.
    static_cast<void>(::fchmod(fd.get(), mode));
    // The data is synced before the rename, so after a crash the name holds the old file or the
    // complete new one.
    if (fd.WriteAll(content) && ::fsync(fd.get()) == 0 &&
        ::renameat(directoryFd, temporary.name.c_str(), directoryFd, name.c_str()) == 0) {
        ::fsync(directoryFd); // make the rename itself durable
        return true;
    }
    ::unlinkat(directoryFd, temporary.name.c_str(), 0);
    return false;
}

} // namespace RegularFile
