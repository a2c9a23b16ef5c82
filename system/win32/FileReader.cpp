// A file read in pieces on Windows, by its wide path.
#include "system/FileReader.h"

#include "system/win32/FileHandle.h"
#include "system/win32/WideText.h"
#include "system/win32/WindowsApi.h"

// The file of an open handle, as the volume and the file's index name it.
struct FileIdentity {
    // The volume serial and the 64-bit file index name a file whatever path opened it. Size is
    // taken when the file is opened.
    DWORD volume = 0;
    DWORD high = 0;
    DWORD low = 0;
    std::uint64_t size = 0;
};

namespace {

bool IdentityOf(HANDLE file, FileIdentity& identity) {
    BY_HANDLE_FILE_INFORMATION information{};
    // A directory counts as a failure, so the reader never reports one as open.
    if (!::GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh,
                information.nFileIndexLow,
                (std::uint64_t(information.nFileSizeHigh) << 32) | information.nFileSizeLow};
    return true;
}

HANDLE OpenForReading(const CString& path) {
    // The share flags let others write, rename or delete the file while it is being read.
    return ::CreateFileW(Widen(path).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

} // namespace

struct CFileReader::System {
    explicit System(const CString& path) : file(OpenForReading(path)) {
        // A handle whose identity cannot be read is closed, so IsOpen is false and Size is 0.
        if (file.valid() && !IdentityOf(file.get(), identity)) {
            file.Close();
        }
    }

    Handle file;
    FileIdentity identity;
    // Once set, failed stays set: every later Read returns 0 without calling ReadFile.
    bool failed = false;
};

CFileReader::CFileReader(const CString& path) : m_system(new System(path)) {}

CFileReader::~CFileReader() = default;

bool CFileReader::IsOpen() const {
    return m_system->file.valid();
}

std::uint64_t CFileReader::Size() const {
    return IsOpen() ? m_system->identity.size : 0;
}

std::size_t CFileReader::Read(char* buffer, std::size_t size) {
    DWORD read = 0;
    // Requests are capped at 1 GiB to fit a DWORD. A return of 0 means end of file or failure, and
    // Failed tells which.
    if (!IsOpen() || m_system->failed ||
        !::ReadFile(m_system->file.get(), buffer,
                    static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30)), &read, nullptr)) {
        m_system->failed = true;
        return 0;
    }
    return read;
}

bool CFileReader::Failed() const {
    return !IsOpen() || m_system->failed;
}

bool CFileReader::IsSameFile(const CString& path) const {
    const Handle other(OpenForReading(path));
    FileIdentity identity;
    // Only volume and index are compared, not size, so the same file still matches after it has
    // grown.
    return IsOpen() && other.valid() && IdentityOf(other.get(), identity) &&
           identity.volume == m_system->identity.volume &&
           identity.high == m_system->identity.high && identity.low == m_system->identity.low;
}
