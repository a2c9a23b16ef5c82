#pragma once

#include "platform/String.h"

#include <cstdint>
#include <string_view>

// The application object: the program's one anchor in the platform. It owns
// the names derived at start-up and serves the settings operations from the
// INI file named by m_pszProfileName.
class CWinApp {
public:
    CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    // The key's text; the default when the file, the section or the key is
    // missing. An empty value reads as empty text.
    CString GetProfileString(std::string_view section, std::string_view entry,
                             std::string_view defaultValue = {}) const;
    // The key's leading decimal number (0 when it has none), wrapping to 32
    // bits; the default when the file, the section or the key is missing.
    std::uint32_t GetProfileInt(std::string_view section, std::string_view entry,
                                std::int32_t defaultValue) const;
    // True only when the value reached the file.
    bool WriteProfileString(std::string_view section, std::string_view entry,
                            std::string_view value) const;
    bool WriteProfileInt(std::string_view section, std::string_view entry, std::int32_t value) const;

    // A name without a directory is a file in the shared settings directory;
    // a name with one is used as it is.
    CString m_pszProfileName;

private:
    CString ProfilePath() const;
    bool IsInSettingsDirectory() const;
};

// The one application object, or null before it is constructed.
CWinApp* AfxGetApp();
