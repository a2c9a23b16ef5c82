// A file replaced whole on POSIX systems: the temporary file is made and
// renamed relative to the directory held, never through a link.
#include "system/FileReplacement.h"

#include "system/posix/HeldDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

// Writes reach the file in pieces of this many bytes.
constexpr std::size_t kBuffer = 1 << 16;

} // namespace

struct CFileReplacement::System {
    System(int directoryFd, const CString& fileName) : directory(directoryFd), name(fileName) {}

    FileDescriptor directory;
    CString name;
    CString temporaryName;
    std::unique_ptr<FileDescriptor> file; // null: none, or no more
    std::vector<char> pending;
    bool failed = false;

    bool Flush() {
        failed = failed || !file->WriteAll(std::string_view(pending.data(), pending.size()));
        pending.clear();
        return !failed;
    }
};

// The settings are every user's (0666 whatever the umask, set below), the
// cache the user's own (0600); a file the user names gets what the umask
// leaves of 0666.
CFileReplacement::CFileReplacement(const CFileDirectory& directory, const CString& name,
                                   FileSharing sharing)
    : m_system(new System(::dup(directory.m_system->directory.get()), name)) {
    const mode_t mode = sharing == FileSharing::ThisUser ? 0600 : 0666;
    if (!m_system->directory.valid()) {
        return;
    }
    const Temporary temporary = CreateTemporary(m_system->directory.get(), name, mode);
    if (temporary.fd < 0) {
        return;
    }
    m_system->temporaryName = temporary.name;
    m_system->file = std::make_unique<FileDescriptor>(temporary.fd);
    if (sharing == FileSharing::AllUsers) {
        // FAT and SMB mounts hold no Unix modes and refuse the change
        // (ENOSYS, EPERM); the file is still replaced whole.
        static_cast<void>(::fchmod(temporary.fd, 0666));
    }
    m_system->pending.reserve(kBuffer);
}

CFileReplacement::~CFileReplacement() {
    Abandon();
}

bool CFileReplacement::IsOpen() const {
    return m_system->file != nullptr;
}

bool CFileReplacement::Write(std::string_view bytes) {
    if (!IsOpen()) {
        return false;
    }
    m_system->pending.insert(m_system->pending.end(), bytes.begin(), bytes.end());
    return m_system->pending.size() < kBuffer || m_system->Flush();
}

bool CFileReplacement::Commit() {
    const int directoryFd = m_system->directory.get();
    if (!IsOpen() || !m_system->Flush() || ::fsync(m_system->file->get()) != 0 ||
        ::renameat(directoryFd, m_system->temporaryName.c_str(), directoryFd,
                   m_system->name.c_str()) != 0) {
        Abandon();
        return false;
    }
    ::fsync(directoryFd); // make the rename itself durable
    m_system->file.reset();
    return true;
}

void CFileReplacement::Abandon() {
    if (m_system->file == nullptr) {
        return;
    }
    m_system->file.reset();
    ::unlinkat(m_system->directory.get(), m_system->temporaryName.c_str(), 0);
}
