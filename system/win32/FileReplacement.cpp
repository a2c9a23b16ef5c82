// A file replaced whole on Windows: the temporary file beside it, moved over
// it with MoveFileExW once it is whole.
#include "system/FileReplacement.h"

#include "system/FileNames.h"
#include "system/win32/HeldDirectory.h"

#include <random>
#include <vector>

namespace {

// Writes reach the file in pieces of this many bytes.
constexpr std::size_t kBuffer = 1 << 16;

} // namespace

struct CFileReplacement::System {
    explicit System(std::wstring path) : target(std::move(path)) {}

    std::wstring target;
    std::wstring temporary;
    Handle file{INVALID_HANDLE_VALUE};
    std::vector<char> pending;
    bool failed = false;

    bool Flush() {
        failed = failed || !file.WriteAll(std::string_view(pending.data(), pending.size()));
        pending.clear();
        return !failed;
    }
};

// Windows gives the file the folder's inherited access whatever the sharing:
// the shared settings folder's grants every user its change.
CFileReplacement::CFileReplacement(const CFileDirectory& directory, const CString& name,
                                   FileSharing /*sharing*/)
    : m_system(new System(Join(directory.m_system->path, name))) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16 && !m_system->file.valid(); ++attempt) {
        m_system->temporary =
            Join(directory.m_system->path, FileNames::TemporaryName(name, entropy()));
        m_system->file = Handle(::CreateFileW(m_system->temporary.c_str(), GENERIC_WRITE, 0,
                                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!m_system->file.valid() && ::GetLastError() != ERROR_FILE_EXISTS) {
            break;
        }
    }
    m_system->pending.reserve(kBuffer);
}

CFileReplacement::~CFileReplacement() {
    Abandon();
}

bool CFileReplacement::IsOpen() const {
    return m_system->file.valid();
}

bool CFileReplacement::Write(std::string_view bytes) {
    if (!IsOpen()) {
        return false;
    }
    m_system->pending.insert(m_system->pending.end(), bytes.begin(), bytes.end());
    return m_system->pending.size() < kBuffer || m_system->Flush();
}

bool CFileReplacement::Commit() {
    if (!IsOpen() || !m_system->Flush() || !::FlushFileBuffers(m_system->file.get())) {
        Abandon();
        return false;
    }
    m_system->file.Close();
    if (!::MoveFileExW(m_system->temporary.c_str(), m_system->target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(m_system->temporary.c_str());
        return false;
    }
    return true;
}

void CFileReplacement::Abandon() {
    if (m_system->file.valid()) {
        m_system->file.Close();
        ::DeleteFileW(m_system->temporary.c_str());
    }
}
