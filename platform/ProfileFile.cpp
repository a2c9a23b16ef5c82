// What every system's settings-file code shares; the file system's side is
// in posix/ and win32/.
#include "platform/ProfileFile.h"

#include "platform/ProfileFileNames.h"

#include <algorithm>

// A bare name gets "." as its directory, as ProfileFileNames::Split decides.
CProfileFile::CProfileFile(const CString& path) {
    ProfileFileNames::Parts parts = ProfileFileNames::Split(path);
    m_directory = std::move(parts.directory);
    m_name = std::move(parts.name);
}

// The changes are applied in order to the text in memory. all_of stops at the first change Set
// refuses, and nothing is returned then.
std::optional<CString> CProfileFile::ChangedContent(const CString& content,
                                                    std::span<const ProfileChange> changes) {
    CIniDocument document(content);
    const bool allSet = std::all_of(changes.begin(), changes.end(), [&](const auto& change) {
        return document.Set(change.section, change.key, change.value);
    });
    CString changed = document.Bytes();
    // Content larger than kMaxBytes is refused as a whole, even when every change was accepted.
    if (!allSet || changed.size() > kMaxBytes) {
        return std::nullopt;
    }
    return changed;
}
