/*
 * Each call resolves the user cache directory afresh and hands the named file to CFileDirectory.
 * An empty directory path makes every call fail quietly, giving nothing, false or an empty list.
 */
#include "rates/CacheFile.h"

#include "system/Files.h"

CCacheFile::CCacheFile(const CString& name) : m_name(name) {}

std::optional<CString> CCacheFile::Read() const {
    const CString directory = UserCacheDirectory();
    CString content;
    // Any read result other than Ok gives nothing, so a caller cannot tell a missing file from an
    // unreadable or oversized one.
    if (directory.empty() ||
        CFileDirectory(directory).Read(m_name, kMaxBytes, content) != FileRead::Ok) {
        return std::nullopt;
    }
    return content;
}

bool CCacheFile::Replace(const CString& content) const {
    const CString directory = UserCacheDirectory();
    // The && chain stops at the first failure: if the directory cannot be made, nothing is
    // written.
    return !directory.empty() && MakeDirectories(directory, FileSharing::ThisUser) &&
           CFileDirectory(directory).Replace(m_name, content, FileSharing::ThisUser);
}

bool CCacheFile::Remove() const {
    const CString directory = UserCacheDirectory();
    return !directory.empty() && CFileDirectory(directory).Remove(m_name);
}

std::vector<CString> CCacheFile::Names(std::string_view prefix) {
    const CString directory = UserCacheDirectory();
    return directory.empty() ? std::vector<CString>() : CFileDirectory(directory).Names(prefix);
}
