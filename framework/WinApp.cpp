/*
 * Keeps the single application object reachable process-wide and serves its settings, names,
 * message boxes and help. Settings reads go through ProfileDocument, which reuses a running
 * CProfileBatch's one reading of the file or loads a fresh one per call. Writes either join the
 * batch's list or go straight to WriteProfileChanges, which creates the shared settings directory
 * when the profile name needs it. The settings and help calls use the names that
 * SetNamesFromExecutable derives. Message boxes and help go to the installed window system, and
 * m_dwPromptContext marks the box on screen.
 */
#include "framework/WinApp.h"

#include "framework/Ids.h"
#include "framework/PlatformStrings.h"
#include "framework/ProfileBatch.h"
#include "framework/WindowSystem.h"
#include "profile/ProfileFile.h"
#include "system/Files.h"
#include "system/SharedDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

CWinApp* g_application = nullptr;

} // namespace

CWinApp::CWinApp() {
    // Constructing a second application object aborts, so AfxGetApp has one answer at a time.
    if (g_application != nullptr) {
        std::fputs("CWinApp: a program has exactly one application object\n", stderr);
        std::abort();
    }
    g_application = this;
}

CWinApp::~CWinApp() {
    // From here on AfxGetApp yields null again.
    g_application = nullptr;
}

CWinApp* AfxGetApp() {
    return g_application;
}

bool CWinApp::IsInSettingsDirectory() const {
    // A profile name containing no separator character counts as a bare file name.
    return m_pszProfileName.find_first_of(PathSeparators()) == CString::npos;
}

CString CWinApp::ProfilePath() const {
    // The settings directory and the name are joined with the first separator character.
    return IsInSettingsDirectory()
               ? SettingsDirectory() + PathSeparators().front() + m_pszProfileName
               : m_pszProfileName;
}

const CIniDocument& CWinApp::ProfileDocument(std::optional<CIniDocument>& unbatched) const {
    // Inside a batch the reading is kept in the batch, loaded at the first read and reused by
    // later ones. Outside a batch, the caller's empty optional is filled, so each call reads the
    // file afresh.
    std::optional<CIniDocument>& document =
        m_pProfileBatch != nullptr ? m_pProfileBatch->m_document : unbatched;
    if (!document) {
        document = CProfileFile(ProfilePath()).Load();
    }
    return *document;
}

CString CWinApp::GetProfileString(std::string_view section, std::string_view entry,
                                  std::string_view defaultValue) const {
    std::optional<CIniDocument> unbatched;
    std::optional<CString> value = ProfileDocument(unbatched).Read(section, entry);
    // An absent key yields the default, while a present empty value yields empty text.
    return value ? std::move(*value) : CString(defaultValue);
}

std::uint32_t CWinApp::GetProfileInt(std::string_view section, std::string_view entry,
                                     std::int32_t defaultValue) const {
    std::optional<CIniDocument> unbatched;
    const std::optional<std::string_view> text = ProfileDocument(unbatched).Find(section, entry);
    // The signed default is converted to unsigned, so a default of -1 returns 0xFFFFFFFF.
    return text ? ProfileInteger(*text, defaultValue) : static_cast<std::uint32_t>(defaultValue);
}

bool CWinApp::WriteProfileString(std::string_view section, std::string_view entry,
                                 std::string_view value) const {
    const ProfileChange change{section, entry, CString(value)};
    if (m_pProfileBatch != nullptr) {
        // Kept for the batch's Commit; true here means only that the change was queued.
        m_pProfileBatch->m_changes.push_back(change);
        return true;
    }
    // Outside a batch the one change is written at once, as a span of one.
    return WriteProfileChanges({&change, 1});
}

bool CWinApp::WriteProfileInt(std::string_view section, std::string_view entry,
                              std::int32_t value) const {
    // The number is stored as its decimal text, for example -5 as "-5".
    return WriteProfileString(section, entry, std::to_string(value));
}

bool CWinApp::WriteProfileChanges(std::span<const ProfileChange> changes) const {
    if (changes.empty()) {
        // Nothing to write counts as success and touches neither the directory nor the file.
        return true;
    }
    // Only a bare profile name needs the shared settings directory, which is created with access
    // for all users. A name with a directory is written where it points.
    if (IsInSettingsDirectory() && !MakeDirectories(SettingsDirectory(), FileSharing::AllUsers)) {
        return false;
    }
    return CProfileFile(ProfilePath()).Write(changes);
}

void CWinApp::SetNamesFromExecutable(const CString& path) {
    const std::size_t nameStart = path.find_last_of(PathSeparators()) + 1; // 0 without a directory
    const std::size_t dot = path.rfind('.');
    // Example with '/' as separator: "/a.b/prog" gives nameStart 5 and dot 2. That dot lies before
    // the name, so nothing is cut and the executable name is "prog", while "/x/prog.exe" is cut to
    // "/x/prog".
    const CString cutPath = dot != CString::npos && dot > nameStart ? path.substr(0, dot) : path;
    m_pszExeName = cutPath.substr(nameStart);
    m_pszAppName = m_pszExeName;
    // The help file keeps the directory part, so it sits beside the executable with the window
    // system's extension.
    m_pszHelpFilePath = cutPath + WindowSystem().HelpExtension();
    m_pszProfileName = m_pszExeName + ".INI";
}

IconHandle CWinApp::LoadIcon(unsigned nIDResource) const {
    // No lookup happens here; id 0 gives a handle that tests false.
    return IconHandle{nIDResource};
}

int CWinApp::DoMessageBox(const CString& prompt, unsigned type, unsigned helpContext) {
    // While the box shows, help asks for its context.
    const unsigned outerContext = m_dwPromptContext;
    // The prior context is restored once the box closes, so a box shown over another hands the
    // outer box's context back.
    m_dwPromptContext = helpContext;
    const int result = WindowSystem().MessageBox(m_pszAppName, prompt, type);
    m_dwPromptContext = outerContext;
    return result;
}

bool CWinApp::OnCmdMsg(int /*nID*/, bool /*bExecute*/) {
    // The base application handles no command.
    return false;
}

void CWinApp::WinHelp(unsigned dwData, unsigned nCmd) {
    // Failure is reported in a box whose own help context is HID_BASE_PROMPT plus the message's
    // id.
    if (!WindowSystem().Help(m_pszHelpFilePath, nCmd, dwData)) {
        DoMessageBox(PlatformString(AFX_IDP_FAILED_TO_LAUNCH_HELP), MB_ICONEXCLAMATION | MB_OK,
                     HID_BASE_PROMPT + AFX_IDP_FAILED_TO_LAUNCH_HELP);
    }
}
