#pragma once

#include "base/String.h"

#include <optional>

class CDialog;
struct DialogTemplate;

// The system's dialog for a file: to open one, or to save one; its caption,
// the name of the files it lists (*.csv and *.txt) and the file proposed.
struct FileQuestion {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    CString caption;
    CString filesName; // "CSV-Dateien"
    CString proposed;
};

// What the framework asks of the window system it shows its windows with.
// Each system's window library has its own (window/qt, window/win32); the
// program's entry installs it before the application object runs.
class CWindowSystem {
public:
    CWindowSystem() = default;
    CWindowSystem(const CWindowSystem&) = delete;
    CWindowSystem& operator=(const CWindowSystem&) = delete;
    virtual ~CWindowSystem() = default;

    // The dialog's modal run in a window made from the template: the window
    // has OnInitDialog run before it shows, runs its loop until EndDialog and
    // lets it go (RouteDestroy while it is destroyed). False when the window
    // cannot be made.
    virtual bool RunDialog(CDialog& dialog, const DialogTemplate& dialogTemplate,
                           CDialog* ownerDialog) = 0;
    // A message box with the caption given: what CWinApp::DoMessageBox does
    // unless a derived application says otherwise. Returns the button pressed.
    virtual int MessageBox(const CString& caption, const CString& text, unsigned type) = 0;
    // Shows the help file at the anchor named after the context number
    // (HELP_CONTEXT), reusing its window while it is open, or closes that
    // window (HELP_QUIT). False on failure, such as a missing or unreadable
    // help file.
    virtual bool Help(const CString& helpFile, unsigned command, unsigned context) = 0;
    // The extension of a help file that the help viewer shows, with its dot:
    // ".HLP" (an HTML page) where the program has its own viewer, ".chm" for
    // Windows' HTML Help.
    virtual const char* HelpExtension() const = 0;
    // The system's file dialog over the dialog (for Save, a file that
    // exists is taken only once the user agreed to replace it); nothing when
    // the user cancelled or no dialog can be shown.
    virtual std::optional<CString> ChooseFile(CDialog& owner, const FileQuestion& question) = 0;
};

// The window system installed. Until one is (the toolkit-free builds), none:
// no dialog window can be made, a message box goes to the error stream and
// counts as answered, and there is no help.
CWindowSystem& WindowSystem();
void InstallWindowSystem(CWindowSystem& windowSystem);
