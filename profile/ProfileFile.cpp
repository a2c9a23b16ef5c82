// The settings file's write policy, once for every system: under the
// writers' lock, clear what dead writers left, read, decide, and replace the
// file only when a change changes its bytes.
#include "profile/ProfileFile.h"

#include "system/FileNames.h"
#include "system/Files.h"

#include <algorithm>

CProfileFile::CProfileFile(const CString& path) {
    // The path is split once; every call opens a new directory object from the two parts.
    FileNames::Parts parts = FileNames::Split(path);
    m_directory = std::move(parts.directory);
    m_name = std::move(parts.name);
}

CIniDocument CProfileFile::Load() const {
    CFileDirectory directory(m_directory);
    CString content;
    // Refused and Failed read as an empty document, just like a missing file.
    return directory.Read(m_name, kMaxBytes, content) == FileRead::Ok ? CIniDocument(content)
                                                                      : CIniDocument();
}

bool CProfileFile::Write(std::span<const ProfileChange> changes) const {
    CFileDirectory directory(m_directory);
    // The lock is taken before the read, so another writer cannot slip in between the read and the
    // replace.
    if (!directory.LockFor(m_name)) {
        return false;
    }
    directory.RemoveDeadTemporaries(m_name);
    CString content;
    const FileRead read = directory.Read(m_name, kMaxBytes, content);
    // A missing file is written from empty content; a refused or failed read, or a file that may
    // not be changed, fails.
    if (read != FileRead::Missing && (read != FileRead::Ok || !directory.MayChange(m_name))) {
        return false;
    }
    const std::optional<CString> changed = ChangedContent(content, changes);
    return changed &&
           (*changed == content || directory.Replace(m_name, *changed, FileSharing::AllUsers));
}

std::optional<CString> CProfileFile::ChangedContent(const CString& content,
                                                    std::span<const ProfileChange> changes) {
    CIniDocument document(content);
    // all_of stops at the first refused change, and that later gives nothing, so no partial result
    // is written.
    const bool allSet = std::all_of(changes.begin(), changes.end(), [&](const auto& change) {
        return document.Set(change.section, change.key, change.value);
    });
    CString changed = document.Bytes();
    // The limit applies to the encoded bytes, which UTF-16 can make about twice as long as the
    // text.
    if (!allSet || changed.size() > kMaxBytes) {
        return std::nullopt;
    }
    return changed;
}
