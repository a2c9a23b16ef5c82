#pragma once

#include "base/String.h"
#include "framework/Icon.h"
#include "framework/Wnd.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class CIniDocument;
class CProfileBatch;
struct ProfileChange;

// The application object: the program's one anchor in the platform. It owns
// the names derived at start-up and serves the settings operations from the
// INI file named by m_pszProfileName. Each operation goes to the file at
// once, unless a CProfileBatch groups it with others.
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
    // The key's number by the rule of ProfileInteger (0 when the text has
    // none); the default when the file, the section or the key is missing
    // or the text is empty.
    std::uint32_t GetProfileInt(std::string_view section, std::string_view entry,
                                std::int32_t defaultValue) const;
    // True only when the value reached the file (inside a batch: was kept
    // for its commit).
    bool WriteProfileString(std::string_view section, std::string_view entry,
                            std::string_view value) const;
    bool WriteProfileInt(std::string_view section, std::string_view entry,
                         std::int32_t value) const;

    // Called once after the names are derived; the program's own start-up.
    // When it returns false no message loop runs and the program ends.
    virtual bool InitInstance() { return true; }
    // The process's exit code.
    virtual int ExitInstance() { return 0; }

    // Derives the executable title, the application title, the help file and
    // the settings file's name from the executable's full path (UTF-8). Only
    // an extension of the file name itself is cut, never a dot in a
    // directory; on Windows "\", "/" and a drive's ":" separate the parts.
    void SetNamesFromExecutable(const CString& path);

    // Every message box of the program goes through here; the caption is
    // the application title. Returns the button pressed.
    virtual int DoMessageBox(const CString& prompt, unsigned type, unsigned helpContext);
    // Executes a command the application handles (bExecute) or only tells
    // whether it handles it. The window layer asks this for commands that the
    // dialog itself does not handle.
    virtual bool OnCmdMsg(int nID, bool bExecute);

    IconHandle LoadIcon(unsigned nIDResource) const;

    // Help for what the user looks at: the message box shown, else the
    // active dialog (0x20000 plus its template id).
    void OnHelp();
    // Shows the help file at a context (HELP_CONTEXT) or closes the help
    // window (HELP_QUIT); on failure the user is told.
    virtual void WinHelp(unsigned dwData, unsigned nCmd);

    CWnd* m_pMainWnd = nullptr;
    CString m_pszExeName;           // the executable's file name without extension
    CString m_pszAppName;           // the application title: caption of every message box
    CString m_pszHelpFilePath;      // beside the executable, extension ".HLP"
    unsigned m_dwPromptContext = 0; // help context of the message box being shown

    // A name without a directory is a file in the shared settings directory;
    // a name with one is used as it is.
    CString m_pszProfileName;

private:
    friend class CProfileBatch;

    CString ProfilePath() const;
    bool IsInSettingsDirectory() const;
    // The batch's reading of the file, or a reading of its own in unbatched.
    const CIniDocument& ProfileDocument(std::optional<CIniDocument>& unbatched) const;
    bool WriteProfileChanges(std::span<const ProfileChange> changes) const;

    mutable CProfileBatch* m_pProfileBatch = nullptr; // the batch in progress, if any
};

// The one application object, or null before it is constructed.
CWinApp* AfxGetApp();
