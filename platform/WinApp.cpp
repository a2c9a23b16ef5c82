/*
 * Holds the program's single application object and its settings, message-box and help services.
 * The constructor registers the object for AfxGetApp. Profile reads and writes each open a
 * CProfileFile at a path made from the profile name, which SetNamesFromExecutable sets along with
 * the application and help-file names. DoMessageBox records the help context for as long as a box
 * shows, and WinHelp reports a failed help launch with such a box.
 */
#include "platform/WinApp.h"

#include "platform/Help.h"
#include "platform/Ids.h"
#include "platform/MessageBox.h"
#include "platform/PlatformStrings.h"
#include "platform/ProfileFile.h"
#include "platform/SharedDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

// Set by the constructor and cleared by the destructor; a second object while one lives aborts the
// program.
CWinApp* g_application = nullptr;

// The integer reading of a settings value: an optional sign and the leading
// decimal digits, wrapping modulo 2^32 like the 32-bit platform it mirrors.
std::uint32_t LeadingInteger(std::string_view text) {
    std::size_t pos = 0;
    const bool negative = pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        ++pos;
    }
    std::uint32_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10u + static_cast<std::uint32_t>(text[pos] - '0');
    }
    // Examples: "12abc" gives 12, "abc" or "" gives 0, and "-5" gives 0u - 5 = 4294967291.
    // "4294967296" wraps to 0.
    return negative ? 0u - value : value;
}

} // namespace

CWinApp::CWinApp() {
    if (g_application != nullptr) {
        std::fputs("CWinApp: a program has exactly one application object\n", stderr);
        std::abort();
    }
    g_application = this;
}

CWinApp::~CWinApp() {
    g_application = nullptr;
}

CWinApp* AfxGetApp() {
    return g_application;
}

bool CWinApp::IsInSettingsDirectory() const {
    // A name without '/' is a bare file name in the shared settings directory; any '/' makes it a
    // path used as it stands.
    return m_pszProfileName.find('/') == CString::npos;
}

CString CWinApp::ProfilePath() const {
    return IsInSettingsDirectory() ? SettingsDirectory() + "/" + m_pszProfileName
                                   : m_pszProfileName;
}

CString CWinApp::GetProfileString(std::string_view section, std::string_view entry,
                                  std::string_view defaultValue) const {
    // A new CProfileFile is made on each call, so every read goes to the file on disk.
    std::optional<CString> value = CProfileFile(ProfilePath()).Read(section, entry);
    return value ? std::move(*value) : CString(defaultValue);
}

std::uint32_t CWinApp::GetProfileInt(std::string_view section, std::string_view entry,
                                     std::int32_t defaultValue) const {
    const std::optional<CString> value = CProfileFile(ProfilePath()).Read(section, entry);
    // The default is cast as it is: -1 gives 0xFFFFFFFF.
    return value ? LeadingInteger(*value) : static_cast<std::uint32_t>(defaultValue);
}

bool CWinApp::WriteProfileString(std::string_view section, std::string_view entry,
                                 std::string_view value) const {
    // Only the shared directory is created on demand; a profile path with its own directory must
    // already exist.
    if (IsInSettingsDirectory() && !EnsureSharedDirectory(SettingsDirectory())) {
        return false;
    }
    return CProfileFile(ProfilePath()).Write(section, entry, value);
}

bool CWinApp::WriteProfileInt(std::string_view section, std::string_view entry,
                              std::int32_t value) const {
    return WriteProfileString(section, entry, std::to_string(value));
}

void CWinApp::SetNamesFromExecutable(const CString& path) {
    const std::filesystem::path executable(path);
    // For ".../Prog.exe" the names become "Prog", the help file ".../Prog.HLP" beside the
    // executable, and the profile "Prog.INI". Having no '/', that profile lives in the settings
    // directory.
    m_pszExeName = executable.stem().string();
    m_pszAppName = m_pszExeName;
    m_pszHelpFilePath = (executable.parent_path() / (m_pszExeName + ".HLP")).string();
    m_pszProfileName = m_pszExeName + ".INI";
}

int CWinApp::DoMessageBox(const CString& prompt, unsigned type, unsigned helpContext) {
    // While the box shows, help asks for its context.
    const unsigned outerContext = m_dwPromptContext;
    m_dwPromptContext = helpContext;
    const int result = ShowToolkitMessageBox(m_pszAppName, prompt, type);
    // Restoring the outer context lets boxes nest, each returning help to its caller's context.
    m_dwPromptContext = outerContext;
    return result;
}

bool CWinApp::OnCmdMsg(int /*nID*/, bool /*bExecute*/) {
    // The base application handles no commands.
    return false;
}

void CWinApp::WinHelp(unsigned dwData, unsigned nCmd) {
    if (!ShowToolkitHelp(m_pszHelpFilePath, nCmd, dwData)) {
        // The failure box carries a prompt help context, HID_BASE_PROMPT plus the string's id.
        AfxMessageBox(PlatformString(AFX_IDP_FAILED_TO_LAUNCH_HELP), MB_ICONEXCLAMATION | MB_OK,
                      HID_BASE_PROMPT + AFX_IDP_FAILED_TO_LAUNCH_HELP);
    }
}
